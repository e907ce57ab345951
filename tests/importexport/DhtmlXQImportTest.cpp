// DhtmlXQ text read into a record: the 15 real pages of a master database
// (the same games as the WXF collection), and the format's cases one by
// one: positions, names, results, comments, variations.

#include "ImportTestSupport.h"

#include "importexport/XQDongPingImport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Wraps the tags in a [DhtmlXQ] block inside HTML, the way a page carries it.
QString page(const QString& body) { return QStringLiteral("<div>[DhtmlXQ]") + body + QStringLiteral("[/DhtmlXQ]</div>"); }

QString tag(const QString& name, const QString& value)
{
    // %1 appears twice, so the name goes into both the opening and the closing tag.
    return QStringLiteral("[DhtmlXQ_%1]%2[/DhtmlXQ_%1]").arg(name, value);
}

// A tag's value as the page writes it.
QString DhtmlXQTagOf(const QString& text, const char* name)
{
    // Returns the raw text between the first opening and the first closing tag of that name,
    // entities not decoded; the tag must be present in the text.
    const QString open = QStringLiteral("[DhtmlXQ_%1]").arg(QLatin1String(name));
    const qsizetype start = text.indexOf(open) + open.size();
    return text.mid(start, text.indexOf(QStringLiteral("[/DhtmlXQ_%1]").arg(QLatin1String(name))) - start);
}

class DhtmlXQImportTest : public ::testing::Test {
protected:
    void SetUp() override { installConversions(); }

    // Runs importInto with the fixture's importer and returns the outcome, holding the record or
    // the error text.
    TImportOutcome import(const QString& text) { return importInto(importer, text); }

    TXQDongPingImport importer;
};

TEST_F(DhtmlXQImportTest, TheRealPagesReadWithEveryMove)
{
    // The PGN file holds the same games and serves as the reference for each page's main line.
    const std::vector<TReadGame> games = readPgnGames(dataPath(QStringLiteral("pgn/wxf15-chinese.pgn")));
    const QDir folder(dataPath(QStringLiteral("dhtmlxq")));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_EQ(pages.size(), 15);
    int moves = 0;
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString text = readText(folder.filePath(name));
        // Each page holds exactly one [DhtmlXQ] block.
        ASSERT_EQ(importer.SplitGames(text).size(), 1u);
        const TImportOutcome r = import(text);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const TXQDataHeader& h = r.record->header;
        // Romanised names of two words stay whole; the team is the page's.
        EXPECT_EQ(h.red, DhtmlXQTagOf(text, "red"));
        EXPECT_EQ(h.redteam, DhtmlXQTagOf(text, "redteam"));
        EXPECT_EQ(h.black, DhtmlXQTagOf(text, "black"));
        EXPECT_EQ(h.blackteam, DhtmlXQTagOf(text, "blackteam"));
        EXPECT_EQ(h.name, DhtmlXQTagOf(text, "title"));
        EXPECT_EQ(h.contest, DhtmlXQTagOf(text, "event"));
        // The pages write Red's win, loss and draw as W, L and D; the title
        // says the same: "red (W) black".
        const QString token = DhtmlXQTagOf(text, "result");
        // W, L and any other token map to 1, 2 and 3, the recordresult codes for a red win, a
        // black win and a draw.
        EXPECT_EQ(h.recordresult, token == u"W" ? 1 : token == u"L" ? 2 : 3);
        EXPECT_TRUE(h.name.contains(QStringLiteral(" (") + token + QStringLiteral(") ")));
        EXPECT_EQ(h.board, InitialBoard);
        // Every page here starts from the standard position, so the type is 1.
        EXPECT_EQ(h.recordtype, 1);

        // A page is paired with its PGN game by both player names and by its event starting with
        // the first ten characters of the PGN game's name.
        const auto game = std::find_if(games.begin(), games.end(), [&](const TReadGame& g) {
            return g.header.red == h.red && g.header.black == h.black && h.contest.startsWith(g.header.name.left(10));
        });
        ASSERT_NE(game, games.end());
        const QStringList read = mainLineIccs(r.record->rootmovenode());
        EXPECT_EQ(read, game->iccs);
        // Each move takes four characters in movelist, so a count of length / 4 shows that no move
        // was skipped.
        EXPECT_EQ(read.size(), DhtmlXQTagOf(text, "movelist").size() / 4) << "every move of the page is read";
        moves += int(read.size());
    }
    // The total of main-line moves over the 15 pages.
    EXPECT_EQ(moves, 1378);
}

TEST_F(DhtmlXQImportTest, StartingPositions)
{
    // 63 digits: no position; the standard start, and only a move list
    // makes the import succeed.
    const QString short63 = QString(63, u'9');
    TImportOutcome r = import(page(tag(QStringLiteral("binit"), short63) + tag(QStringLiteral("movelist"), QStringLiteral("7747"))));
    ASSERT_TRUE(r.ok);
    // The 63-digit binit is set aside and the standard start is used, with recordtype 1.
    EXPECT_EQ(r.record->header.board, InitialBoard);
    EXPECT_EQ(r.record->header.recordtype, 1);
    EXPECT_EQ(mainLineIccs(r.record->rootmovenode()), QStringList{QStringLiteral("H2-E2")});

    // With no moves either, nothing is left to import and the import fails with this message.
    r = import(page(tag(QStringLiteral("binit"), short63)));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("东萍UBB格式的棋谱中既没有局面也没有棋步。"));

    // Every pair "99" but the two kings (slots 5 and 21): an endgame.
    QString kings(64, u'9');
    kings.replace(8, 2, QStringLiteral("49"));  // red king on (4, 9)
    kings.replace(40, 2, QStringLiteral("30")); // black king on (3, 0)
    r = import(page(tag(QStringLiteral("binit"), kings) + tag(QStringLiteral("movelist"), QStringLiteral("3040"))));
    ASSERT_TRUE(r.ok);
    // The expected board holds only the two kings, at the coordinates their pairs gave.
    TBoard board = EmptyBoard;
    board.at(4, 9) = TPiece{pkKing, pcRed};
    board.at(3, 0) = TPiece{pkKing, pcBlack};
    EXPECT_EQ(r.record->header.board, board);
    // A position other than the standard start gives recordtype 3.
    EXPECT_EQ(r.record->header.recordtype, 3);
    // Black moves first: the first move's piece says so.
    EXPECT_EQ(r.record->header.color, pcBlack);
    EXPECT_EQ(mainLineIccs(r.record->rootmovenode()), QStringList{QStringLiteral("D9-E9")});
}

TEST_F(DhtmlXQImportTest, PlayersAndTeams)
{
    struct Case {
        QString value;
        QString team; // the page's team tag
        QString player, teamRead;
    };
    // With no team tag, a word before the name, or a bracketed part after it in ASCII or
    // full-width brackets, is split off as the team, brackets kept; Romanised names of two or
    // three words stay whole, and a given team tag is kept as it stands.
    const Case cases[] = {
        {QStringLiteral("上海 张三"), QString(), QStringLiteral("张三"), QStringLiteral("上海")},
        {QStringLiteral("张三 (上海)"), QString(), QStringLiteral("张三"), QStringLiteral("(上海)")},
        {QStringLiteral("张三 （上海）"), QString(), QStringLiteral("张三"), QStringLiteral("（上海）")},
        {QStringLiteral("ZHAO GuoRong"), QString(), QStringLiteral("ZHAO GuoRong"), QString()},
        {QStringLiteral("Lv Qin"), QStringLiteral("China-Guangdong"), QStringLiteral("Lv Qin"), QStringLiteral("China-Guangdong")},
        {QStringLiteral("胡荣华"), QStringLiteral("上海"), QStringLiteral("胡荣华"), QStringLiteral("上海")},
        {QStringLiteral("CHIU Yu Kuen"), QString(), QStringLiteral("CHIU Yu Kuen"), QString()},
    };
    // The same value goes to both sides, so Red and Black must be read the same way.
    for (const Case& c : cases) {
        const TImportOutcome r = import(page(tag(QStringLiteral("red"), c.value) + tag(QStringLiteral("redteam"), c.team) +
                                             tag(QStringLiteral("black"), c.value) + tag(QStringLiteral("blackteam"), c.team) +
                                             tag(QStringLiteral("movelist"), QStringLiteral("7747"))));
        // Player and team are checked for both sides; an empty expected team means none is read.
        EXPECT_EQ(r.record->header.red, c.player) << c.value.toStdString();
        EXPECT_EQ(r.record->header.redteam, c.teamRead) << c.value.toStdString();
        EXPECT_EQ(r.record->header.black, c.player) << c.value.toStdString();
        EXPECT_EQ(r.record->header.blackteam, c.teamRead) << c.value.toStdString();
    }
}

TEST_F(DhtmlXQImportTest, Results)
{
    // Results are read from either side's view (红负 is 2, 黑负 is 1), in simplified or traditional
    // characters, or as W, L and D; 多结果 gives 4, and empty or unknown text gives 0.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("红胜"), 1}, {QStringLiteral("黑胜"), 2}, {QStringLiteral("和棋"), 3}, {QString(), 0},
        {QStringLiteral("紅勝"), 1}, {QStringLiteral("红负"), 2}, {QStringLiteral("黑负"), 1}, {QStringLiteral("红先负"), 2},
        {QStringLiteral("W"), 1},   {QStringLiteral("L"), 2},    {QStringLiteral("D"), 3},    {QStringLiteral("多结果"), 4},
        {QStringLiteral("未知"), 0},
    };
    for (const auto& [value, result] : cases) {
        const TImportOutcome r =
            import(page(tag(QStringLiteral("result"), value) + tag(QStringLiteral("movelist"), QStringLiteral("7747"))));
        EXPECT_EQ(r.record->header.recordresult, result) << value.toStdString();
    }
}

TEST_F(DhtmlXQImportTest, HeaderTagsAndTheirText)
{
    // Entities are decoded in header text, &nbsp; to a space and &#91; and &#93; to brackets, and
    // several tags fill fields of other names: place to site, remark to commentator, author to
    // creator, endtype to resulttype, gametype to recordkind, adddate to datecreated.
    const TImportOutcome r = import(page(
        tag(QStringLiteral("title"), QStringLiteral("A&nbsp;&lt;b&gt;&amp;&#91;x&#93;")) + tag(QStringLiteral("event"), QStringLiteral("赛")) +
        tag(QStringLiteral("date"), QStringLiteral("1997")) + tag(QStringLiteral("place"), QStringLiteral("北京")) +
        tag(QStringLiteral("round"), QStringLiteral("3")) + tag(QStringLiteral("table"), QStringLiteral("1")) +
        tag(QStringLiteral("remark"), QStringLiteral("评")) + tag(QStringLiteral("author"), QStringLiteral("录")) +
        tag(QStringLiteral("timerule"), QStringLiteral("60分")) + tag(QStringLiteral("endtype"), QStringLiteral("认输")) +
        tag(QStringLiteral("gametype"), QStringLiteral("快棋")) + tag(QStringLiteral("adddate"), QStringLiteral("2001-01-01 00:00:00")) +
        tag(QStringLiteral("movelist"), QStringLiteral("7747"))));
    const TXQDataHeader& h = r.record->header;
    EXPECT_EQ(h.name, QStringLiteral("A <b>&[x]"));
    EXPECT_EQ(h.contest, QStringLiteral("赛"));
    EXPECT_EQ(h.date, QStringLiteral("1997"));
    EXPECT_EQ(h.site, QStringLiteral("北京"));
    EXPECT_EQ(h.round, QStringLiteral("3"));
    EXPECT_EQ(h.table, QStringLiteral("1"));
    EXPECT_EQ(h.commentator, QStringLiteral("评"));
    EXPECT_EQ(h.creator, QStringLiteral("录"));
    EXPECT_EQ(h.timerule, QStringLiteral("60分"));
    EXPECT_EQ(h.resulttype, QStringLiteral("认输"));
    EXPECT_EQ(h.recordkind, QStringLiteral("快棋"));
    EXPECT_EQ(h.datecreated, QStringLiteral("2001-01-01 00:00:00"));
    EXPECT_FALSE(h.datemodified.isEmpty()) << "an empty edit date is now";
}

TEST_F(DhtmlXQImportTest, MovesCommentsAndVariations)
{
    // The main line 炮二平五 马８进７ 马二进三; at move 3 the variation 1
    // (兵七进一 车９平８ 马八进七), and at its second move the variation 2
    // (卒７进１); comments on the start, on moves of each line.
    const QString text = page(tag(QStringLiteral("movelist"), QStringLiteral("774770627967")) +
                              tag(QStringLiteral("move_0_3_1"), QStringLiteral("262580701927")) +
                              tag(QStringLiteral("move_1_4_2"), QStringLiteral("6364")) +
                              tag(QStringLiteral("comment0"), QStringLiteral("开局")) +
                              tag(QStringLiteral("comment2"), QStringLiteral("a||b")) +
                              tag(QStringLiteral("comment1_3"), QStringLiteral("变着&lt;一&gt;")) +
                              tag(QStringLiteral("comment2_4"), QStringLiteral("再变||||棋谱由Dorvanta生成。")));
    const TImportOutcome r = import(text);
    ASSERT_TRUE(r.ok);
    // Each entry is ply, move and comment; || becomes \r\n, and a comment's |||| together with the
    // generator's note after it is dropped.
    EXPECT_EQ(treeOutline(r.record->rootmovenode()),
              (QStringList{"0  开局", "1 H2-E2 ", "2 H9-G7 a\r\nb", "3 H0-G2 ", "3 C3-C4 变着<一>", "4 I9-H9 ",
                           "5 B0-C2 ", "4 G6-G5 再变"}));
    // Import leaves the record at the start, ply 0.
    EXPECT_EQ(r.record->no(), 0);
}

TEST_F(DhtmlXQImportTest, WhatDoesNotFitIsLeftOut)
{
    struct Case {
        const char* what;
        QString body;
        QStringList outline;
    };
    // Each case must still import, with what does not fit left out and the rest of the moves kept.
    const Case cases[] = {
        // 1013 is no move of the start: skipped, the next is tried from the
        // same position.
        {"a refused move", tag(QStringLiteral("movelist"), QStringLiteral("774710137062")),
         {"0  ", "1 H2-E2 ", "2 H9-G7 "}},
        {"moves of twelve characters", tag(QStringLiteral("movelist"), QStringLiteral("7747abcdefgh7062ABCDEFGH79")),
         {"0  ", "1 H2-E2 ", "2 H9-G7 "}},
        {"a key that does not read", tag(QStringLiteral("movelist"), QStringLiteral("7747")) + tag(QStringLiteral("move_0_x_1"), QStringLiteral("7062")),
         {"0  ", "1 H2-E2 "}},
        // Variation 2 names the missing variation 5 as its parent: it and
        // the variations after it are dropped.
        {"a variation without its parent",
         tag(QStringLiteral("movelist"), QStringLiteral("7747")) + tag(QStringLiteral("move_0_1_1"), QStringLiteral("1927")) +
             tag(QStringLiteral("move_5_2_2"), QStringLiteral("7062")) + tag(QStringLiteral("move_0_1_3"), QStringLiteral("7062")),
         {"0  ", "1 H2-E2 ", "1 B0-C2 "}},
        {"an older page's parameter", QStringLiteral("<param name=\" DhtmlXQ_movelist\" value=\"77477062\">"),
         {"0  ", "1 H2-E2 ", "2 H9-G7 "}},
    };
    for (const Case& c : cases) {
        // Each case is imported as a page of its own.
        const TImportOutcome r = import(page(c.body));
        EXPECT_TRUE(r.ok) << c.what;
        EXPECT_EQ(treeOutline(r.record->rootmovenode()), c.outline) << c.what;
    }
}

TEST_F(DhtmlXQImportTest, TextWithoutTheFormatChangesNothing)
{
    auto record = freshRecord();
    ASSERT_TRUE(record->movestring(QStringLiteral("炮二平五"), QStringLiteral("注"), false));
    // Tag names are matched case-sensitively, so lowercase tags are not the format: Import returns
    // false and the record already in place keeps its move and comment.
    EXPECT_FALSE(importer.Import(QStringLiteral("[dhtmlxq_movelist]7747[/dhtmlxq_movelist]"), *record));
    EXPECT_EQ(importer.LastError(), QStringLiteral("文本中没有东萍UBB格式（DhtmlXQ）的棋谱。"));
    EXPECT_EQ(treeOutline(record->rootmovenode()), (QStringList{"0  ", "1 H2-E2 注"}));
}

TEST_F(DhtmlXQImportTest, APageOfSeveralGames)
{
    const QString text = QStringLiteral("<p>") + page(tag(QStringLiteral("title"), QStringLiteral("一")) + tag(QStringLiteral("movelist"), QStringLiteral("7747"))) +
                         QStringLiteral("<p>") + page(tag(QStringLiteral("title"), QStringLiteral("二")) + tag(QStringLiteral("movelist"), QStringLiteral("1927")));
    // SplitGames gives the start and length of each block in the page, and each span imports on
    // its own with its own title and moves.
    const std::vector<TGameSpan> games = importer.SplitGames(text);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(import(text.mid(games[0].start, games[0].length)).record->header.name, QStringLiteral("一"));
    const TImportOutcome second = import(text.mid(games[1].start, games[1].length));
    EXPECT_EQ(second.record->header.name, QStringLiteral("二"));
    EXPECT_EQ(mainLineIccs(second.record->rootmovenode()), QStringList{QStringLiteral("B0-C2")});
}

} // namespace
