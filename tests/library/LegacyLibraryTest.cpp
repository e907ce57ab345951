// Libraries of the older generation: the file at every compression level,
// move names as table indexes, the conversions to and from our libraries
// and to a folder of records, and "Comment.txt".

#include "LibraryTestSupport.h"
#include "support/QStringPrinter.h"

#include "library/CommentText.h"
#include "library/DVALibV2.h"
#include "library/DVLConvert.h"
#include "library/LegacyMoveName.h"
#include "library/LegacyRecord.h"

#include "core/AnsiText.h"
#include "core/Timestamp.h"
#include "formats/XQDVRFile.h"
#include "record/MoveManage.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

using namespace dv;
using namespace dvtest;

namespace {

// A record with a variation and comments: 炮二平五 马８进７, or 马二进三.
void buildRecord(TMoveManage& record, const QString& title)
{
    // Undo history is switched off before building, so the record holds only the moves below.
    // NewRecord clears any earlier tree, and newguid gives the header a GUID of its own.
    record.KeepsUndo = false;
    record.NewRecord();
    newguid(record.header);
    record.header.name = title;
    // The root comment has a CRLF line break, so the conversions below can check that it turns
    // into "||" and back again.
    record.rootmovenode().comment = QStringLiteral("开局\r\n第二行");
    ASSERT_TRUE(record.move(7, 7, 4, 7, QStringLiteral("中炮")));
    // Black's reply goes under the first move. The two Prev calls then return to the start
    // position, so the next move becomes a second child of the root: a variation beside 炮二平五.
    ASSERT_TRUE(record.move(7, 0, 6, 2));
    record.Prev();
    record.Prev();
    ASSERT_TRUE(record.move(7, 9, 6, 7, QStringLiteral("马")));
}

// Builds the shared record, adds a contest and a result, and converts it to the older game form
// with "from.dvl" named as its source. That source later appears in the url field and decides the
// subfolder in the folder conversion.
TChessGameInfo legacyGame(const QString& title)
{
    TMoveManage record;
    buildRecord(record, title);
    record.header.contest = QStringLiteral("全国赛");
    record.header.recordresult = 1;
    return RecordToLegacy(record.header, record.rootmovenode(), QStringLiteral("from.dvl"));
}

// Compares only the fields that must survive writing and reading an older library; other fields
// are not checked by these round trips.
void expectSameGame(const TChessGameInfo& a, const TChessGameInfo& b)
{
    EXPECT_EQ(a.pieceSquares, b.pieceSquares);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.url, b.url);
    EXPECT_EQ(a.contest, b.contest);
    EXPECT_EQ(a.recordresult, b.recordresult);
    EXPECT_EQ(a.startcomment, b.startcomment);
    EXPECT_EQ(a.redfirst, b.redfirst);
    EXPECT_EQ(a.moves, b.moves);
}

// Each file of these tests is placed through path(), inside the fixture's directory m_dir.
class LegacyLibraryTest : public LibraryFixture {
protected:
    // An older library of the given records written at `level`.
    QString writeOld(const QString& name, const std::vector<TChessGameInfo>& games, int level = 0,
                     const QString& resources = QStringLiteral("网站"))
    {
        // Create comes before the header fields are filled, and every AppendRecord comes before
        // Save. The header comment uses "||" where a line break is meant, as the folder test shows
        // when it reads it back with CRLF.
        TDVALib lib;
        lib.LibName = path(name);
        lib.CompressLevel = level;
        // EXPECT rather than ASSERT, because googletest's ASSERT cannot be used in a function that
        // returns a value; a failure still marks the test.
        EXPECT_TRUE(lib.Create());
        lib.Header.name = QStringLiteral("老棋库");
        lib.Header.resources = resources;
        lib.Header.creator = QStringLiteral("作者");
        lib.Header.email = QStringLiteral("a@b.c");
        lib.Header.comment = QStringLiteral("第一行||第二行");
        for (const TChessGameInfo& game : games)
            EXPECT_TRUE(lib.AppendRecord(game));
        EXPECT_TRUE(lib.Save());
        // Returns the full path, so callers can reopen or convert the written file.
        return lib.LibName;
    }
};

TEST_F(LegacyLibraryTest, EveryLevelReadsBackTheSameBlocks)
{
    const std::vector<TChessGameInfo> games{legacyGame(QStringLiteral("甲")), legacyGame(QStringLiteral("乙"))};
    // asked is the level handed to writeOld; stored is the level the file must show at byte offset
    // 12.
    struct Case {
        int asked, stored;
        const char* name;
    };
    // Levels 0 to 3 are stored as asked. A request for 7 must come back as 1, and the case named
    // xunc.dvl asks for 3 but must show 0. Every case must still read back the same two games.
    for (const Case c : {Case{0, 0, "l0.dvl"}, Case{1, 1, "l1.dvl"}, Case{2, 2, "l2.dvl"}, Case{3, 3, "l3.dvl"},
                         Case{7, 1, "l7.dvl"}, Case{3, 0, "xunc.dvl"}}) {
        SCOPED_TRACE(c.name);
        const QString file = writeOld(QLatin1String(c.name), games, c.asked);
        const QByteArray bytes = readFile(file);
        // Each file must begin with the eight magic bytes. The 32-bit value at offset 8 is the
        // same at every level, and offset 12 holds the level actually used.
        ASSERT_TRUE(bytes.startsWith("Dorvanta"));
        EXPECT_EQ(GetI32(bytes.constData() + 8), 21);
        EXPECT_EQ(GetI32(bytes.constData() + 12), c.stored);

        TDVALib lib;
        lib.LibName = file;
        ASSERT_TRUE(lib.Open());
        EXPECT_EQ(lib.Header.name, QStringLiteral("老棋库"));
        EXPECT_EQ(lib.Header.creator, QStringLiteral("作者"));
        EXPECT_EQ(lib.Header.comment, QStringLiteral("第一行||第二行"));
        // After reopening, RecordCount and the header's own count must agree.
        ASSERT_EQ(lib.RecordCount(), 2);
        EXPECT_EQ(lib.Header.count, 2);
        // Records are numbered from 1, so index 1 is games[0]; indexes 0 and 3 must both fail to
        // read.
        for (int i = 1; i <= 2; ++i) {
            TChessGameInfo read;
            ASSERT_TRUE(lib.ReadRecord(i, read));
            expectSameGame(read, games[std::size_t(i - 1)]);
        }
        TChessGameInfo none;
        EXPECT_FALSE(lib.ReadRecord(0, none));
        EXPECT_FALSE(lib.ReadRecord(3, none));
    }
    // Compression does make the body smaller.
    EXPECT_LT(readFile(path(QStringLiteral("l3.dvl"))).size(), readFile(path(QStringLiteral("l0.dvl"))).size());
}

TEST_F(LegacyLibraryTest, MoveNamesAreTableIndexesOfTheMovingSide)
{
    const TChessGameInfo game = legacyGame(QStringLiteral("x"));
    ASSERT_EQ(game.moves.size(), 3u);
    // 炮二平五 by Red: 炮 5 of table 1, 二 1 of table 2; 平 2 of table 3, 五 4 of table 4.
    EXPECT_EQ(game.moves[0].names12, 0x51);
    EXPECT_EQ(game.moves[0].names34, 0x24);
    // Squares pack as first index × 16 + second: move(7, 7, 4, 7) gives from 7×16+7 = 119 and to
    // 4×16+7 = 71.
    EXPECT_EQ(game.moves[0].from, 7 * 16 + 7);
    EXPECT_EQ(game.moves[0].to, 4 * 16 + 7);
    // The bool given to DecodeLegacyMoveName picks the side. false gives Black's full-width
    // digits, as in 马８进７; true gives Red's Chinese numerals.
    EXPECT_EQ(DecodeLegacyMoveName({game.moves[1].names12, game.moves[1].names34}, false), QStringLiteral("马８进７"));
    EXPECT_EQ(game.moves[2].no, 1); // the variation follows its sibling's line in preorder
    EXPECT_EQ(DecodeLegacyMoveName({game.moves[2].names12, game.moves[2].names34}, true), QStringLiteral("马二进三"));
    // The CRLF in the root comment is stored as "||" in startcomment.
    EXPECT_EQ(game.startcomment, QStringLiteral("开局||第二行"));
}

TEST_F(LegacyLibraryTest, ExportedLibraryConvertsBackWithItsExtensionFields)
{
    // Builds a current library holding one record with every extension field of the header filled,
    // and a second record that differs in record type and date. The export's date rule per record
    // type then shows in the older file.
    TDVL current;
    openNew(current, QStringLiteral("current.dvl"));
    TDVLInfo info;
    info.Name = QStringLiteral("现代棋库");
    info.Memo = QStringLiteral("备忘\r\n两行");
    ASSERT_TRUE(current.WriteInfo(info));
    TMoveManage record;
    buildRecord(record, QStringLiteral("第一局"));
    TXQDataHeader& h = record.header;
    h.url = QStringLiteral("分类");
    h.contesttype = QStringLiteral("个人 赛");
    h.round = QStringLiteral("3");
    h.group = QStringLiteral("A");
    h.table = QStringLiteral("7");
    // The backquote in the time rule is expected to come back as an apostrophe after export and
    // conversion.
    h.timerule = QStringLiteral("60分`加秒");
    h.redteam = QStringLiteral("上海");
    h.redtime = QStringLiteral("10");
    h.redrating = QStringLiteral("2500");
    h.blackteam = QStringLiteral("北京");
    h.blacktime = QStringLiteral("11");
    h.blackrating = QStringLiteral("2400");
    h.recordkind = QStringLiteral("对局");
    h.resulttype = QStringLiteral("认输");
    // Result 0 is written to the older file as 4, and must read back as 0 once converted again.
    h.recordresult = 0;
    h.recordtype = 2;
    h.date = QStringLiteral("2001");
    h.red = QStringLiteral("红方");
    ASSERT_TRUE(current.AddRecord(h, record.rootmovenode()));
    TMoveManage second;
    buildRecord(second, QStringLiteral("第二局"));
    second.header.recordtype = 3;
    second.header.date = QStringLiteral("2002");
    ASSERT_TRUE(current.AddRecord(second.header, second.rootmovenode()));
    current.Close();

    // opened tells whether the source could be used; converted counts the records written.
    const TLegacyConvertCounts exported = ExportOldLibrary(path(QStringLiteral("current.dvl")), path(QStringLiteral("old.dvl")));
    ASSERT_TRUE(exported.opened);
    EXPECT_EQ(exported.converted, 2);
    {
        TDVALib old;
        old.LibName = path(QStringLiteral("old.dvl"));
        ASSERT_TRUE(old.Open());
        // The current library's name moves into the older header.
        EXPECT_EQ(old.Header.name, QStringLiteral("现代棋库"));
        TChessGameInfo first;
        ASSERT_TRUE(old.ReadRecord(1, first));
        EXPECT_EQ(first.recordresult, 4);  // unknown is stored as 4
        EXPECT_TRUE(first.date.isEmpty()); // record type 2 keeps no date
        TChessGameInfo other;
        ASSERT_TRUE(old.ReadRecord(2, other));
        EXPECT_EQ(other.date, QStringLiteral("2002"));
    }

    // Conversion back into a new file. Name and memo, CRLF included, must survive both steps.
    const TLegacyConvertCounts converted = ConvertOldLibrary(path(QStringLiteral("old.dvl")), path(QStringLiteral("back.dvl")));
    EXPECT_EQ(converted.converted, 2);
    TDVL back;
    back.FileName = path(QStringLiteral("back.dvl"));
    back.ReadOnly = true;
    ASSERT_EQ(back.Open(false), lsOK);
    ASSERT_EQ(back.RecordCount(), 2); // two records without a GUID of their own stay two
    TDVLInfo backInfo;
    back.ReadInfo(backInfo);
    EXPECT_EQ(backInfo.Name, QStringLiteral("现代棋库"));
    EXPECT_EQ(backInfo.Memo, QStringLiteral("备忘\r\n两行"));
    TXQDataHeader r;
    auto root = NewRootNode();
    ASSERT_TRUE(back.ReadRecord(0, r, *root));
    EXPECT_EQ(r.name, QStringLiteral("第一局"));
    EXPECT_EQ(r.red, QStringLiteral("红方"));
    EXPECT_EQ(r.contesttype, QStringLiteral("个人赛")); // blanks removed
    EXPECT_EQ(r.timerule, QStringLiteral("60分'加秒"));
    // Each of these extension fields must come back unchanged after export and conversion.
    for (const auto& [got, want] : {std::pair{r.round, h.round}, {r.group, h.group}, {r.table, h.table},
                                    {r.redteam, h.redteam}, {r.redtime, h.redtime}, {r.redrating, h.redrating},
                                    {r.blackteam, h.blackteam}, {r.blacktime, h.blacktime},
                                    {r.blackrating, h.blackrating}, {r.recordkind, h.recordkind},
                                    {r.resulttype, h.resulttype}})
        EXPECT_EQ(got, want);
    EXPECT_EQ(r.recordresult, 0);
    EXPECT_EQ(r.recordtype, 2);
    EXPECT_EQ(r.from, QString()); // the url is not restored: value 2 (the empty source) overwrites it
    EXPECT_EQ(r.lastpos, -1);
    EXPECT_EQ(root->comment, QStringLiteral("开局\r\n第二行"));
    // The variation survives: the root keeps two children, and the main line keeps Black's reply
    // under 中炮.
    ASSERT_EQ(root->child.size(), 2u);
    EXPECT_EQ(root->child[0]->comment, QStringLiteral("中炮"));
    EXPECT_EQ(root->child[0]->child.size(), 1u);
    EXPECT_EQ(root->child[1]->comment, QStringLiteral("马"));

    // An existing library keeps its information and takes the records.
    back.Close();
    // Converting again into the existing file appends the two records instead of replacing them.
    // The count becomes four and the library's information stays.
    EXPECT_EQ(ConvertOldLibrary(path(QStringLiteral("old.dvl")), path(QStringLiteral("back.dvl"))).converted, 2);
    back.Open(false);
    EXPECT_EQ(back.RecordCount(), 4);
}

TEST_F(LegacyLibraryTest, ExportRefusesItsOwnSourceAndAMissingLibrary)
{
    TDVL current;
    openNew(current, QStringLiteral("same.dvl"));
    current.Close();
    const QByteArray before = readFile(path(QStringLiteral("same.dvl")));
    // A target that differs from the source only in letter case, or by a "/./" step, is refused
    // before anything is written; the source bytes must stay identical.
    EXPECT_FALSE(ExportOldLibrary(path(QStringLiteral("same.dvl")), path(QStringLiteral("SAME.DVL"))).opened);
    EXPECT_FALSE(ExportOldLibrary(path(QStringLiteral("same.dvl")), m_dir.path() + QStringLiteral("/./same.dvl")).opened);
    EXPECT_EQ(readFile(path(QStringLiteral("same.dvl"))), before);
    // A missing source must not truncate or replace an existing target file.
    writeFile(path(QStringLiteral("keep.dvl")), "older file");
    EXPECT_FALSE(ExportOldLibrary(path(QStringLiteral("missing.dvl")), path(QStringLiteral("keep.dvl"))).opened);
    EXPECT_EQ(readFile(path(QStringLiteral("keep.dvl"))), QByteArray("older file"));
}

TEST_F(LegacyLibraryTest, ConvertingReadsCommentsAsTheOlderProgramsWroteThem)
{
    TChessGameInfo game = legacyGame(QStringLiteral("注"));
    // A start comment of just "||" comes back as an empty root comment. For 好棋 only the first part
    // is kept, with the line after it and the trailing empty parts dropped. "A||B" becomes a CRLF
    // pair.
    game.startcomment = QStringLiteral("||");
    game.moves[0].comment = QStringLiteral("好棋||XQStudio 制作||||");
    game.moves[1].comment = QStringLiteral("A||B");
    const QString old = writeOld(QStringLiteral("c.dvl"), {game});
    // Only one record goes in, so exactly one must be converted.
    ASSERT_EQ(ConvertOldLibrary(old, path(QStringLiteral("n.dvl"))).converted, 1);
    TDVL lib;
    lib.FileName = path(QStringLiteral("n.dvl"));
    ASSERT_EQ(lib.Open(false), lsOK);
    TXQDataHeader h;
    auto root = NewRootNode();
    ASSERT_TRUE(lib.ReadRecord(0, h, *root));
    EXPECT_EQ(root->comment, QString());
    EXPECT_EQ(root->child[0]->comment, QStringLiteral("好棋"));
    EXPECT_EQ(root->child[0]->child[0]->comment, QStringLiteral("A\r\nB"));
}

TEST_F(LegacyLibraryTest, RecordsWhoseMovesDoNotFormALegalTreeAreSkipped)
{
    TChessGameInfo offBoard = legacyGame(QStringLiteral("off"));
    // 0xF7 is 15×16+7, a first index of 15, which lies outside the board.
    offBoard.moves[0].to = 0xF7;
    TChessGameInfo illegal = legacyGame(QStringLiteral("illegal"));
    // From 119 the cannon cannot reach 4×16+4 = 68, so the move tree of this record is not legal.
    illegal.moves[0].to = 4 * 16 + 4; // a cannon cannot reach there
    const QString old = writeOld(QStringLiteral("bad.dvl"), {offBoard, legacyGame(QStringLiteral("good")), illegal});
    const TLegacyConvertCounts counts = ConvertOldLibrary(old, path(QStringLiteral("n.dvl")));
    // The good record in the middle is converted. The two bad ones are counted as skipped instead
    // of failing the whole library.
    EXPECT_EQ(counts.converted, 1);
    EXPECT_EQ(counts.skipped, 2);
    // The folder conversion of the same library is expected to report failure, because records in
    // it cannot be converted.
    EXPECT_FALSE(ConvertOldLibraryToFolder(old, path(QStringLiteral("out")), false));

    // A file that is not an older library creates nothing.
    writeFile(path(QStringLiteral("not.dvl")), "Dorvanta\x16\0\0\0");
    EXPECT_FALSE(ConvertOldLibrary(path(QStringLiteral("not.dvl")), path(QStringLiteral("none.dvl"))).opened);
    // When the source is refused, the target must not even be created.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("none.dvl"))));
}

TEST_F(LegacyLibraryTest, ToFolderWritesCommentAndNumberedRecordsInsideTheFolder)
{
    // out/A-B exists beforehand. The folder for a library named " A/B " must therefore take the
    // next free name, A-B1: blanks trimmed, the slash turned into a dash, then 1 appended.
    QDir(m_dir.path()).mkpath(QStringLiteral("out/A-B"));
    // A title made of "../" parts must still end up as a plain file name inside the folder.
    TChessGameInfo evil = legacyGame(QStringLiteral("../../evil"));
    TChessGameInfo deep = legacyGame(QStringLiteral("x"));
    // The library a record came from names a subfolder; never one outside.
    deep.url.replace(QStringLiteral("`from.dvl`"), QStringLiteral("`..`"));
    std::vector<TChessGameInfo> games{evil, deep};
    // Eight records share one title. With evil and deep first, they take numbers 03 to 10, so the
    // numbers, not the titles, keep their file names apart.
    for (int i = 0; i < 8; ++i)
        games.push_back(legacyGame(QStringLiteral("同名")));
    // In UTF-8 each 长 takes 3 bytes. The file name made from this title is expected to keep 64 of
    // the characters, 192 bytes.
    games.push_back(legacyGame(QString(120, u'长'))); // 360 bytes: more than a file name may have
    const QString old = writeOld(QStringLiteral("ab.dvl"), games);
    {
        TDVALib lib;
        lib.LibName = old;
        ASSERT_TRUE(lib.Open());
        // The header name is changed after writing and saved, so the folder name below is derived
        // from it.
        lib.Header.name = QStringLiteral(" A/B ");
        lib.RewriteHeader();
        ASSERT_TRUE(lib.Save());
    }
    QString made;
    // made receives the path of the folder that was created.
    ASSERT_TRUE(ConvertOldLibraryToFolder(old, path(QStringLiteral("out")), true, lgSimplified, &made));
    EXPECT_EQ(QFileInfo(made).fileName(), QStringLiteral("A-B1"));

    QStringList files;
    for (QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(m_dir.path()).relativeFilePath(it.next());
    files.sort();
    EXPECT_TRUE(files.contains(QStringLiteral("out/A-B1/Comment.txt")));
    // Slashes in a title become dashes. The source library named in the url, from.dvl, becomes a
    // subfolder, and a source of ".." is replaced by "_".
    EXPECT_TRUE(files.contains(QStringLiteral("out/A-B1/from.dvl/01. ..-..-evil.dvr")));
    EXPECT_TRUE(files.contains(QStringLiteral("out/A-B1/_/02. x.dvr")));
    EXPECT_TRUE(files.contains(QStringLiteral("out/A-B1/from.dvl/10. 同名.dvr")));
    EXPECT_TRUE(files.contains(QStringLiteral("out/A-B1/from.dvl/11. ") + QString(64, u'长') + QStringLiteral(".dvr")));
    // 11 record files: the two crafted ones, the eight of one title, and the long one.
    EXPECT_EQ(files.filter(QStringLiteral(".dvr")).size(), 11);
    // No file may land outside out/A-B1 except the .dvl libraries the test wrote itself.
    for (const QString& f : files)
        EXPECT_TRUE(f.startsWith(QStringLiteral("out/A-B1/")) || f.endsWith(QStringLiteral(".dvl"))) << f.toStdString();

    TDVLInfo info;
    // Comment.txt carries the library header. The name keeps its blanks, the resources text
    // becomes DataFrom, and "||" comes back as CRLF.
    ReadCommentText(DecodeCommentFile(readFile(made + QStringLiteral("/Comment.txt"))), info);
    EXPECT_EQ(info.Name, QStringLiteral(" A/B "));
    EXPECT_EQ(info.Creator, QStringLiteral("作者"));
    EXPECT_EQ(info.DataFrom, QStringLiteral("网站"));
    EXPECT_EQ(info.Memo, QStringLiteral("第一行\r\n第二行"));

    // A record file reads back as a record.
    TXQDataHeader h;
    auto root = NewRootNode();
    // The record file must load with the DVR reader and give its title back.
    EXPECT_EQ(TXQDVRFile().LoadFromFile(made + QStringLiteral("/_/02. x.dvr"), h, *root), xrOK);
    EXPECT_EQ(h.name, QStringLiteral("x"));
}

TEST_F(LegacyLibraryTest, DescriptionListWritesOneCommentPerFolder)
{
    // The resources text starts with the marker line. Each further line gives a
    // backslash-separated folder path, then a description whose "||" parts are lines. The memo
    // label's own text is empty, so the next part becomes the memo.
    const QString list = QStringLiteral("DVA30Comments\r\n甲\\乙\\棋库名称：乙库||备注：||路径 C:\\x\r\n..\\棋库名称：上||\r\n");
    const QString old = writeOld(QStringLiteral("d.dvl"), {legacyGame(QStringLiteral("x"))}, 0, list);
    QString made;
    ASSERT_TRUE(ConvertOldLibraryToFolder(old, path(QStringLiteral("out")), false, lgSimplified, &made));
    TDVLInfo info;
    // The path 甲\乙 becomes the nested folder 甲/乙 under the made folder.
    ReadCommentText(DecodeCommentFile(readFile(made + QStringLiteral("/甲/乙/Comment.txt"))), info);
    EXPECT_EQ(info.Name, QStringLiteral("乙库"));
    EXPECT_EQ(info.Memo, QStringLiteral("路径 C:\\x"));
    // The ".." path is written as the "_" folder, as for record sources.
    EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/_/Comment.txt")));

    // Converted into a library, the list fills its information.
    ConvertOldLibrary(old, path(QStringLiteral("n.dvl")));
    TDVL lib;
    lib.FileName = path(QStringLiteral("n.dvl"));
    ASSERT_EQ(lib.Open(false), lsOK);
    TDVLInfo libInfo;
    lib.ReadInfo(libInfo);
    EXPECT_EQ(libInfo.Name, QStringLiteral("上"));
}

TEST(CommentText, LabelsFillTheirFieldsAndTheRestIsTheMemo)
{
    struct Case {
        const char16_t* text;
        const char16_t* name;
        const char16_t* created; // null: replaced by now
        const char16_t* memo;
    };
    // First case: text on the memo label's own line is dropped, and the lines after it form the
    // memo. Second: a date that does not parse is replaced by now, and text before any label
    // becomes the memo. Third: with no label, name and date stay and all the text is memo.
    const Case cases[] = {
        {u"棋库名称：甲\r\n创建日期：2008-03-05 9:07:02\r\n备注：丢弃\r\n一\r\n二", u"甲", u"2008-03-05 9:07:02", u"一\r\n二"},
        {u"前言\r\n创建日期：昨天\r\n棋库名称：乙", u"乙", nullptr, u"前言"},
        {u"没有标签", u"旧名", u"旧日期", u"没有标签"},
    };
    for (const Case& c : cases) {
        TDVLInfo info;
        info.Name = QStringLiteral("旧名");
        info.DateCreated = QStringLiteral("旧日期");
        ReadCommentText(QString::fromUtf16(c.text), info);
        EXPECT_EQ(info.Name, QString::fromUtf16(c.name));
        if (c.created)
            EXPECT_EQ(info.DateCreated, QString::fromUtf16(c.created));
        else
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d+:\\d\\d:\\d\\d$")).match(info.DateCreated).hasMatch());
        EXPECT_EQ(info.Memo, QString::fromUtf16(c.memo));
    }
    // What the program writes it reads back.
    TDVLInfo written{QStringLiteral("名"), QStringLiteral("源"), QStringLiteral("人"), QStringLiteral("e@x"),
                     QStringLiteral("2001-01-01 1:00:00"), QStringLiteral("2002-02-02 2:00:00"), QStringLiteral("m1\r\nm2")};
    TDVLInfo read;
    // Through MakeCommentText and EncodeCommentFile and back again, name, creator, modified date
    // and memo must be kept.
    ReadCommentText(DecodeCommentFile(EncodeCommentFile(MakeCommentText(written))), read);
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.Creator, written.Creator);
    EXPECT_EQ(read.DateModified, written.DateModified);
    EXPECT_EQ(read.Memo, written.Memo);
    // DecodeCommentFile also accepts text in the local ANSI code page, as produced by ToAnsi.
    EXPECT_EQ(DecodeCommentFile(ToAnsi(QStringLiteral("棋库名称：甲"))), QStringLiteral("棋库名称：甲"));
}

} // namespace
