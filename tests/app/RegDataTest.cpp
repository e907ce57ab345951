/*
 * Checks TRegData, the settings store kept in four .dat files under a program folder's Datas
 * subfolder. The tests cover defaults for missing files, a round trip of every key, range limits
 * on reading and writing, recovery from damaged lines, caching, the interface language, the
 * library folder, bookmarks, keeping foreign content, and writes that fail as a whole under a
 * file-size limit. The fixture gives each test its own temporary folder, and writeFile and
 * readFile reach the same paths TRegData uses. Most tests build a fresh TRegData after writing, so
 * the values they check come from the files and not from an object's memory.
 */
#include "app/IniFile.h"
#include "app/RegData.h"
#include "app/RegText.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace dv;

namespace {

// A program folder of its own for every test.
class RegDataTest : public ::testing::Test {
protected:
    // QTemporaryDir creates its folder when it is constructed and reports failure only through
    // isValid, so this stops a test before it uses a folder that does not exist.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString folder() const { return m_dir.path(); }
    // Joins the folder, "Datas" and RegFileName, so the Set file is "<folder>/Datas/Set.dat", the
    // same name the Defaults headings list.
    QString path(TRegFile file) const { return folder() + "/Datas/" + RegFileName(file); }

    void writeFile(TRegFile file, const QByteArray& bytes) const
    {
        // The Datas folder has to be made here because reading through TRegData must never create
        // it. The mkpath result is not checked; a failure shows up when the open below fails.
        QDir().mkpath(folder() + "/Datas");
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(TRegFile file) const
    {
        QFile f(path(file));
        // A missing file reads as an empty array, so a missing file and an empty file compare
        // equal.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// Any key's value as text: numbers in decimal, texts as they are.
QString valueText(TRegData& settings, const TRegKey& key, int index)
{
    // Integer and boolean reads take no index, so only text keys use `index`. A boolean prints
    // through QString::number as "0" or "1".
    switch (key.type) {
    case TRegType::Integer:
        return QString::number(settings.ReadInteger(key));
    case TRegType::Boolean:
        return QString::number(settings.ReadBoolean(key));
    case TRegType::Text:
        return settings.ReadText(key, index);
    }
    // Reached only for a type value outside the three cases.
    return {};
}

// Every key of the four files with its default (simplified interface on a
// simplified system), in file order. The text head is checked on its own.
const char* const Defaults[] = {
    "Set.dat",
    "Language=0", "AutoCode=0", "TitleStyle=0", "ToolbarVisible=1", "StatusbarVisible=1", "CommentFontSize=12",
    "InfoFontSize=12", "EditFontSize=9", "LabelRedName=红方 {REDNAME}", "LabelBlackName=黑方 {BLACKNAME}",
    "BoardSkin=Default", "BoardSkinDeduce=DefaultDeduce", "BoardSkinPreview=DefaultPreview",
    "BoardSkinSearch=DefaultProperty", "BoardSkinFEN=DefaultProperty", "BoardSkinProperty=DefaultProperty",
    "AnimateOn=1", "SoundOn=1", "DeduceAnimateOn=0", "DeduceSoundOn=0", "PreviewAnimateOn=0", "PreviewSoundOn=0",
    "AnimateTime=300", "LibraryPath=", "TreeRootName=棋库", "TreeViewUseLibName=1", "LastSelectedFolder=",
    "LastSelectedLibrary=", "LastSavedLibrary=", "DefaultIsDVF=0", "UnsupportPrompt=1", "UndoMaxNode=5000",
    "UndoStep=100", "ShortIgnoreCase=0", "UserName=", "UserEmail=", "XQFCode=0", "PGNSaveCode=0", "PGNICCS=0",
    "TxtFileHead", "TextFileCols=2", "TextImportFilter=", "SearchThread=0", "SearchCumulative=0", "AutoTime=1000",
    "AutoNextRecord=1", "SimType=0", "SimBranch=1", "SimHideList=1", "SimTime=1000",
    "HistoryFileName0=", "HistoryFileName1=", "HistoryFileName2=", "HistoryFileName3=", "HistoryFileName4=",
    "HistoryFileName5=", "HistoryFileName6=", "HistoryFileName7=", "HistoryFileName8=",
    "HistoryGUID0=", "HistoryGUID1=", "HistoryGUID2=", "HistoryGUID3=", "HistoryGUID4=", "HistoryGUID5=",
    "HistoryGUID6=", "HistoryGUID7=", "HistoryGUID8=",
    "HistoryRecordName0=", "HistoryRecordName1=", "HistoryRecordName2=", "HistoryRecordName3=",
    "HistoryRecordName4=", "HistoryRecordName5=", "HistoryRecordName6=", "HistoryRecordName7=",
    "HistoryRecordName8=",
    "AutoCheckUpdate=1", "DownloadDelay=0", "DownloadURL=", "LastVer=", "EccoOnLoad=1",
    "RecordColumnsSet.dat",
    "CRName=250", "CRURL=0", "CRFrom=0", "CRContestType=0", "CRContest=200", "CRRound=0", "CRGroup=0", "CRTable=0",
    "CRDate=0", "CRSite=0", "CRTimeRule=0", "CRRed=80", "CRRedTeam=0", "CRRedTime=0", "CRRedRating=0",
    "CRBlack=80", "CRBlackTeam=0", "CRBlackTime=0", "CRBlackRating=0", "CRReferee=0", "CRRecorder=0",
    "CRCommentator=0", "CRCommentatorURL=0", "CRCreator=0", "CRCreatorURL=0", "CRDateCreated=0",
    "CRDateModified=0", "CRECCO=0", "CRRecordType=40", "CRRecordKind=0", "CRRecordResult=40", "CRResultType=0",
    "CRColor=0", "CRBout=0", "CRScript=0",
    "BookmarksSet.dat",
    "Count=0",
    "EngineSet.dat",
    "Master=", "MasterAdd=", "MasterOpenBook=", "MasterDeep=8", "MasterTime=30", "MasterUseDeep=1",
    "Slave=", "SlaveAdd=", "SlaveOpenBook=", "SlaveDeep=8", "SlaveTime=30", "SlaveUseDeep=1",
    "MasterProtocol=0", "SlaveProtocol=0", "AnalysisLines=1",
};

// A value of the key's type that differs from its default and lies in range.
QString otherValue(TRegData& settings, const TRegKey& key, int index)
{
    // Booleans take the opposite of their default. Texts carry CR LF, a character beyond 16 bits
    // and a trailing space, and include the key's name, so each member of a family gets its own
    // value.
    if (key.type == TRegType::Boolean)
        return key.intDefault ? "0" : "1";
    if (key.type == TRegType::Text)
        return QStringLiteral("值 %1\r\n😀 ").arg(RegKeyName(key, index));
    // Uses DefaultInteger from the settings object rather than key.intDefault, because a default
    // can depend on the object; Language reads 1 for a traditional system in a later test.
    const int def = settings.DefaultInteger(key);
    // For a ranged key the maximum is used unless it is already the default. For example,
    // CommentFontSize has default 12 and maximum 72, so 72 is written; a default equal to the
    // maximum gets the minimum instead.
    switch (key.range.mode) {
    case TRegClamp::None:
        return QString::number(def == -12345 ? 1 : -12345);
    case TRegClamp::Clamp:
    case TRegClamp::OutsideToZero:
        return QString::number(def == key.range.max ? key.range.min : key.range.max);
    }
    // Reached only for a clamp mode outside the listed cases.
    return {};
}

} // namespace

// Walks Defaults in order: each ".dat" entry sets the file that the following "name=value" entries
// must belong to. Each entry must resolve through FindRegKey and read back its listed value.
TEST_F(RegDataTest, MissingFilesGiveEveryKeyItsDefault)
{
    TRegData settings(folder(), lgSimplified);
    int checked = 0;
    QString file;
    for (const char* entry : Defaults) {
        const QString line = QString::fromUtf8(entry);
        if (line.endsWith(".dat")) {
            file = line;
            continue;
        }
        // section('=', 1) keeps everything after the first '=', so "LibraryPath=" expects an empty
        // text. "TxtFileHead" has no '=', so its name is the whole entry; it is skipped below and
        // its multi-line default is checked after the loop.
        const QString name = line.section('=', 0, 0);
        const auto ref = FindRegKey(name);
        ASSERT_TRUE(ref) << name.toStdString();
        EXPECT_EQ(RegFileName(ref->key->file), file) << name.toStdString();
        ++checked;
        if (name == "TxtFileHead")
            continue;
        EXPECT_EQ(valueText(settings, *ref->key, ref->index), line.section('=', 1)) << name.toStdString();
    }
    // A plain key (familySize 0) counts once and a family counts each member, so HistoryGUID adds
    // nine. Any key added without a Defaults entry makes this total differ from `checked`.
    int keys = 0;
    for (const TRegKey* key : AllRegKeys())
        keys += std::max(key->familySize, 1);
    EXPECT_EQ(keys, checked) << "keys without a documented default";

    // The default head is 31 lines joined by CR LF. Only its first and last lines are compared
    // here.
    const QStringList head = settings.Read(rkTxtFileHead).split("\r\n");
    EXPECT_EQ(head.size(), 31);
    EXPECT_EQ(head.front(), "标题：{TITLE}");
    EXPECT_EQ(head.back(), "FEN ：{FEN}");
    EXPECT_FALSE(QFile::exists(path(TRegFile::Set))) << "reading must not create files";
}

// Writes a non-default value to every key and family member, then reads them all back through a
// second object.
TEST_F(RegDataTest, EveryKeyKeepsItsValueThroughWriteAndRead)
{
    std::vector<std::pair<TRegKeyRef, QString>> written;
    {
        TRegData settings(folder(), lgSimplified);
        // For a plain key the loop runs once with index -1. For a family of nine it runs from 0 to
        // 8.
        for (const TRegKey* key : AllRegKeys())
            for (int i = key->familySize ? 0 : -1; i < std::max(key->familySize, 0); ++i) {
                const QString value = otherValue(settings, *key, i);
                const bool ok = key->type == TRegType::Text ? settings.WriteText(*key, value, i)
                                : key->type == TRegType::Boolean ? settings.WriteBoolean(*key, value == "1")
                                                                 : settings.WriteInteger(*key, value.toInt());
                ASSERT_TRUE(ok) << key->name;
                // A folder key reads back with a '/' appended, so its expected value gets one too.
                written.push_back({{key, i}, key->folder ? value + "/" : value});
            }
    }
    // The inner block has ended, so the writing object is gone before this reader is built.
    TRegData fresh(folder(), lgSimplified); // nothing cached: everything comes from the files
    for (const auto& [ref, value] : written)
        EXPECT_EQ(valueText(fresh, *ref.key, ref.index), value) << RegKeyName(*ref.key, ref.index).toStdString();

    // Text values are single lines of Base64 only.
    const QRegularExpression base64("^[A-Za-z0-9+/]*={0,2}$");
    // Lines are split at '\n' and trimmed to drop the '\r'. These two keys hold CR LF and a
    // character beyond 16 bits, which stored raw would break the line, so only Base64 characters
    // and padding may appear.
    for (const QByteArray& line : readFile(TRegFile::Set).split('\n')) {
        if (line.startsWith("UserName=") || line.startsWith("TxtFileHead=")) {
            EXPECT_TRUE(base64.match(QString::fromLatin1(line.mid(line.indexOf('=') + 1).trimmed())).hasMatch())
                << line.toStdString();
        }
    }
}

// Each case writes a one-line file under the file's own section and reads it back through a new
// object, so no cached value from an earlier case is seen. Clamping keys move to the nearest bound
// (CommentFontSize 0 gives 1, 100 gives 72). Other keys turn an out-of-range value into 0
// (TitleStyle 7 gives 0, while 4 is kept). Booleans read any non-zero value as 1. Record columns
// lie in 0..3000 and the bookmark count is at most 20.
TEST_F(RegDataTest, NumbersAreBroughtIntoRangeOnReading)
{
    struct Case {
        TRegFile file;
        const char* line;
        const TRegKey& key;
        int expected;
    };
    const Case cases[] = {
        {TRegFile::Set, "CommentFontSize=0", rkCommentFontSize.key, 1},
        {TRegFile::Set, "CommentFontSize=100", rkCommentFontSize.key, 72},
        {TRegFile::Set, "TitleStyle=7", rkTitleStyle.key, 0},
        {TRegFile::Set, "TitleStyle=4", rkTitleStyle.key, 4},
        {TRegFile::Set, "SimTime=9000", rkSimTime.key, 5000},
        {TRegFile::Set, "AutoTime=0", rkAutoTime.key, 1},
        {TRegFile::Set, "Language=5", rkLanguage.key, 1},
        {TRegFile::Set, "Language=-3", rkLanguage.key, 0},
        {TRegFile::Set, "UndoStep=-1", rkUndoStep.key, 0},
        {TRegFile::Set, "TextFileCols=0", rkTextFileCols.key, 1},
        {TRegFile::Set, "SearchThread=33", rkSearchThread.key, 32},
        {TRegFile::Set, "XQFCode=2", rkXQFCode.key, 0},
        {TRegFile::Set, "PGNSaveCode=-1", rkPGNSaveCode.key, 0},
        {TRegFile::Set, "SimType=3", rkSimType.key, 0},
        {TRegFile::Set, "AnimateTime=-5", rkAnimateTime.key, -5}, // no range
        {TRegFile::Set, "AutoCode=7", rkAutoCode.key, 1},          // any value but 0 is true
        {TRegFile::RecordColumns, "CRName=-5", rkRecordColumns[0].key, 0},
        {TRegFile::RecordColumns, "CRURL=5000", rkRecordColumns[1].key, 3000},
        {TRegFile::Bookmarks, "Count=25", rkBookmarkCount.key, 20},
    };
    for (const Case& c : cases) {
        // WriteOnly truncates, so each case's file holds only its own line.
        writeFile(c.file, "[" + RegFileSection(c.file).toLatin1() + "]\r\n" + c.line + "\r\n");
        TRegData settings(folder(), lgSimplified);
        const int value = c.key.type == TRegType::Boolean ? settings.ReadBoolean(c.key) : settings.ReadInteger(c.key);
        EXPECT_EQ(value, c.expected) << c.line;
    }
}

// Out-of-range values are limited before they reach the file: 500 is stored as 72 and TitleStyle 9
// as 0. Column widths of 9999 become 3000 and -2 becomes 0. The column file holds its section
// followed by the keys in order, each ending in CR LF.
TEST_F(RegDataTest, WritersClampBeforeStoring)
{
    TRegData settings(folder(), lgSimplified);
    settings.Write(rkCommentFontSize, 500);
    settings.Write(rkTitleStyle, 9);
    std::array<int, RecordColumnCount> widths{};
    widths.fill(9999);
    widths[1] = -2;
    settings.WriteRecordColumns(widths);
    EXPECT_TRUE(readFile(TRegFile::Set).contains("CommentFontSize=72\r\n"));
    EXPECT_TRUE(readFile(TRegFile::Set).contains("TitleStyle=0\r\n"));
    const QByteArray columns = readFile(TRegFile::RecordColumns);
    EXPECT_TRUE(columns.startsWith("[DVLRecordList]\r\nCRName=3000\r\nCRURL=0\r\nCRFrom=3000\r\n")) << columns.data();
    EXPECT_TRUE(columns.endsWith("CRScript=3000\r\n"));
    // A second object reading the file must agree with what the writer reads back.
    EXPECT_EQ(TRegData(folder(), lgSimplified).ReadRecordColumns(), settings.ReadRecordColumns());
}

// Each damaged value falls back to its default while valid neighbours are still read. The damage
// covers characters outside Base64, a length that is not a multiple of four, a decoding of one
// byte, plain text, stray binary bytes, a number with trailing junk, and a final line whose
// encoding has lost its last three characters and has no line end.
TEST_F(RegDataTest, DamagedValuesGiveTheirDefaultsAndTheRestIsKept)
{
    const QByteArray truncated = EncodeRegText(QStringLiteral("黑 {BLACKNAME}")).toLatin1().chopped(3);
    writeFile(TRegFile::Set, QByteArray("[Set]\r\n"
                                        "UserName=") + EncodeRegText(QStringLiteral("张三")).toLatin1() +
                                 "\r\n"
                                 "UserEmail=@@not base64@@\r\n"
                                 "TreeRootName=AAA\r\n"          // length not a multiple of four
                                 "BoardSkin=QQ==\r\n"            // one byte: half a character
                                 "BoardSkinDeduce=DefaultDeduce\r\n" // the default itself, not Base64
                                 "BoardSkinPreview=Plain text\r\n"
                                 "\xFF\xFE\x01\x02\x7F\x80 binary\x01=\x02\r\n"
                                 "UndoStep=12x\r\n"
                                 "TextFileCols=\x01\x02\r\n"
                                 "AnimateTime=250\r\n"
                                 "LabelRedName=" + EncodeRegText(QStringLiteral("红 {REDNAME}")).toLatin1() +
                                 "\r\n"
                                 "LabelBlackName=" + truncated); // cut short, no line end

    TRegData settings(folder(), lgSimplified);
    EXPECT_EQ(settings.Read(rkUserName), "张三");
    EXPECT_EQ(settings.Read(rkUserEmail), "");
    EXPECT_EQ(settings.Read(rkTreeRootName), "棋库");
    EXPECT_EQ(settings.Read(rkBoardSkin), "Default");
    EXPECT_EQ(settings.Read(rkBoardSkinDeduce), "DefaultDeduce");
    EXPECT_EQ(settings.Read(rkBoardSkinPreview), "DefaultPreview");
    EXPECT_EQ(settings.Read(rkUndoStep), 100);
    EXPECT_EQ(settings.Read(rkTextFileCols), 2);
    EXPECT_EQ(settings.Read(rkAnimateTime), 250);
    EXPECT_EQ(settings.Read(rkLabelRedName), "红 {REDNAME}");
    EXPECT_EQ(settings.Read(rkLabelBlackName), "黑方 {BLACKNAME}");

    // Writing one key leaves the damaged lines for whoever wrote them.
    ASSERT_TRUE(settings.Write(rkUserEmail, QStringLiteral("a@b.c")));
    const QByteArray after = readFile(TRegFile::Set);
    EXPECT_TRUE(after.contains("\xFF\xFE\x01\x02\x7F\x80 binary\x01=\x02\r\n"));
    EXPECT_TRUE(after.contains("LabelBlackName=" + truncated));
    EXPECT_EQ(TRegData(folder(), lgSimplified).Read(rkUserEmail), "a@b.c");
}

// AutoTime is read once and then served from memory, so rewriting the file behind the object's
// back does not change it. AnimateTime is read from the file at each use and sees 400. A write
// through the object updates both the cache and the file.
TEST_F(RegDataTest, CachedKeysAreReadOnceOthersAtEveryUse)
{
    TRegData settings(folder(), lgSimplified);
    EXPECT_EQ(settings.Read(rkAutoTime), 1000);   // cached
    EXPECT_EQ(settings.Read(rkAnimateTime), 300); // not cached
    writeFile(TRegFile::Set, "[Set]\r\nAutoTime=2000\r\nAnimateTime=400\r\n");
    EXPECT_EQ(settings.Read(rkAutoTime), 1000);
    EXPECT_EQ(settings.Read(rkAnimateTime), 400);
    settings.Write(rkAutoTime, 3000);
    EXPECT_EQ(settings.Read(rkAutoTime), 3000);
    EXPECT_EQ(TRegData(folder(), lgSimplified).Read(rkAutoTime), 3000);
}

// The system language given to the constructor is used only when no Language is stored. A stored
// Language=1 overrides lgSimplified and switches the text defaults to traditional characters.
TEST_F(RegDataTest, InterfaceLanguageIsFixedForTheRunAndPicksTheDefaults)
{
    // A fresh installation on a traditional-Chinese system.
    TRegData fresh(folder(), lgTraditional);
    EXPECT_EQ(fresh.Read(rkLanguage), 1);

    writeFile(TRegFile::Set, "[Set]\r\nLanguage=1\r\n");
    TRegData settings(folder(), lgSimplified);
    EXPECT_EQ(settings.InterfaceLanguage(), lgTraditional);
    EXPECT_EQ(settings.Read(rkLabelRedName), "紅方 {REDNAME}");
    EXPECT_EQ(settings.Read(rkLabelBlackName), "黑方 {BLACKNAME}");
    EXPECT_TRUE(settings.Read(rkTxtFileHead).startsWith("標題：{TITLE}\r\n分類：{URL}"));

    // The stored value changes, but this object's InterfaceLanguage stays as it was. Only a new
    // object picks up the stored 0, even when it is given a traditional system.
    settings.Write(rkLanguage, 0); // takes effect at the next start
    EXPECT_EQ(settings.Read(rkLanguage), 0);
    EXPECT_EQ(settings.InterfaceLanguage(), lgTraditional);
    EXPECT_EQ(TRegData(folder(), lgTraditional).InterfaceLanguage(), lgSimplified);
}

// A stored library path reads back with '/' appended unless it already ends in a separator, so
// "DVL\\" is kept as it is. LibraryFolder joins a relative path to the main folder with
// backslashes turned into '/', keeps an absolute one, and leaves an empty one empty.
TEST_F(RegDataTest, LibraryPathReadsAsAFolderBelowTheMainFolder)
{
    struct Case {
        QString stored;
        QString read;
        QString folder; // relative to the main folder when it starts with "+"
    };
    const Case cases[] = {
        {"", "", ""},
        {"DVL", "DVL/", "+DVL/"},
        {"DVL\\", "DVL\\", "+DVL/"}, // written on Windows
        {"我的棋库/开局", "我的棋库/开局/", "+我的棋库/开局/"},
        {"/srv/xq", "/srv/xq/", "/srv/xq/"},
    };
    for (const Case& c : cases) {
        TRegData settings(folder(), lgSimplified);
        settings.Write(rkLibraryPath, c.stored);
        TRegData fresh(folder(), lgSimplified);
        EXPECT_EQ(fresh.Read(rkLibraryPath), c.read) << c.stored.toStdString();
        // A leading '+' in the expected folder stands for the main folder and a '/'.
        const QString expected = c.folder.startsWith('+') ? folder() + "/" + c.folder.mid(1) : c.folder;
        EXPECT_EQ(fresh.LibraryFolder(), expected) << c.stored.toStdString();
    }
}

// The file claims 25 bookmarks and has an unknown section; reading stops after 20, at indices 0 to
// 19. A missing Moves value reads as empty.
TEST_F(RegDataTest, BookmarksReadAtMostTwentyAndRewriteDropsDeletedOnes)
{
    QByteArray file = "[Set]\r\nCount=25\r\n[Mine]\r\nkeep=1\r\n";
    for (int i = 0; i < 25; ++i)
        file += QStringLiteral("[Bookmark%1]\r\nTitle=%2\r\nGUID=%3\r\n")
                    .arg(i)
                    .arg(EncodeRegText(QStringLiteral("第%1局").arg(i)), EncodeRegText(QStringLiteral("{G%1}").arg(i)))
                    .toLatin1();
    writeFile(TRegFile::Bookmarks, file);

    TRegData settings(folder(), lgSimplified);
    QList<TBookmarksItem> bookmarks = settings.ReadBookmarks();
    ASSERT_EQ(bookmarks.size(), 20);
    EXPECT_EQ(bookmarks[19].Title, "第19局");
    EXPECT_EQ(bookmarks[19].GUID, "{G19}");
    EXPECT_EQ(bookmarks[19].Moves, "");

    // Writing three items, one of them default-constructed, must leave exactly Bookmark0 to
    // Bookmark2 and drop the 22 older sections. The Set and Mine sections stay, in their original
    // order.
    bookmarks = {{"2008-03-05 9:07:03", "对局", "/棋库/a.dvl", "{GUID}", "H2-E2 H9-G7"}, {}, bookmarks[2]};
    ASSERT_TRUE(settings.WriteBookmarks(bookmarks));
    EXPECT_EQ(settings.ReadBookmarks(), bookmarks);
    TIniFile written = TIniFile::FromBytes(readFile(TRegFile::Bookmarks));
    EXPECT_EQ(written.Sections(), (QStringList{"Set", "Mine", "Bookmark0", "Bookmark1", "Bookmark2"}));
}

// All four files start with a comment, an unknown key in a [Set] section and an unknown section.
// After each writer has run on its own file, that content must remain in front and intact.
TEST_F(RegDataTest, UnknownKeysAndCommentsSurviveEveryWriter)
{
    const QByteArray foreign = "; mine\r\n[Set]\r\nFutureKey=1\r\n[Future]\r\nx=y\r\n";
    for (const TRegFile file : {TRegFile::Set, TRegFile::RecordColumns, TRegFile::Bookmarks, TRegFile::Engine})
        writeFile(file, foreign);
    TRegData settings(folder(), lgSimplified);
    settings.Write(rkUserName, QStringLiteral("王"));
    settings.WriteRecordColumns(settings.ReadRecordColumns());
    settings.WriteBookmarks({});
    settings.Write(rkMasterDeep, 12);
    for (const TRegFile file : {TRegFile::Set, TRegFile::RecordColumns, TRegFile::Bookmarks, TRegFile::Engine}) {
        const QByteArray bytes = readFile(file);
        EXPECT_TRUE(bytes.startsWith("; mine\r\n[Set]\r\nFutureKey=1\r\n")) << bytes.data();
        EXPECT_TRUE(bytes.contains("[Future]\r\nx=y\r\n")) << bytes.data();
    }
}

// A write that fails part-way (disk full, file-size limit; run in a child
// process whose files may not grow past a limit) answers false and leaves
// each of the four files as it was.
TEST_F(RegDataTest, AFailedWriteKeepsTheSettingsFileAsItWas)
{
    // Every file larger than the first bytes a limit lets through.
    const QByteArray foreign = "; mine\r\n[Future]\r\nx=" + QByteArray(600, 'y') + "\r\n";
    // Padded with 600 bytes, each file is larger than any limit will let through. The block below
    // then gives each file real content without a limit.
    for (const TRegFile file : {TRegFile::Set, TRegFile::RecordColumns, TRegFile::Bookmarks, TRegFile::Engine})
        writeFile(file, foreign);
    {
        TRegData settings(folder(), lgSimplified);
        ASSERT_TRUE(settings.Write(rkUserName, QStringLiteral("王嘉良")));
        ASSERT_TRUE(settings.Write(rkMasterDeep, 10));
        ASSERT_TRUE(settings.WriteBookmarks({{"2008-03-05 9:07:03", "对局", "/棋库/a.dvl", "{GUID}", "H2-E2"}}));
    }
    const struct {
        TRegFile file;
        std::function<bool(TRegData&)> write;
    } cases[] = {
        {TRegFile::Set, [](TRegData& s) { return s.Write(rkUserName, QStringLiteral("胡荣华")); }},
        {TRegFile::Set, [](TRegData& s) { return s.Write(rkAnimateTime, 500); }},
        {TRegFile::Set, [](TRegData& s) { return s.Write(rkSoundOn, false); }},
        {TRegFile::Engine, [](TRegData& s) { return s.Write(rkMasterDeep, 12); }},
        {TRegFile::RecordColumns, [](TRegData& s) { return s.WriteRecordColumns(s.ReadRecordColumns()); }},
        {TRegFile::Bookmarks, [](TRegData& s) { return s.WriteBookmarks({}); }},
    };
    // Each write runs in a child process once per limit and must report failure and leave its file
    // byte-identical. The same write must then succeed without a limit, which shows that the limit
    // caused the failure.
    for (const auto& c : cases) {
        const QByteArray before = readFile(c.file);
        for (const rlim_t limit : dv::test::FileSizeLimits) {
            SCOPED_TRACE(QStringLiteral("%1 with a limit of %2 bytes").arg(RegFileName(c.file)).arg(limit).toStdString());
            // The child builds its own TRegData, so it reads the files from disk, and it turns the
            // write's result into 1 or 0.
            const int written = dv::test::RunUnderFileSizeLimit(limit, [&] {
                TRegData settings(folder(), lgSimplified);
                return c.write(settings) ? 1 : 0;
            });
            EXPECT_EQ(written, 0);
            EXPECT_EQ(readFile(c.file), before);
        }
        TRegData settings(folder(), lgSimplified);
        EXPECT_TRUE(c.write(settings)) << "without a limit";
    }
    // Exactly the four files remain, so the failed attempts left no extra files behind in Datas.
    EXPECT_EQ(dv::test::FolderEntries(folder() + "/Datas"),
              (QStringList{"BookmarksSet.dat", "EngineSet.dat", "RecordColumnsSet.dat", "Set.dat"}));
}
