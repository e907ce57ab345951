// Indexing libraries on several threads: the entries straight from the
// stored records equal those made through move trees, the index file is the
// same byte for byte as one made a record at a time, damaged records and
// libraries are left out the same way, and an indexing given up leaves no
// half index behind.

#include "SearchCorpus.h"

#include "app/ScriptConversion.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/IndexEntryBuilder.h"
#include "catalog/LibraryIndexName.h"
#include "catalog/LibraryScan.h"
#include "catalog/SearchIndexFile.h"
#include "catalog/SearchIndexImage.h"
#include "catalog/SearchPostingsFile.h"
#include "formats/XQDVRFile.h"
#include "formats/XQPGNFile.h"
#include "formats/XQXQFFile.h"
#include "library/DVLrw.h"
#include "support/LargeRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

QByteArray entryBytes(const TRecordIndexEntry& e)
{
    QByteArray out;
    AppendIndexEntry(out, e);
    return out;
}

// The entry through the move tree, or nothing when the record does not read.
std::optional<QByteArray> throughTree(const QByteArray& dvr)
{
    TXQDataHeader header;
    auto root = NewRootNode();
    if (TXQDVRFile().LoadFromBytes(dvr, header, *root) != xrOK)
        return std::nullopt;
    return entryBytes(MakeIndexEntry(header, *root, 3));
}

std::optional<QByteArray> fromStoredForm(const QByteArray& dvr)
{
    TRecordIndexEntry e;
    if (!MakeIndexEntryFromDvr(dvr, 3, e))
        return std::nullopt;
    return entryBytes(e);
}

// A record with the shapes the walk must get right: variations, comments
// everywhere, a move off the board with a subtree and a line past the depth
// limit with a variation beside it.
QByteArray awkwardRecord()
{
    TMoveManage m;
    m.KeepsUndo = false;
    m.NewRecord();
    m.header.name = QStringLiteral("awkward");
    m.header.red = QStringLiteral("红方");
    buildLargeRecord(m, 2060, 0);
    TMoveNode& root = m.rootmovenode();
    root.comment = QStringLiteral("before the first move");
    ForEachNode(root, [](TMoveNode& n) {
        if (n.no == 3 || n.no == 2047 || n.no == 2048 || n.no == 2050)
            n.comment = QStringLiteral("at %1").arg(n.no);
    });
    auto side = NewMoveNode();
    side->from = {1, 7};
    side->to = {4, 7};
    side->comment = QStringLiteral("side");
    TMoveNode* s = AppendChild(root, std::move(side));
    auto offBoard = NewMoveNode();
    offBoard->from = {0, 12}; // stored as a square byte past the board
    offBoard->to = {4, 7};
    offBoard->comment = QStringLiteral("off");
    TMoveNode* o = AppendChild(*s, std::move(offBoard));
    auto below = NewMoveNode();
    below->from = {7, 0};
    below->to = {6, 2};
    below->comment = QStringLiteral("below the move off the board");
    AppendChild(*o, std::move(below));
    auto after = NewMoveNode();
    after->from = {7, 0};
    after->to = {6, 2};
    AppendChild(*s, std::move(after));
    return TXQDVRFile().SaveToBytes(m.header, root);
}

} // namespace

TEST(IndexEntryFromStoredRecord, EqualsTheEntryThroughTheMoveTree)
{
    std::vector<QByteArray> records{awkwardRecord()};
    for (TCorpusRecord& r : MakeSearchCorpus(MasterGames(), 40, 5))
        records.push_back(TXQDVRFile().SaveToBytes(r.header, *r.root));
    for (const QByteArray& dvr : records) {
        const auto expected = throughTree(dvr);
        ASSERT_TRUE(expected);
        EXPECT_EQ(fromStoredForm(dvr), expected);
    }
    TRecordIndexEntry awkward;
    ASSERT_TRUE(MakeIndexEntryFromDvr(records[0], 0, awkward));
    EXPECT_EQ(awkward.maxDepth, IndexMaxDepth);
    EXPECT_TRUE(awkward.Text().contains(QStringLiteral("off\r\n")));
    EXPECT_FALSE(awkward.Text().contains(QStringLiteral("below the move off the board")));
    EXPECT_FALSE(awkward.Text().contains(QStringLiteral("at 2048")));
}

TEST(IndexEntryFromStoredRecord, ScriptFormsMadeWithTheEntryEqualThoseDerivedAfterwards)
{
    struct Record {
        QByteArray dvr;
        TXQDataHeader header;
        std::unique_ptr<TMoveNode> root;
    };
    // Real records with Chinese texts in both scripts (names, events,
    // comments), stored as libraries store them.
    std::vector<Record> records;
    auto add = [&](TXQDataHeader header, std::unique_ptr<TMoveNode> root) {
        const QByteArray dvr = TXQDVRFile().SaveToBytes(header, *root);
        records.push_back({dvr, {}, NewRootNode()});
        ASSERT_EQ(TXQDVRFile().LoadFromBytes(dvr, records.back().header, *records.back().root), xrOK);
    };
    const QDir data(QStringLiteral(DV_TEST_DATA_DIR));
    const QDir xqf(data.filePath(QStringLiteral("xqf")));
    for (const QString& name : xqf.entryList({QStringLiteral("*.xqf")}, QDir::Files, QDir::Name)) {
        TXQDataHeader header;
        auto root = NewRootNode();
        if (TXQXQFFile().LoadFromFile(xqf.filePath(name), header, *root) == xrOK)
            add(header, std::move(root));
    }
    for (const char* pgn : {"pgn/xqbase-gbk-1.pgn", "pgn/xqbase-1-big5.pgn", "pgn/endgame-gbk.pgn",
                            "pgn/endgame-big5.pgn", "pgn/wxf15-chinese.pgn"}) {
        const QString path = data.filePath(QLatin1String(pgn));
        TXQPGNFile file;
        for (int game = 0, count = file.GameCount(path); game < std::min(count, 8); ++game) {
            TXQDataHeader header;
            auto root = NewRootNode();
            if (file.LoadGameFromFile(path, game, header, *root) == xrOK)
                add(header, std::move(root));
        }
    }
    ASSERT_GE(records.size(), 12u);
    std::vector<TCorpusRecord> corpus = MakeSearchCorpus(MasterGames(), 10, 7, 6);
    corpus.front().header.name = corpus.front().header.red; // a title that is also a name
    for (TCorpusRecord& r : corpus)
        add(r.header, std::move(r.root));
    {
        TXQDataHeader header;
        auto root = NewRootNode();
        ASSERT_EQ(TXQDVRFile().LoadFromBytes(awkwardRecord(), header, *root), xrOK);
        add(header, std::move(root));
    }
    auto bytes = [](const TRecordIndexEntry& e) {
        const auto b = e.texts.Bytes();
        return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    };
    const struct {
        const char* name;
        TScriptConverter convert;
        bool changes; // some record's texts
    } conversions[] = {
        {"traditional", [](const QString& s) { return ToTraditionalChars(s); }, true},
        {"simplified", [](const QString& s) { return ToSimplifiedChars(s); }, true},
        {"upper case", [](const QString& s) { return s.toUpper(); }, true},
        {"none", [](const QString& s) { return s; }, false},
    };
    const TScriptConverter none = conversions[3].convert;
    for (const auto& c : conversions) {
        int withScripts = 0;
        for (const Record& r : records) {
            // The texts packed bare, then packed again with the script forms.
            TRecordIndexEntry expected;
            ASSERT_TRUE(MakeIndexEntryFromDvr(r.dvr, 0, expected));
            const QByteArray bare = bytes(expected);
            expected.texts.SetScripts(c.convert(expected.Red()), c.convert(expected.Black()),
                                      c.convert(expected.Text()));
            withScripts += expected.texts.HasScripts();

            TRecordIndexEntry derived, atOnce;
            ASSERT_TRUE(MakeIndexEntryFromDvr(r.dvr, 0, derived));
            DeriveIndexTexts(derived, c.convert);
            ASSERT_TRUE(MakeIndexEntryFromDvr(r.dvr, 0, atOnce, &c.convert));
            const TRecordIndexEntry throughTree = MakeIndexEntry(r.header, *r.root, 0, &c.convert);
            EXPECT_EQ(bytes(derived), bytes(expected)) << c.name;
            EXPECT_EQ(bytes(atOnce), bytes(expected)) << c.name;
            EXPECT_EQ(bytes(throughTree), bytes(expected)) << c.name;
            EXPECT_EQ(atOnce.TextScript(), c.convert(atOnce.Text())) << c.name;

            // Derived again for a script the texts are in: the forms are dropped.
            DeriveIndexTexts(derived, none);
            EXPECT_EQ(bytes(derived), bare) << c.name;
        }
        EXPECT_EQ(withScripts > 0, c.changes) << c.name;
    }
}

TEST(IndexEntryFromStoredRecord, RefusesExactlyTheDamagedRecordsTheReaderRefuses)
{
    TCorpusRecord r = std::move(MakeSearchCorpus(MasterGames(), 1, 9).front());
    r.root->comment = QStringLiteral("comment");
    const QByteArray good = TXQDVRFile().SaveToBytes(r.header, *r.root);
    std::mt19937 rng(11);
    int refused = 0, cases = 0;
    auto check = [&](const QByteArray& dvr) {
        const auto expected = throughTree(dvr);
        ASSERT_EQ(fromStoredForm(dvr), expected) << "case " << cases;
        refused += !expected;
        ++cases;
    };
    for (qsizetype size = 0; size < good.size(); size += 1 + size / 64)
        check(good.left(size)); // cut short
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = good;
        for (int flips = 1 + int(rng() % 3); flips > 0; --flips)
            bad[qsizetype(rng() % size_t(bad.size()))] = char(rng());
        check(bad);
    }
    EXPECT_GT(refused, 50);
}

namespace {

// Libraries of different sizes (one empty, some of several batches), a file
// that is no library and a library whose records are partly damaged.
class ParallelIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("sub"));
        int n = 0;
        const std::vector<int> sizes{300, 0, 7, 1, 140, 260};
        for (size_t l = 0; l < sizes.size(); ++l)
            addLibrary(QStringLiteral("%1lib%2.dvl").arg(l % 2 ? QStringLiteral("sub/") : QString()).arg(l), sizes[l],
                       unsigned(l), n);
        QFile junk(path(QStringLiteral("junk.dvl")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(5000, 'x'));
    }

    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }

    void addLibrary(const QString& name, int count, unsigned seed, int& n)
    {
        TDVL library;
        library.FileName = path(name);
        ASSERT_EQ(library.Open(true), lsOK);
        library.SetNameListMode(true);
        for (TCorpusRecord& r : MakeSearchCorpus(MasterGames(), size_t(count), seed + 1)) {
            r.header.guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(++n, 8, 16, QLatin1Char('0')).toUpper();
            ASSERT_TRUE(library.AddRecord(r.header, *r.root));
        }
    }

    // Damages records of a library in place: the magic of one, the end of
    // the move tree of another (a node that says children follow).
    void damageRecords(const QString& name, int magic, int tree)
    {
        QByteArray first, second;
        {
            TDVL library;
            library.FileName = path(name);
            library.ReadOnly = true;
            ASSERT_EQ(library.Open(false), lsOK);
            ASSERT_TRUE(library.ReadRecordBytes(magic, first));
            ASSERT_TRUE(library.ReadRecordBytes(tree, second));
        }
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray all = file.readAll();
        const qsizetype a = all.indexOf(first), b = all.indexOf(second);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        all[a] = char(all[a] ^ 0x5A);
        all[b + second.size() - 4] = 0; // the last node: no longer a leaf
        file.seek(0);
        file.write(all);
    }

    // The index file made one record at a time through move trees, with the
    // libraries in the order the engine finds them.
    QByteArray serialIndex() const
    {
        TIndexEntries entries;
        std::vector<QString> names;
        std::vector<QUuid> guids;
        for (const QString& library : FindLibraryFiles(root.path())) {
            TDVL dvl;
            dvl.FileName = library;
            dvl.ReadOnly = true;
            if (dvl.Open(false) != lsOK)
                continue;
            const auto number = std::int32_t(names.size());
            names.push_back(LibraryIndexName(library, root.path(), QUuid(dvl.GetLibraryGuid())));
            guids.push_back(QUuid(dvl.GetLibraryGuid()));
            for (int i = 0; i < dvl.RecordCount(); ++i) {
                TXQDataHeader header;
                auto tree = NewRootNode();
                if (dvl.ReadRecord(i, header, *tree))
                    entries.push_back(std::make_unique<TRecordIndexEntry>(MakeIndexEntry(header, *tree, number)));
            }
        }
        const QString file = QDir(scratch.path()).filePath(QStringLiteral("serial.idx"));
        EXPECT_TRUE(SaveSearchIndex(file, entries, names, guids));
        return readIndex(file);
    }

    static QByteArray readIndex(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QByteArray builtIndex(int threads, std::shared_ptr<TSearchLibraryAccess> access = nullptr)
    {
        QFile::remove(path(QStringLiteral("DVARecord.idx")));
        TDVASearchImpl engine(access ? access : std::make_shared<TDVLSearchAccess>(), nullptr, false, threads);
        engine.Initialize(root.path());
        engine.LoadIndex();
        engine.FinishSaving();
        return readIndex(engine.IndexFilePath());
    }

    // The files made beside the index with it: the entries' image (without
    // the index file's time and the checksum over it, which differ from one
    // build to the next) and the posting lists.
    std::pair<QByteArray, QByteArray> builtCaches() const
    {
        QByteArray image = readIndex(SearchIndexImagePath(path(QStringLiteral("DVARecord.idx"))));
        if (image.size() > 32) {
            image.chop(8);
            image.remove(16, 8);
        }
        return {image, readIndex(SearchPostingsPath(root.path()))};
    }

    QTemporaryDir root, scratch;
};

// Hands records over as move trees only, as readers without a stored form do.
class TreeOnlyAccess : public TDVLSearchAccess {
public:
    std::unique_ptr<TSearchLibraryReader> Open(const QString& path) override
    {
        auto real = TDVLSearchAccess::Open(path);
        return real ? std::make_unique<Reader>(std::move(real)) : nullptr;
    }

private:
    class Reader : public TSearchLibraryReader {
    public:
        explicit Reader(std::unique_ptr<TSearchLibraryReader> real) : m_real(std::move(real)) {}
        QString Guid() const override { return m_real->Guid(); }
        int RecordCount() const override { return m_real->RecordCount(); }
        bool ReadRecord(int index, TXQDataHeader& header, TMoveNode& root) override
        {
            return m_real->ReadRecord(index, header, root);
        }

    private:
        std::unique_ptr<TSearchLibraryReader> m_real;
    };
};

} // namespace

TEST_F(ParallelIndex, IndexFileIsTheSameByteForByteOnAnyNumberOfThreads)
{
    damageRecords(QStringLiteral("lib4.dvl"), 3, 77);
    const QByteArray expected = serialIndex();
    ASSERT_GT(expected.size(), 100000);
    std::pair<QByteArray, QByteArray> caches;
    for (int threads : {1, 2, 5}) {
        EXPECT_TRUE(builtIndex(threads) == expected) << threads << " threads";
        if (threads == 1) {
            caches = builtCaches();
            ASSERT_GT(caches.first.size(), 10000);
            ASSERT_GT(caches.second.size(), 1000);
        } else {
            EXPECT_TRUE(builtCaches().first == caches.first) << threads << " threads: the entries' image";
            EXPECT_TRUE(builtCaches().second == caches.second) << threads << " threads: the posting lists";
        }
    }
    EXPECT_TRUE(builtIndex(2, std::make_shared<TreeOnlyAccess>()) == expected) << "through move trees";

    // The damaged records are the ones left out.
    TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    engine.Initialize(root.path());
    engine.LoadIndex();
    EXPECT_EQ(engine.EntryCount(), 300 + 7 + 1 + 140 - 2 + 260);
}

TEST_F(ParallelIndex, ChangedLibrariesAreReadAgainTheSameWay)
{
    {
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
        engine.Initialize(root.path());
        engine.LoadIndex();
        int n = 1000;
        addLibrary(QStringLiteral("lib2.dvl"), 150, 40, n); // more records in a known library
        addLibrary(QStringLiteral("sub/new.dvl"), 20, 41, n);
        engine.LibraryChanged(path(QStringLiteral("LIB2.dvl"))); // any letter case
        engine.LibraryChanged(path(QStringLiteral("sub/new.dvl")));
        engine.Search(TDVASearchData{});
        EXPECT_EQ(engine.GetResultCount(), 300 + 7 + 150 + 1 + 140 + 260 + 20);
    }
    // The file now lists lib2 and the new library at the end, as a
    // record-at-a-time reading of the changes would.
    TDVASearchImpl reloaded(std::make_shared<TDVLSearchAccess>(), nullptr, false, 1);
    reloaded.Initialize(root.path());
    reloaded.LoadIndex();
    const TIndexEntries& entries = reloaded.Entries();
    ASSERT_EQ(entries.size(), size_t(300 + 7 + 150 + 1 + 140 + 260 + 20));
    EXPECT_EQ(entries.back()->Title(), MakeSearchCorpus(MasterGames(), 20, 42).back().header.name.left(63));
}

TEST_F(ParallelIndex, IndexingGivenUpLeavesNoHalfIndex)
{
    int records = 0, stopAt = 0;
    TSearchHooks hooks;
    hooks.processEvents = [&] { ++records; };
    hooks.cancelled = [&] { return stopAt > 0 && records >= stopAt; };
    auto engine = [&] {
        auto e = std::make_unique<TDVASearchImpl>(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
        e->SetHooks(hooks);
        e->Initialize(root.path());
        return e;
    };
    const QString index = path(QStringLiteral("DVARecord.idx"));

    // The first build given up half way: nothing kept, no file, no results.
    records = 0;
    stopAt = 400;
    auto first = engine();
    first->Search(TDVASearchData{});
    EXPECT_GE(records, 400);
    EXPECT_LT(records, 900);
    EXPECT_EQ(first->EntryCount(), 0);
    EXPECT_EQ(first->GetResultCount(), 0);
    EXPECT_FALSE(QFile::exists(index));
    // The same engine builds it whole once let through.
    stopAt = 0;
    first->Search(TDVASearchData{});
    EXPECT_EQ(first->GetResultCount(), 708);
    first->FinishSaving();
    const QByteArray whole = readIndex(index);
    EXPECT_TRUE(whole == serialIndex());

    // A changed library given up half way keeps its old entries and stays
    // pending; the file is left as it was.
    int n = 5000;
    addLibrary(QStringLiteral("lib0.dvl"), 300, 50, n);
    first->LibraryChanged(path(QStringLiteral("lib0.dvl")));
    records = 0;
    stopAt = 100;
    first->Search(TDVASearchData{});
    EXPECT_EQ(first->GetResultCount(), 0);
    EXPECT_EQ(first->EntryCount(), 708);
    first->FinishSaving();
    EXPECT_TRUE(readIndex(index) == whole);
    stopAt = 0;
    first->Search(TDVASearchData{});
    EXPECT_EQ(first->GetResultCount(), 708 + 300);
    TDVASearchImpl reloaded(std::make_shared<TDVLSearchAccess>(), nullptr, false, 1);
    reloaded.Initialize(root.path());
    reloaded.LoadIndex();
    EXPECT_EQ(reloaded.EntryCount(), 708 + 300);
}
