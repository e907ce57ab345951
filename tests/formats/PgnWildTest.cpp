// PGN as it is found on the web: variations in parentheses, several games in
// one file with results and comments between them, move numbers of every
// form, and text built to break a reader.

#include "FormatTestSupport.h"
#include "LoadedRecordSupport.h"

#include "formats/GameTexts.h"
#include "formats/XQDVRFile.h"
#include "formats/XQPGNFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Every node in pre-order as "ply name comment".
QStringList namedOutline(const TMoveNode& root)
{
    // Lines follow ForEachNode's order, which the expected outlines show as pre-order: a node's
    // first-child chain comes before its other children, so in "1. 炮二平五 (1. 兵七进一) 马８进７ 2. 马二进三"
    // the alternative "1 兵七进一" is listed after "3 马二进三".
    QStringList lines;
    ForEachNode(root, [&](const TMoveNode& n) {
        // Nodes whose no is zero or less get no line; trimmed() drops the trailing space left by
        // an empty comment, so "1 炮二平五 " is compared as "1 炮二平五".
        if (n.no > 0)
            lines << QStringLiteral("%1 %2 %3").arg(n.no).arg(GetNodeName(n), n.comment).trimmed();
    });
    return lines;
}

// Reads with a fresh TXQPGNFile straight into the record's header and root node, then calls
// ValidateTree whatever the result was, so tests that expect xrFormatError still count the nodes
// of a validated tree.
TXQFileResult readText(const QString& text, TMoveManage& record)
{
    TXQPGNFile format;
    const TXQFileResult result = format.LoadFromText(text, record.header, record.rootmovenode());
    record.ValidateTree();
    return result;
}

TEST(PgnVariations, ReadAsAlternativesToTheMoveTheyFollow)
{
    struct TCase {
        const char* what;
        QString text;
        QStringList outline;
    };
    // Move names in the outlines are the Chinese notation even when the input uses coordinates, as
    // h2e2 listed as 炮二平五 shows. Where a variation repeats the main line's move, that node is
    // shared: the comment 同 lands on the main line's 马８进７, and the variation's 兵七进一 becomes its
    // second child, at ply 3 after 马二进三.
    const TCase cases[] = {
        {"one variation", QStringLiteral("1. 炮二平五 (1. 兵七进一) 马８进７ 2. 马二进三"),
         {"1 炮二平五", "2 马８进７", "3 马二进三", "1 兵七进一"}},
        {"nested, with comments, for both sides",
         QStringLiteral("1. 炮二平五 {中炮} (1. 兵七进一 {仙人指路} 1... 卒７进１ (1... 炮８平５ {还架中炮}) "
                        "2. 马八进七) 1... 马８进７ (1... 炮８平５) 2. 马二进三"),
         {"1 炮二平五 中炮", "2 马８进７", "3 马二进三", "2 炮８平５", "1 兵七进一 仙人指路", "2 卒７进１",
          "3 马八进七", "2 炮８平５ 还架中炮"}},
        {"coordinates", QStringLiteral("1. h2e2 (1. c3c4 g6g5 (1... h9g7)) h9g7 2. h0g2"),
         {"1 炮二平五", "2 马８进７", "3 马二进三", "1 兵七进一", "2 卒７进１", "2 马８进７"}},
        {"a variation beginning with a move already there goes on from it; the main line stays first",
         QStringLiteral("1. 炮二平五 马８进７ (1... 马８进７ {同} 2. 兵七进一) 2. 马二进三"),
         {"1 炮二平五", "2 马８进７ 同", "3 马二进三", "3 兵七进一"}},
        {"a variation before the main line's move",
         QStringLiteral("(1. 兵七进一) 1. 炮二平五"), {"1 炮二平五", "1 兵七进一"}},
        {"a comment before a variation's first move goes with that move",
         QStringLiteral("1. 炮二平五 ({先挺兵} 1. 兵七进一) 马８进７"), {"1 炮二平五", "2 马８进７", "1 兵七进一 先挺兵"}},
        {"a variation stops at a move that does not fit; the main line goes on",
         QStringLiteral("1. 炮二平五 (1. 炮二进八 马８进７) 马８进７"), {"1 炮二平五", "2 马８进７"}},
        {"after the main line stops, its variations are dropped too",
         QStringLiteral("1. 炮二平五 马８进７ 2. 炮五进九 (2. 马二进三) 马２进３"), {"1 炮二平五", "2 马８进７"}},
        {"parentheses that do not pair", QStringLiteral("1. 炮二平五 ) 马８进７ ( {c}"),
         {"1 炮二平五", "2 马８进７"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMoveManage record;
        // ASSERT_EQ stops the test at the first text that fails to read; the trace above names
        // that case in the failure message.
        ASSERT_EQ(readText(c.text, record), xrOK);
        EXPECT_EQ(namedOutline(record.rootmovenode()), c.outline);
    }
}

// Results, comments after a game's moves and move numbers with one or three
// dots are no moves and do not disturb where games begin; each game reads
// in its own notation.
TEST(PgnCollections, GamesOfAFileWithResultsAndCommentsBetweenThem)
{
    // Lines end in CRLF. Game one's closing comment spans two lines, the second starting with a
    // tag-like "["; game three has a tag and a "*" after its result on the same line; game two
    // writes "2.马八进七" with no space after the dot. None of these may start a game, so exactly four
    // are expected.
    const QString text = QStringLiteral(
        "[Event \"一\"]\r\n[Result \"1-0\"]\r\n"
        "1. 炮二平五 马８进７ 2. 马二进三 1-0\r\n{红胜\r\n[这不是新的一局]}\r\n\r\n"
        "[Event \"二\"]\r\n[Result \"0-1\"]\r\n"
        "1. 兵七进一 1... 卒７进１ 2.马八进七 0-1\r\n"
        "[Event \"三\"]\r\n1. h2e2 h9g7 2. h0g2 1/2-1/2 [Event \"not a new game\"] *\r\n"
        "[Event \"四\"]\r\n[Game \"Chinese Chess\"]\r\n1. A0-A5\r\n");
    struct TGame {
        const char* event;
        int result;
        QStringList moves;
        QString lastComment;
    };
    // result is the number expected in recordresult: 1 for "1-0", 2 for "0-1", and 0 both for game
    // three's draw and for game four, which gives no result.
    const TGame games[] = {
        {"一", 1, {"H2-E2", "H9-G7", "H0-G2"}, QStringLiteral("红胜\r\n[这不是新的一局]")},
        {"二", 2, {"C3-C4", "G6-G5", "B0-C2"}, {}},
        {"三", 0, {"H2-E2", "H9-G7", "H0-G2"}, {}},
        {"四", 0, {}, {}}, // tagged as xiangqi: read without moves
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("games.pgn"));
    ASSERT_TRUE(writeBytes(path, text.toUtf8()));
    TXQPGNFile format;
    ASSERT_EQ(format.GameCount(path), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TMoveManage record;
        ASSERT_EQ(format.LoadGameFromFile(path, i, record.header, record.rootmovenode()), xrOK);
        record.ValidateTree();
        EXPECT_EQ(record.header.name, QString::fromUtf8(games[i].event));
        EXPECT_EQ(record.header.recordresult, games[i].result);
        EXPECT_EQ(mainLineIccs(record.rootmovenode()), games[i].moves);
        // For game four the move list is empty, so this looks up number 0 and requires a node
        // there whose comment is empty.
        const TMoveNode* last = FindNodeByNo(record.rootmovenode(), int(games[i].moves.size()));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->comment, games[i].lastComment);
    }
}

TEST(PgnCollections, WhereGamesBegin)
{
    struct TCase {
        const char* what;
        QString text;
        QStringList games; // each game's text, trimmed
    };
    // The cases pin where a tag line opens a new game: after moves, or after a comment that
    // follows tags, but not before any tags, inside a comment, in the middle of a line, or inside
    // a quoted tag value spanning lines. Empty and blank texts give no spans at all.
    const TCase cases[] = {
        {"empty", QString(), {}},
        {"blanks", QStringLiteral(" \r\n\t\r\n"), {}},
        {"tags only", QStringLiteral("[A \"1\"]\n[B \"2\"]\n"), {"[A \"1\"]\n[B \"2\"]"}},
        {"two games", QStringLiteral("[A \"1\"]\n1. x\n  [A \"2\"]\n1. y"), {"[A \"1\"]\n1. x", "[A \"2\"]\n1. y"}},
        {"a comment before the tags is no move text", QStringLiteral("{intro}\n[A \"1\"]\n1. x"),
         {"{intro}\n[A \"1\"]\n1. x"}},
        {"positions with a comment and no moves",
         QStringLiteral("[FEN \"a\"]\n{one}\n[FEN \"b\"]\n{two}\n"), {"[FEN \"a\"]\n{one}", "[FEN \"b\"]\n{two}"}},
        {"a tag line inside a comment", QStringLiteral("[A \"1\"]\n1. x {c\n[A \"2\"]}\n1... y"),
         {"[A \"1\"]\n1. x {c\n[A \"2\"]}\n1... y"}},
        {"a section inside a line", QStringLiteral("[A \"1\"]\n1. x [%clk 1] y\n[A \"2\"]"),
         {"[A \"1\"]\n1. x [%clk 1] y", "[A \"2\"]"}},
        {"a first game without tags", QStringLiteral("1. x\n[A \"2\"]\n1. y"), {"1. x", "[A \"2\"]\n1. y"}},
        {"a value with a bracket", QStringLiteral("[A \"a]\nb\"]\n1. x"), {"[A \"a]\nb\"]\n1. x"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList games;
        // SplitGameTexts gives start and length spans into the text; each span is cut out and
        // trimmed, so blank lines between games may fall into either span without changing the
        // result.
        for (const TGameSpan& span : SplitGameTexts(c.text))
            games << c.text.mid(span.start, span.length).trimmed();
        EXPECT_EQ(games, c.games);
    }
}

// Text made to break a reader: deep nesting, and brackets, braces and tags
// that never close. Each reads sanely (and in time linear in its length).
TEST(PgnReading, HostileTextsReadSanely)
{
    // Each hostile piece is repeated n times, so the nested case opens 100000 variations.
    const int n = 100000;
    struct TCase {
        const char* what;
        QString text;
        TXQFileResult result;
        int nodes; // the root included
    };
    // The nested case keeps 3 nodes: every level repeats 兵七进一 as an alternative to a 兵七进一 already
    // there, so all n levels share one node beside 炮二平五. Text of parentheses alone yields no move
    // and reads as xrFormatError with only the root.
    const TCase cases[] = {
        {"nested variations", QStringLiteral("1. 炮二平五 ") + QStringLiteral("(1. 兵七进一 ").repeated(n), xrOK, 3},
        {"open parentheses", QStringLiteral("1. 炮二平五 ") + QStringLiteral("(").repeated(n), xrOK, 2},
        {"braces never closed", QStringLiteral("1. 炮二平五 ") + QStringLiteral("{").repeated(n), xrOK, 2},
        {"brackets never closed", QStringLiteral("1. 炮二平五 ") + QStringLiteral("[").repeated(n), xrOK, 2},
        {"tags never closed", QStringLiteral("[Event \"").repeated(n) + QStringLiteral("1. 炮二平五"), xrOK, 2},
        {"a long number", QStringLiteral("1. 炮二平五 ") + QStringLiteral("9").repeated(n), xrOK, 2},
        {"nothing but parentheses", QStringLiteral("()").repeated(n), xrFormatError, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMoveManage record;
        // EXPECT rather than ASSERT, so the node count is checked even when the result differs.
        EXPECT_EQ(readText(c.text, record), c.result);
        EXPECT_EQ(record.NodeCount(), c.nodes);
    }
}

// A file that is not shorter than it must be: a tag and one move.
TEST(PgnFiles, AShortFileReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.pgn"));
    // The bytes end right after the move with no line break, so the move text runs to the end of
    // the file.
    ASSERT_TRUE(writeBytes(path, "[Game \"Chinese Chess\"]\n1. H2-E2"));
    TXQPGNFile format;
    TMoveManage record;
    ASSERT_EQ(loadValidated(format, path, record).result, xrOK);
    EXPECT_EQ(mainLineIccs(record.rootmovenode()), QStringList({"H2-E2"}));
    EXPECT_EQ(format.GameCount(path), 1);
}

// Formats of one record per file hold one game.
TEST(PgnCollections, SingleRecordFormatsHoldOneGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.dvr"));
    FixtureRecord fixture(QStringLiteral("好"));
    TXQDVRFile format;
    ASSERT_EQ(format.SaveToFile(path, fixture.header, *fixture.root), xrOK);
    // A DVR file holds one game: index 0 reads the saved record, and index 1 must not return xrOK.
    EXPECT_EQ(format.GameCount(path), 1);
    TMoveManage record;
    EXPECT_EQ(format.LoadGameFromFile(path, 0, record.header, record.rootmovenode()), xrOK);
    EXPECT_EQ(record.header.name, fixture.header.name);
    EXPECT_NE(format.LoadGameFromFile(path, 1, record.header, record.rootmovenode()), xrOK);
}

} // namespace
