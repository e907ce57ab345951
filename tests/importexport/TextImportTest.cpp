// The import of free text in Chinese notation: which names are moves, where
// comments go, what the header lines set, how a text ends on a move that
// does not fit, and how a text of several games is cut.

#include "ImportTestSupport.h"

#include "core/Fen.h"
#include "importexport/ImportComment.h"
#include "importexport/XQTextImport.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

class TextImportTest : public ::testing::Test {
protected:
    void SetUp() override { installConversions(); }

    // Imports into a new record through the support helper. The outcome carries ok, the error text
    // and the record.
    TImportOutcome import(const QString& text) { return importInto(importer, text); }

    // Follows the first child from the root to the end of the main line, root included. The list
    // therefore has one entry more than there are moves.
    static QStringList comments(const TMoveManage& record)
    {
        QStringList all;
        for (const TMoveNode* n = &record.rootmovenode(); n; n = n->child.empty() ? nullptr : n->child.front().get())
            all << n->comment;
        return all;
    }

    TXQTextImport importer;
};

TEST_F(TextImportTest, MovesAndTheirComments)
{
    struct Case {
        const char* what;
        QString text;
        QStringList moves;
        QStringList comments; // root first
    };
    // Each case gives the main-line names and every main-line comment. Example: four moves give
    // five comments, the root's first. Traditional and full-width input must come back in the
    // simplified names.
    const Case cases[] = {
        {"numbered, on one line", QStringLiteral("1. 炮二平五 马８进７ 2. 马二进三 车９平８"),
         {"炮二平五", "马８进７", "马二进三", "车９平８"}, {"", "", "", "", ""}},
        {"a comment on its own line", QStringLiteral("炮二平五\r\n好棋！\r\n马８进７"), {"炮二平五", "马８进７"},
         {"", "好棋！", ""}},
        // Not filler: the rest of the line is the first move's comment.
        {"a comment on the move's line", QStringLiteral("炮二平五 好棋！ 马８进７"), {"炮二平五"},
         {"", " 好棋！ 马８进７"}},
        {"traditional script, full-width numbering and blanks", QStringLiteral("１．炮二平五　馬８進７\n２．馬二進三　車９平８"),
         {"炮二平五", "马８进７", "马二进三", "车９平８"}, {"", "", "", "", ""}},
        {"half-width digits and 、", QStringLiteral("1、炮二平五 马8进7"), {"炮二平五", "马８进７"}, {"", "", ""}},
        {"front and rear pieces", QStringLiteral("FEN：4k4/9/9/9/9/9/9/4R4/4R4/3K5 w - - 0 1\r\n1. 前车进一 将５平６ 2. 后车平六"),
         // The record names the front rook's step plainly: the rear one
         // cannot make it.
         {"车五进一", "将５平６", "后车平六"}, {"", "", "", ""}},
        {"ellipses dropped", QStringLiteral("1. 炮二平五……\r\n马８进７"), {"炮二平五", "马８进７"}, {"", "", ""}},
        {"the text before the first move is the start's comment",
         QStringLiteral("中炮对屏风马\r\n\r\n1. 炮二平五 马８进７"), {"炮二平五", "马８进７"}, {"中炮对屏风马", "", ""}},
        {"programs' lines left out of comments",
         QStringLiteral("1. 炮二平五\r\n好棋\r\n-------\r\n本棋谱由XQStudio生成\r\n马８进７"), {"炮二平五", "马８进７"},
         {"", "好棋", ""}},
    };
    // SCOPED_TRACE names the failing case, and the EXPECTs let the remaining cases still run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TImportOutcome r = import(c.text);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(mainLineNames(r.record->rootmovenode()), c.moves);
        EXPECT_EQ(comments(*r.record), c.comments);
    }
}

TEST_F(TextImportTest, AMoveNameInsideASentenceIsNoMove)
{
    // A text without a move changes nothing and is refused, so that a folder
    // import stores no empty record for it.
    for (const QString& text : {QStringLiteral("此时如走炮二平五则黑方不利。"), QStringLiteral("红方：甲\r\n结果：红胜"),
                                QString()}) {
        auto record = freshRecord();
        record->header.red = QStringLiteral("原来的");
        // Import reports failure by returning false, with the reason in LastError.
        EXPECT_FALSE(importer.Import(text, *record)) << text.toStdString();
        EXPECT_EQ(importer.LastError(), QStringLiteral("文本中没有找到棋步。"));
        // A refused text leaves the record as it was: header untouched, only the root node, no
        // root comment. Even the header lines of the second text are not applied.
        EXPECT_EQ(record->header.red, QStringLiteral("原来的"));
        EXPECT_EQ(record->NodeCount(), 1);
        EXPECT_TRUE(record->rootmovenode().comment.isEmpty());
    }
}

TEST_F(TextImportTest, HeaderLinesSetTheHeader)
{
    struct Case {
        QString line;
        QString TXQDataHeader::*field;
        QString value;
    };
    // The cases cover synonyms (红方棋手), traditional characters (紅方), mixed half- and full-width
    // blanks after the colon, an ASCII colon, and words carrying an "(Email:)" suffix.
    const Case cases[] = {
        {QStringLiteral("红方：甲"), &TXQDataHeader::red, QStringLiteral("甲")},
        {QStringLiteral("红方棋手：乙"), &TXQDataHeader::red, QStringLiteral("乙")},
        {QStringLiteral("红方用时：30分"), &TXQDataHeader::redtime, QStringLiteral("30分")},
        {QStringLiteral("紅方： 　丙"), &TXQDataHeader::red, QStringLiteral("丙")},
        {QStringLiteral("黑方用时:5分"), &TXQDataHeader::blacktime, QStringLiteral("5分")},
        {QStringLiteral("赛事类型：个人赛"), &TXQDataHeader::contesttype, QStringLiteral("个人赛")},
        {QStringLiteral("比赛名称：全国赛"), &TXQDataHeader::contest, QStringLiteral("全国赛")},
        {QStringLiteral("棋局标题：第一局"), &TXQDataHeader::name, QStringLiteral("第一局")},
        {QStringLiteral("评论(Email:)：张三"), &TXQDataHeader::commentator, QStringLiteral("张三")},
        {QStringLiteral("作者(EMAIL:)：李四"), &TXQDataHeader::creator, QStringLiteral("李四")},
        {QStringLiteral("分类：中炮"), &TXQDataHeader::url, QStringLiteral("中炮")},
        {QStringLiteral("结束方式：认输"), &TXQDataHeader::resulttype, QStringLiteral("认输")},
        {QStringLiteral("臺次：3"), &TXQDataHeader::table, QStringLiteral("3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        auto record = freshRecord();
        // This field is set before each import and must come out empty. An import that succeeds
        // starts from a fresh header instead of merging into the old one.
        record->header.commentatorurl = QStringLiteral("a@b");
        ASSERT_TRUE(importer.Import(c.line + QStringLiteral("\r\n1. 炮二平五"), *record));
        // Each field is reached through a pointer to member, so one loop checks a different header
        // field per case.
        EXPECT_EQ(record->header.*c.field, c.value);
        EXPECT_TRUE(record->header.commentatorurl.isEmpty());
        // The line is dropped: it is no comment.
        EXPECT_TRUE(record->rootmovenode().comment.isEmpty());
    }
    // A longer word never sets the field of the word it begins with.
    const TImportOutcome r = import(QStringLiteral("红方：甲\r\n红方用时：30分\r\n赛事类型：个人赛\r\n1. 炮二平五"));
    EXPECT_EQ(r.record->header.red, QStringLiteral("甲"));
    EXPECT_EQ(r.record->header.redtime, QStringLiteral("30分"));
    // 赛事类型 must not fill contest, the field that 比赛名称 sets.
    EXPECT_TRUE(r.record->header.contest.isEmpty());
    EXPECT_EQ(r.record->header.contesttype, QStringLiteral("个人赛"));
}

TEST_F(TextImportTest, ResultLines)
{
    // By the table, a loss for one side counts as the other's win: 红负 gives 2, the same as 黑胜. The
    // 先 in 红先负 does not change the outcome, and 1-0 and 0-1 are read like the words.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("黑胜"), 2}, {QStringLiteral("红先和"), 3}, {QStringLiteral("红胜"), 1},
        {QStringLiteral("紅勝"), 1}, {QStringLiteral("和棋"), 3},   {QStringLiteral("多结果"), 4},
        {QStringLiteral("未知"), 0}, {QStringLiteral("红负"), 2},   {QStringLiteral("黑负"), 1},
        {QStringLiteral("红先负"), 2}, {QStringLiteral("黑先胜"), 2}, {QStringLiteral("红先黑胜"), 2},
        {QStringLiteral("1-0"), 1},  {QStringLiteral("0-1"), 2},
    };
    for (const auto& [words, result] : cases) {
        const TImportOutcome r = import(QStringLiteral("结果：") + words + QStringLiteral("\r\n1. 炮二平五"));
        EXPECT_EQ(r.record->header.recordresult, result) << words.toStdString();
    }
}

TEST_F(TextImportTest, AFenLineStartsTheRecordFromItsPosition)
{
    const QString fen = QStringLiteral("3k5/9/9/9/9/9/9/9/4A4/4K4 w - - 0 1");
    // An open record with moves, standing after its first move.
    auto record = freshRecord();
    // The record already holds a move and stands after it, so the FEN must replace the open game,
    // not extend it.
    ASSERT_TRUE(record->movestring(QStringLiteral("炮二平五"), QString(), false));
    // The import targets this record itself, not one from importInto, so the outcome is built by
    // hand with no record of its own.
    const TImportOutcome r{importer.Import(QStringLiteral("FEN：") + fen + QStringLiteral("\r\n1. 帅五平四 将４平５"), *record),
                           importer.LastError(), nullptr};
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    TBoard board = EmptyBoard;
    TPieceColor side = pcNone;
    int noCapture = 0, number = 0;
    // The expected board comes from the same position reader, and its w gives red to move.
    ASSERT_TRUE(FENToPosition(fen, board, side, noCapture, number));
    EXPECT_EQ(record->header.board, board);
    EXPECT_EQ(record->header.color, pcRed);
    // The moves of the other position are gone; the new ones start the record.
    EXPECT_EQ(mainLineNames(record->rootmovenode()), (QStringList{"帅五平四", "将４平５"}));
}

TEST_F(TextImportTest, AFenLineTheMarkDoesNotSeeStillStartsTheRecord)
{
    // The position reader takes an empty rank for an empty row; the mark,
    // which wants ten ranks of pieces and digits, does not see it. The
    // moves must still start from that position, not continue the open
    // record on another board.
    const QString fen = QStringLiteral("rnbakabnr/9//p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
    auto record = freshRecord();
    ASSERT_TRUE(record->movestring(QStringLiteral("兵七进一"), QString(), false));
    ASSERT_TRUE(record->movestring(QStringLiteral("卒７进１"), QString(), false));
    ASSERT_TRUE(importer.Import(QStringLiteral("FEN：") + fen + QStringLiteral("\r\n1. 炮二平五 马８进７"), *record))
        << importer.LastError().toStdString();
    TBoard board = EmptyBoard;
    TPieceColor side = pcNone;
    int noCapture = 0, number = 0;
    ASSERT_TRUE(FENToPosition(fen, board, side, noCapture, number));
    EXPECT_EQ(record->header.board, board);
    EXPECT_EQ(mainLineNames(record->rootmovenode()), (QStringList{"炮二平五", "马８进７"}));
    const int nodes = record->NodeCount();
    // ValidateTree must find nothing to remove, so the tree holds no nodes left over from the old
    // position.
    EXPECT_TRUE(record->ValidateTree());
    EXPECT_EQ(record->NodeCount(), nodes);
}

TEST_F(TextImportTest, WithoutAFenTheMovesContinueAtTheCurrentPosition)
{
    auto record = freshRecord();
    record->header.red = QStringLiteral("甲");
    ASSERT_TRUE(record->movestring(QStringLiteral("炮二平五"), QString(), false));
    ASSERT_TRUE(record->movestring(QStringLiteral("马８进７"), QString(), false));
    // First then Next puts the record at ply 1, after 炮二平五.
    record->First();
    record->Next();
    // At ply 1 a line of Black's other answer: a variation.
    ASSERT_TRUE(importer.Import(QStringLiteral("1. …… 炮８平５ 2. 马二进三"), *record));
    EXPECT_EQ(record->header.red, QStringLiteral("甲"));
    const TMoveNode& first = *record->rootmovenode().child.front();
    ASSERT_EQ(first.child.size(), 2u);
    EXPECT_EQ(GetNodeName(*first.child[1]), QStringLiteral("炮８平５"));
    // 炮二平五, 炮８平５, 马二进三 make three plies, and no() reports 3.
    EXPECT_EQ(record->no(), 3);
}

TEST_F(TextImportTest, AMoveThatDoesNotFitEndsTheImportKeepingTheRest)
{
    // The third move, 车一平二, would take the rook onto its own knight.
    const QString text = QStringLiteral("1. 炮二平五 马８进７\r\n2. 车一平二 车９平８\r\n3. 马二进三");
    const TImportOutcome r = import(text);
    EXPECT_FALSE(r.ok);
    // The error counts plies, not move numbers: 车一平二 stands under "2." but is the third ply.
    EXPECT_EQ(r.error, QStringLiteral("第3步“车一平二”不符合棋局，导入到此为止；其后的文字已加入注解。"));
    EXPECT_EQ(mainLineNames(r.record->rootmovenode()), (QStringList{"炮二平五", "马８进７"}));
    // The unread text, from the blank before the failed move to the end, is appended to the
    // comment of the last node that was played, here 马８进７.
    EXPECT_EQ(comments(*r.record).last(), QStringLiteral(" 车一平二 车９平８\r\n3. 马二进三"));
}

TEST_F(TextImportTest, TheFilterSettingAllowsMoreCharactersBeforeAMove)
{
    const QString text = QStringLiteral("★炮二平五\r\n☆马８进７");
    // Without the filter, a ★ before a move name keeps it from being taken as a move, so the text
    // holds no move and is refused.
    EXPECT_FALSE(import(text).ok);
    importer.Filter = QStringLiteral("★☆");
    const TImportOutcome r = import(text);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(mainLineNames(r.record->rootmovenode()), (QStringList{"炮二平五", "马８进７"}));
}

// Per the cases: numbering alone cleans to nothing; blank lines and trailing blanks are cut, but a
// leading blank before text on the same line stays; tabs and control characters go. A dashed line
// is dropped together with what follows only when a generator line comes after it. Before other
// text it stays.
TEST(ImportCommentTest, Cleaning)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(" 12. "), QString()},
        {QStringLiteral("3、　\r\n"), QString()},
        {QStringLiteral("  \r\n好棋 \r\n"), QStringLiteral("好棋")},
        {QStringLiteral(" 好棋"), QStringLiteral(" 好棋")},
        {QStringLiteral("\t\x01好棋"), QStringLiteral("好棋")},
        {QStringLiteral("好棋\r\n----------\r\n内容由Dorvanta生成"), QStringLiteral("好棋")},
        {QStringLiteral("甲\r\n-------\r\n乙"), QStringLiteral("甲\r\n-------\r\n乙")},
    };
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(CleanImportComment(text), cleaned) << text.toStdString();
}

TEST_F(TextImportTest, ATextOfSeveralGamesIsCutAtEachGame)
{
    struct Case {
        const char* what;
        QString text;
        QStringList firstLines; // of each game
    };
    const Case cases[] = {
        {"headers open each game",
         QStringLiteral("标题：一\r\n1. 炮二平五 马８进７\r\n结果：红胜\r\n\r\n标题：二\r\n红方：乙\r\n1. 马二进三"),
         {"标题：一", "标题：二"}},
        {"numbering starts again after a blank line",
         QStringLiteral("第一局\r\n1. 炮二平五 马８进７\r\n2. 马二进三\r\n\r\n第二局\r\n1. 相三进五"),
         {"第一局", "第二局"}},
        {"unnumbered games with headers", QStringLiteral("红方：甲\r\n炮二平五\r\n马８进７\r\n红方：乙\r\n相三进五"),
         {"红方：甲", "红方：乙"}},
        // A comment line that begins with a header word does not end a
        // numbered game.
        {"one game with a comment line", QStringLiteral("1. 炮二平五 马８进７\r\n红方：好棋\r\n2. 马二进三"),
         {"1. 炮二平五 马８进７"}},
        {"one game", QStringLiteral("红方：甲\r\n1. 炮二平五 马８进７\r\n2. 马二进三\r\n结果：红胜"), {"红方：甲"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList firstLines;
        // Each span is a start and a length in the text, and only its first CRLF-separated line is
        // compared.
        for (const TGameSpan& game : importer.SplitGames(c.text))
            firstLines << c.text.mid(game.start, game.length).section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_EQ(firstLines, c.firstLines);
    }
    // Each game reads as the game alone would.
    const QString two = QStringLiteral("标题：一\r\n1. 炮二平五 马８进７\r\n\r\n标题：二\r\n1. 相三进五 炮８平５");
    const std::vector<TGameSpan> games = importer.SplitGames(two);
    ASSERT_EQ(games.size(), 2u);
    // Imported alone, the second span yields its own title and moves, with nothing from the first
    // game.
    const TImportOutcome second = import(two.mid(games[1].start, games[1].length));
    EXPECT_EQ(second.record->header.name, QStringLiteral("二"));
    EXPECT_EQ(mainLineNames(second.record->rootmovenode()), (QStringList{"相三进五", "炮８平５"}));
}

} // namespace
