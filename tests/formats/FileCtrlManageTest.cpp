/*
 * Tests TFileCtrlManage, the registry that picks a format object by file extension, builds the
 * open and save dialog filters, lists record files and loads and saves records. Plain files go
 * through their format object. A .dvl name goes through a TLibraryRecordStore made by the
 * registry's LibraryStoreFactory. Here that factory returns TMemoryStore, which works on a
 * TMemoryLibrary holding each record as DVR bytes, so a test can read back exactly what the
 * registry wrote. The registry keeps its file name, record index and record count between calls,
 * and each test sets these before loading or saving. The AskYesNo hook takes the place of the
 * confirmation dialog.
 */
#include "FormatTestSupport.h"
#include "core/CoreServicesGuard.h"

#include "formats/FileCtrlManage.h"
#include "formats/SaveAsQuestions.h"
#include "formats/XQDVFFile.h"
#include "formats/XQDVRFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Formats of other programs with their capabilities, standing in until
// those formats are built.
class TStandInFormat : public TXQFile {
public:
    // All three description slots get the same text, so this format's filter entry reads the same
    // in every language, as the language-1 filter shows for .che.
    TStandInFormat(const char16_t* mask, const char16_t* description, bool canRead, bool canWrite)
        : TXQFile(m_traits), m_traits{mask, {description, description, description}, canRead, canWrite,
                                      false, false, false}
    {
    }

private:
    TXQFileTraits m_traits;
};

// The order matters to the tests. Readable formats are dvr, dvf, che and writable ones are dvr,
// dvf, txt, so index 2 means che when reading and txt when writing.
std::vector<std::unique_ptr<TXQFile>> mixedFormats()
{
    std::vector<std::unique_ptr<TXQFile>> formats;
    formats.push_back(std::make_unique<TXQDVRFile>());
    formats.push_back(std::make_unique<TXQDVFFile>());
    formats.push_back(std::make_unique<TStandInFormat>(u"*.txt", u"棋谱文本文件 (*.txt)", false, true));
    formats.push_back(std::make_unique<TStandInFormat>(u"*.che", u"QQ象棋存盘文件 (*.che)", true, false));
    return formats;
}

// A library kept in memory as DVR streams, the way the library file
// stores them.
struct TMemoryLibrary {
    // Records in library order, each one complete DVR bytes.
    std::vector<QByteArray> records;
    // Open returns this, so setting it to false acts like a library that cannot be opened.
    bool exists = true;
    // Makes AddRecord fail before it changes anything.
    bool failAdd = false;

    // Decodes the whole record into a throwaway root and keeps only the header. The result of
    // LoadFromBytes is not checked.
    static TXQDataHeader headerOf(const QByteArray& record)
    {
        TXQDataHeader header;
        auto root = NewRootNode();
        TXQDVRFile().LoadFromBytes(record, header, *root);
        return header;
    }
    QStringList names() const
    {
        QStringList list;
        for (const QByteArray& r : records)
            list << headerOf(r).name;
        return list;
    }
};

class TMemoryStore : public TLibraryRecordStore {
public:
    explicit TMemoryStore(TMemoryLibrary& library) : m_lib(library) {}

    bool Open(const QString&, bool) override { return m_lib.exists; }
    void Close() override {}
    int RecordCount() override { return int(m_lib.records.size()); }
    bool ReadRecordStream(int index, QIODevice& stream) override
    {
        // An empty record writes nothing and so counts as a failed read.
        return stream.write(m_lib.records.at(size_t(index))) > 0;
    }
    bool ReadRecordHeader(int index, TXQDataHeader& header) override
    {
        header = TMemoryLibrary::headerOf(m_lib.records.at(size_t(index)));
        return true;
    }
    // Decodes every record in turn and compares GUIDs ignoring case. Returns -1 when no record
    // matches.
    int IndexOfGuid(const QString& guid) override
    {
        for (size_t i = 0; i < m_lib.records.size(); ++i)
            if (TMemoryLibrary::headerOf(m_lib.records[i]).guid.compare(guid, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    bool DeleteRecord(int index, bool) override
    {
        m_lib.records.erase(m_lib.records.begin() + index);
        return true;
    }
    // A record with the same GUID is removed, and the new one always goes at the end. In this
    // store only MoveRecords puts a record back at an earlier place.
    bool AddRecord(const TXQDataHeader& header, const TMoveNode& root) override
    {
        if (m_lib.failAdd)
            return false;
        if (const int existing = IndexOfGuid(header.guid); existing >= 0)
            DeleteRecord(existing, true);
        m_lib.records.push_back(TXQDVRFile().SaveToBytes(header, root));
        return true;
    }
    // Moves the listed indexes one by one, in list order, each by offset, checking bounds against
    // the current count. For example, [a,b,c] with {2} and offset -1 gives [a,c,b]. If one index
    // is out of range it stops there, and earlier moves stay done.
    bool MoveRecords(const QList<int>& indexes, int offset) override
    {
        for (int i : indexes) {
            if (i + offset < 0 || i + offset >= RecordCount())
                return false;
            QByteArray moved = m_lib.records[size_t(i)];
            m_lib.records.erase(m_lib.records.begin() + i);
            m_lib.records.insert(m_lib.records.begin() + i + offset, moved);
        }
        return true;
    }

private:
    TMemoryLibrary& m_lib;
};

// InitHeader fills the defaults first, and then only the title and GUID are set.
TXQDataHeader titled(const QString& name, const QString& guid)
{
    TXQDataHeader h;
    InitHeader(h);
    h.name = name;
    h.guid = guid;
    return h;
}

// Zero-pads n to two digits at the end of the GUID, so 9 gives "...09" and 55 gives "...55".
QString guidNo(int n) { return QStringLiteral("{00000000-0000-0000-0000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0')); }

struct LibraryFixture {
    TMemoryLibrary library;
    TFileCtrlManage registry;

    // Three empty games titled 棋局0 to 棋局2 with GUIDs 00 to 02. The factory captures this fixture,
    // so each store it makes works on the same library. The upper-case .DVL name still selects the
    // library path.
    LibraryFixture()
    {
        auto root = NewRootNode();
        for (int i = 0; i < 3; ++i)
            library.records.push_back(
                TXQDVRFile().SaveToBytes(titled(QStringLiteral("棋局%1").arg(i), guidNo(i)), *root));
        registry.LibraryStoreFactory = [this] { return std::make_unique<TMemoryStore>(library); };
        registry.SetFileName(QStringLiteral("/libs/Games.DVL"));
    }
};

} // namespace

// The constructor flag puts either the dvf or the dvr format first; the other comes second.
TEST(FileCtrlManage, DefaultOrderPutsTheChosenOwnFormatFirst)
{
    EXPECT_EQ(TFileCtrlManage(false).Formats().at(0)->GetExtensionMask(), QStringLiteral("*.dvr"));
    EXPECT_EQ(TFileCtrlManage(false).Formats().at(1)->GetExtensionMask(), QStringLiteral("*.dvf"));
    EXPECT_EQ(TFileCtrlManage(true).Formats().at(0)->GetExtensionMask(), QStringLiteral("*.dvf"));
    EXPECT_EQ(TFileCtrlManage(true).Formats().at(1)->GetExtensionMask(), QStringLiteral("*.dvr"));
}

TEST(FileCtrlManage, DialogFiltersListReadableAndWritableFormatsApart)
{
    TCoreServicesGuard guard;
    // The hook only swaps 库 for 庫. So 檔案 and 開啟 in the language-1filter come from the registry's
    // own texts, and 庫 shows the library entry went through the hook.
    coreServices().toTraditional = [](QString s) { return s.replace(u'库', u'庫'); };
    TFileCtrlManage registry(mixedFormats());
    // Readable masks are joined with CR LF. The open filter starts with one combined entry of
    // every readable mask plus *.dvl, and it ends with the library entry, which is not a format.
    // The save filter lists only writable formats.
    EXPECT_EQ(registry.GetReadableMasks(), QStringLiteral("*.dvr\r\n*.dvf\r\n*.che"));
    EXPECT_EQ(registry.GetOpenFilter(),
              QStringLiteral("所有可打开的文件 (*.dvr;*.dvf;*.che;*.dvl)|*.dvr;*.dvf;*.che;*.dvl|"
                             "Dorvanta棋谱文件 (*.dvr)|*.dvr|DorvantaXML棋谱文件 (*.dvf)|*.dvf|"
                             "QQ象棋存盘文件 (*.che)|*.che|Dorvanta棋库文件(*.dvl)|*.dvl"));
    EXPECT_EQ(registry.GetSaveFilter(),
              QStringLiteral("Dorvanta棋谱文件 (*.dvr)|*.dvr|DorvantaXML棋谱文件 (*.dvf)|*.dvf|"
                             "棋谱文本文件 (*.txt)|*.txt"));
    EXPECT_EQ(registry.GetWritableDescriptions(),
              QStringLiteral("Dorvanta棋谱文件 (*.dvr)\r\nDorvantaXML棋谱文件 (*.dvf)\r\n棋谱文本文件 (*.txt)"));

    registry.Language = 1;
    EXPECT_EQ(registry.GetOpenFilter(),
              QStringLiteral("所有可開啟的檔案 (*.dvr;*.dvf;*.che;*.dvl)|*.dvr;*.dvf;*.che;*.dvl|"
                             "Dorvanta棋谱檔案 (*.dvr)|*.dvr|DorvantaXML棋谱檔案 (*.dvf)|*.dvf|"
                             "QQ象棋存盘文件 (*.che)|*.che|Dorvanta棋庫檔案(*.dvl)|*.dvl"));
    // Setting Language on the registry passes it on to each format.
    EXPECT_EQ(registry.Formats()[0]->Language(), 1) << "the formats were told the language";
    registry.Language = 2;
    // Language 2 changes the combined caption, but the library entry at the end keeps its text.
    EXPECT_TRUE(registry.GetOpenFilter().startsWith(QStringLiteral("All Support Files (")));
    EXPECT_TRUE(registry.GetOpenFilter().endsWith(QStringLiteral("|Dorvanta棋库文件(*.dvl)|*.dvl")));
}

TEST(FileCtrlManage, FindsFormatsByExtension)
{
    TFileCtrlManage registry(mixedFormats());
    const struct {
        const char* name;
        bool forReading;
        // The extension is taken from the file name, not from a dotted folder, and matched
        // ignoring case. The txt format only writes and the che format only reads, so each
        // direction finds only one of them. A .dvl name finds no format in either direction.
        const char* mask; // null: no format
    } cases[] = {
        {"GAME.DVR", true, "*.dvr"},
        {"/a.b/game.Dvf", false, "*.dvf"},
        {"game.txt", true, nullptr},
        {"game.txt", false, "*.txt"},
        {"game.che", true, "*.che"},
        {"game.che", false, nullptr},
        {"game", true, nullptr},
        {"x.dvl", true, nullptr},
        {"x.dvl", false, nullptr},
        {"", true, nullptr},
    };
    for (const auto& c : cases) {
        registry.SetFileName(QString::fromUtf8(c.name));
        const TXQFile* found = registry.FindFormat(c.forReading);
        EXPECT_EQ(found ? found->GetExtensionMask() : QString(), QString::fromLatin1(c.mask)) << c.name;
        EXPECT_EQ(registry.HasFormatFor(QString::fromUtf8(c.name), c.forReading), c.mask != nullptr) << c.name;
    }
    // FormatAt indexes the readable or the writable list and gives null past either end.
    // IndexOfFormat of the readable-only che in the writable list is -1.
    EXPECT_EQ(registry.FormatAt(2, true)->GetExtensionMask(), QStringLiteral("*.che"));
    EXPECT_EQ(registry.FormatAt(2, false)->GetExtensionMask(), QStringLiteral("*.txt"));
    EXPECT_EQ(registry.FormatAt(3, false), nullptr);
    EXPECT_EQ(registry.FormatAt(-1, true), nullptr);
    EXPECT_EQ(registry.IndexOfFormat(registry.FormatAt(1, true), false), 1);
    EXPECT_EQ(registry.IndexOfFormat(registry.FormatAt(2, true), false), -1);
}

TEST(FileCtrlManage, ListsRecordFilesFolderByFolderInMaskOrder)
{
    QTemporaryDir dir;
    const QString base = dir.path() + u'/';
    QDir(base).mkpath(QStringLiteral("sub"));
    for (const char* name : {"b.dvf", "a.dvr", "c.txt", "sub/d.che", "sub/e.DVR"}) {
        QFile f(base + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TFileCtrlManage registry(mixedFormats());
    QStringList bare(QStringLiteral("kept"));
    // Results are added after "kept", never replacing it. Within a folder, files come in mask
    // order (dvr before dvf), then subfolders follow. c.txt is left out because txt is not
    // readable. With false, the first file of each folder has its full path and later ones only
    // their name. With true every entry is full, whether or not the folder ends in a slash.
    registry.ListRecordFiles(dir.path(), bare, false);
    EXPECT_EQ(bare, QStringList({"kept", base + "a.dvr", "b.dvf", base + "sub/e.DVR", "d.che"}));
    QStringList full;
    registry.ListRecordFiles(base, full, true);
    EXPECT_EQ(full, QStringList({base + "a.dvr", base + "b.dvf", base + "sub/e.DVR", base + "sub/d.che"}));
}

TEST(FileCtrlManage, LoadsAndSavesRecordFilesThroughTheirFormat)
{
    QTemporaryDir dir;
    TFileCtrlManage registry;
    auto root = NewRootNode();
    addMove(*root, 7, 7, 4, 7, QStringLiteral("炮二平五"));
    const TXQDataHeader header = titled(QStringLiteral("棋局"), guidNo(1));
    bool ask = true;
    // The upper-case "b.DVF" still finds the dvf format.
    for (const char* name : {"a.dvr", "b.DVF"}) {
        registry.SetFileName(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(registry.SaveRecord(header, *root, QString(), ask)) << name;
        // The state gets other numbers first, so the checks below show that loading a
        // single-record file resets the count to 1 and the index to 0.
        registry.SetState({registry.FileName(), 3, 7, false});
        TXQDataHeader read;
        auto readRoot = NewRootNode();
        // The message starts out non-empty so that its clearing by a successful load is visible.
        QString message = QStringLiteral("old");
        ASSERT_TRUE(registry.LoadRecord(read, *readRoot, message)) << name;
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(read.name, header.name);
        EXPECT_TRUE(sameTree(*readRoot, *root));
        EXPECT_EQ(registry.RecordCount(), 1);
        EXPECT_EQ(registry.RecordIndex(), 0);
        EXPECT_FALSE(registry.CanOpenNext());
    }
    registry.SetFileName(dir.filePath(QStringLiteral("c.xyz")));
    // An extension no format writes makes the save fail.
    EXPECT_FALSE(registry.SaveRecord(header, *root, QString(), ask));
}

TEST(FileCtrlManage, LoadFailuresGiveTheMessageToShow)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("bad.dvr")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a record");
    bad.close();
    const struct {
        QString name;
        int recordIndex;
        QString message;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.dvr")), 0, QStringLiteral("文件读取错误.")},
        {dir.filePath(QStringLiteral("bad.dvr")), 0, QStringLiteral("文件格式错误.")},
        {dir.filePath(QStringLiteral("noextension")), 0, QString()},
        {QStringLiteral("x.dvl"), 0, QStringLiteral("x.dvl 读取错误.")}, // no library layer installed
        {QStringLiteral("x.dvl"), -1, QStringLiteral("棋谱索引号小于0.")},
    };
    // A missing file and bad contents give different messages. A name with no extension fails with
    // an empty message. A .dvl name with no store factory reports the name itself. A negative
    // index is reported before any library is opened.
    for (const auto& c : cases) {
        TFileCtrlManage registry;
        registry.SetFileName(c.name);
        registry.SetRecordIndex(c.recordIndex);
        TXQDataHeader header;
        auto root = NewRootNode();
        QString message = QStringLiteral("old");
        EXPECT_FALSE(registry.LoadRecord(header, *root, message)) << c.name.toStdString();
        EXPECT_EQ(message, c.message);
    }
}

TEST(FileCtrlManage, LoadsLibraryRecordsByIndex)
{
    LibraryFixture f;
    f.registry.SetRecordIndex(1);
    TXQDataHeader header;
    auto root = NewRootNode();
    QString message;
    ASSERT_TRUE(f.registry.LoadRecord(header, *root, message)) << message.toStdString();
    EXPECT_EQ(header.name, QStringLiteral("棋局1"));
    EXPECT_EQ(f.registry.RecordCount(), 3);
    EXPECT_TRUE(f.registry.CanOpenNext());
    EXPECT_TRUE(f.registry.CanOpenPrevious());

    // The state leaves the registry at an index the three-record library does not have. The load
    // fails with the range message, and the count still reads 3.
    f.registry.SetState({f.registry.FileName(), 3, 0, false});
    EXPECT_FALSE(f.registry.LoadRecord(header, *root, message));
    EXPECT_EQ(message, QStringLiteral("棋谱索引号大于等于棋库棋谱数量."));
    EXPECT_EQ(f.registry.RecordCount(), 3);

    // Once Open fails, the message uses the file name as it was set.
    f.library.exists = false;
    f.registry.SetRecordIndex(0);
    EXPECT_FALSE(f.registry.LoadRecord(header, *root, message));
    EXPECT_EQ(message, QStringLiteral("/libs/Games.DVL 读取错误."));
}

TEST(FileCtrlManage, SavingIntoALibraryReplacesTheOldVersionInItsPlace)
{
    LibraryFixture f;
    auto root = NewRootNode();
    bool ask = true;
    f.registry.SetRecordIndex(1);
    // The last GUID names the old version, which is replaced by the new header (GUID 09) at index
    // 1, not added at the end.
    ASSERT_TRUE(f.registry.SaveRecord(titled(QStringLiteral("新版"), guidNo(9)), *root, guidNo(1), ask));
    EXPECT_EQ(f.library.names(), QStringList({"棋局0", "新版", "棋局2"}));
    EXPECT_EQ(f.registry.RecordIndex(), 1);
    EXPECT_EQ(f.registry.RecordCount(), 3);

    // A GUID the library does not hold and RecordIndex -1: a new record at the end.
    f.registry.SetRecordIndex(-1);
    // Neither GUID 55 nor any index matches, so the record is added at the end and becomes index 3
    // of 4.
    ASSERT_TRUE(f.registry.SaveRecord(titled(QStringLiteral("另存"), guidNo(10)), *root, guidNo(55), ask));
    EXPECT_EQ(f.library.names(), QStringList({"棋局0", "新版", "棋局2", "另存"}));
    EXPECT_EQ(f.registry.RecordIndex(), 3);
    EXPECT_EQ(f.registry.RecordCount(), 4);

    // A failed write keeps the old version.
    f.library.failAdd = true;
    // With AddRecord failing, the record named by GUID 09 must still be there afterwards.
    EXPECT_FALSE(f.registry.SaveRecord(titled(QStringLiteral("失败"), guidNo(11)), *root, guidNo(9), ask));
    EXPECT_EQ(f.library.names(), QStringList({"棋局0", "新版", "棋局2", "另存"}));

    f.library.exists = false;
    f.library.failAdd = false;
    // A library that cannot be opened makes the save fail.
    EXPECT_FALSE(f.registry.SaveRecord(titled(QStringLiteral("x"), guidNo(12)), *root, QString(), ask));
}

TEST(FileCtrlManage, AsksBeforeSavingBesideARecordOfTheSameTitle)
{
    LibraryFixture f;
    auto root = NewRootNode();
    QString caption, question;
    bool answer = false;
    // The fake dialog records its caption and question and returns the answer the test chose.
    f.registry.AskYesNo = [&](const QString& c, const QString& q) {
        caption = c;
        question = q;
        return answer;
    };
    f.registry.SetRecordIndex(-1);
    bool ask = true;
    // The title 棋局2 is already in the library and ask is true, so the question is asked. Declining
    // returns false, clears ask and adds nothing.
    EXPECT_FALSE(f.registry.SaveRecord(titled(QStringLiteral("棋局2"), guidNo(20)), *root, QString(), ask));
    EXPECT_FALSE(ask) << "declining clears the flag";
    EXPECT_EQ(f.library.records.size(), 3u);
    EXPECT_EQ(caption, QStringLiteral("保存"));
    EXPECT_EQ(question, QStringLiteral("在棋库中发现和当前棋谱标题相同棋谱, 是否继续?\r\n\r\n选\"是\"当前棋谱和相同标题的棋谱将"
                                       "共存于棋库中;\r\n选\"否\"放弃这次操作."));

    answer = true;
    ask = true;
    // Accepting keeps ask true and adds a second 棋局2 at the end.
    ASSERT_TRUE(f.registry.SaveRecord(titled(QStringLiteral("棋局2"), guidNo(20)), *root, QString(), ask));
    EXPECT_TRUE(ask);
    EXPECT_EQ(f.library.names(), QStringList({"棋局0", "棋局1", "棋局2", "棋局2"}));

    // Without the flag nothing is asked.
    caption.clear();
    ask = false;
    ASSERT_TRUE(f.registry.SaveRecord(titled(QStringLiteral("棋局0"), guidNo(21)), *root, QString(), ask));
    EXPECT_TRUE(caption.isEmpty());
}

TEST(FileCtrlManage, SaveAsProposalFollowsTheCurrentFile)
{
    TFileCtrlManage registry(mixedFormats());
    const TXQDataHeader header = titled(QStringLiteral("标题"), QString());
    const struct {
        const char* fileName;
        const char* proposed;
        int filterIndex;
    } cases[] = {
        {"", "标题", 1},
        {"/libs/a.dvl", "标题", 1},
        {"/games/a.dvf", "/games/a", 2},
        {"/games/b.txt", "/games/b", 3},
        {"/games/c.che", "/games/c", 1},
    };
    for (const auto& c : cases) {
        registry.SetFileName(QString::fromUtf8(c.fileName));
        // A blank or library file name proposes the title with filter 1. A writable format's file
        // proposes its path without the extension, with that format's 1-based place in the save
        // list (dvf 2, txt 3). The read-only .che also loses its extension but gets filter 1.
        const TSaveAsProposal p = ProposeSaveAs(registry, header);
        EXPECT_EQ(p.fileName, QString::fromUtf8(c.proposed)) << c.fileName;
        EXPECT_EQ(p.filterIndex, c.filterIndex) << c.fileName;
    }
}
