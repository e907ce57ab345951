// Pages that embed a Java board applet: the three ways of writing the
// position and the moves, the header parameters, the comments of binit
// pages, and pages the importer must refuse without touching the record.

#include "ImportTestSupport.h"

#include "importexport/DhtmlXQText.h"
#include "importexport/XQJavaImport.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

QString applet(const QString& params)
{
    // The tag name is upper case here and lower case in the fuzz seeds. A codebase is included,
    // since the refusal cases show that pages without one are refused.
    return QStringLiteral("<html><body>\r\n<APPLET code=\"Xq.class\" codebase=\"/java/\" width=400>\r\n") + params +
           QStringLiteral("</APPLET></body></html>");
}

QString param(const QString& name, const QString& value)
{
    // Each parameter is followed by a CRLF, as a page would have it.
    return QStringLiteral("<param name=\"%1\" value=\"%2\">\r\n").arg(name, value);
}

// The standard start as variant 1 writes it: 90 letters, file by file,
// each file from the top.
QString startLetters()
{
    // Nine files of 10 letters make 90. The refused "89 letters" case is this string cut by one.
    const QString files[] = {QStringLiteral("J..Z..b..j"), QStringLiteral("M.P....p.m"), QStringLiteral("X..Z..b..x"),
                             QStringLiteral("S........s"), QStringLiteral("K..Z..b..k"), QStringLiteral("S........s"),
                             QStringLiteral("X..Z..b..x"), QStringLiteral("M.P....p.m"), QStringLiteral("J..Z..b..j")};
    QString all;
    for (const QString& file : files)
        all += file;
    return all;
}

// The standard start as variant 3 writes it: a lettered square per slot.
QString startLetterFiles()
{
    const QString binit = BinitDigits(InitialBoard);
    QString all;
    for (int slot = 0; slot < 32; ++slot) {
        const int x = binit[2 * slot].digitValue(), y = binit[2 * slot + 1].digitValue();
        // Example: slot digits 7 and 7 give 'A'+7 and 9-7, that is "H2,". Commas separate the
        // squares here; the fuzz seeds use spaces.
        all += QChar(u'A' + x) + QString::number(9 - y) + u',';
    }
    return all;
}

class JavaImportTest : public ::testing::Test {
protected:
    void SetUp() override { installConversions(); }
    // Every import starts from a fresh record with the standard starting position.
    TImportOutcome import(const QString& text) { return importInto(importer, text); }
    TXQJavaImport importer;
};

TEST_F(JavaImportTest, TheThreeWaysOfWritingAGame)
{
    struct Case {
        const char* what;
        QString params;
        QStringList moves;
    };
    // Every case must give the standard board with Red to move. The last case has 13 digits: three
    // four-digit moves and one digit left over, where the second move repeats the first and no
    // longer fits.
    const Case cases[] = {
        {"digits, a move list alone", param(QStringLiteral("movelist"), QStringLiteral("77477062")), {"H2-E2", "H9-G7"}},
        {"digits with a binit", param(QStringLiteral("binit"), BinitDigits(InitialBoard)) + param(QStringLiteral("movelist"), QStringLiteral("77477062")),
         {"H2-E2", "H9-G7"}},
        {"letters, no position", param(QStringLiteral("movelist"), QStringLiteral("87-57 80-72 ")), {"H2-E2", "H9-G7"}},
        {"letters with their board", param(QStringLiteral("beginposition"), startLetters()) + param(QStringLiteral("movelist"), QStringLiteral("87-57 80-72 ")),
         {"H2-E2", "H9-G7"}},
        {"letter files, no position", param(QStringLiteral("movelist"), QStringLiteral("H2-E2 H9-G7 ")), {"H2-E2", "H9-G7"}},
        {"letter files with their board",
         param(QStringLiteral("position"), startLetterFiles()) + param(QStringLiteral("movelist"), QStringLiteral("H2-E2 H9-G7 ")),
         {"H2-E2", "H9-G7"}},
        // A move that does not fit is skipped; a final incomplete one is
        // not read.
        {"a refused move and a cut one", param(QStringLiteral("movelist"), QStringLiteral("7747774770627")),
         {"H2-E2", "H9-G7"}},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.what);
        const TImportOutcome r = import(applet(c.params));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.record->header.board, InitialBoard);
        EXPECT_EQ(r.record->header.color, pcRed);
        EXPECT_EQ(mainLineIccs(r.record->rootmovenode()), c.moves);
    }
}

TEST_F(JavaImportTest, AnEndgameBoard)
{
    // Kings on (4, 9) and (3, 0), a red rook on (0, 5); Black to move.
    QString binit(64, u'9');
    binit.replace(0, 2, QStringLiteral("05"));
    binit.replace(8, 2, QStringLiteral("49"));
    binit.replace(40, 2, QStringLiteral("30"));
    // The first move starts at (3, 0), the black king, so Black is to move.
    const TImportOutcome r = import(applet(param(QStringLiteral("binit"), binit) + param(QStringLiteral("movelist"), QStringLiteral("30310515"))));
    ASSERT_TRUE(r.ok);
    TBoard board = EmptyBoard;
    board.at(0, 5) = TPiece{pkRook, pcRed};
    board.at(4, 9) = TPiece{pkKing, pcRed};
    board.at(3, 0) = TPiece{pkKing, pcBlack};
    EXPECT_EQ(r.record->header.board, board);
    EXPECT_EQ(r.record->header.color, pcBlack);
    EXPECT_EQ(mainLineIccs(r.record->rootmovenode()), (QStringList{"D9-D8", "A4-B4"}));
}

TEST_F(JavaImportTest, HeaderParametersAndComments)
{
    const QString params = param(QStringLiteral("movelist"), QStringLiteral("77477062")) + param(QStringLiteral("title"), QStringLiteral("对局")) +
                           param(QStringLiteral("red"), QStringLiteral("甲")) + param(QStringLiteral("black"), QStringLiteral("乙")) +
                           param(QStringLiteral("cn"), QStringLiteral("评者")) + param(QStringLiteral("in"), QStringLiteral("录者")) +
                           param(QStringLiteral("start"), QStringLiteral("5")) + param(QStringLiteral("winner"), QStringLiteral("2")) +
                           param(QStringLiteral("j0"), QStringLiteral("开局")) + param(QStringLiteral("j2"), QStringLiteral(" 跳马 "));
    auto record = freshRecord();
    // The URL is preset to show that the import clears it, since no parameter supplies one.
    record->header.commentatorurl = QStringLiteral("a@b");
    ASSERT_TRUE(importer.Import(applet(params), *record));
    const TXQDataHeader& h = record->header;
    EXPECT_EQ(h.name, QStringLiteral("对局"));
    EXPECT_EQ(h.red, QStringLiteral("甲"));
    EXPECT_EQ(h.black, QStringLiteral("乙"));
    EXPECT_EQ(h.commentator, QStringLiteral("评者"));
    EXPECT_TRUE(h.commentatorurl.isEmpty());
    EXPECT_EQ(h.creator, QStringLiteral("录者"));
    EXPECT_EQ(h.bout, 5);
    EXPECT_EQ(h.recordresult, 2);
    // j0 becomes the root's comment and j2 becomes node 2's comment, with the surrounding blanks
    // trimmed.
    EXPECT_EQ(treeOutline(record->rootmovenode()), (QStringList{"0  开局", "1 H2-E2 ", "2 H9-G7 跳马"}));

    // Who moves first: the first move's piece decides over the parameter.
    const std::tuple<QString, QString, TPieceColor> sides[] = {
        {QStringLiteral("0"), QString(), pcRed},
        {QStringLiteral("1"), QString(), pcBlack},
        {QStringLiteral("1"), QStringLiteral("77472625"), pcRed},
    };
    // In the third case the first move is H2-E2, made by a red piece, so Red moves first despite
    // first=1.
    for (const auto& [first, moves, side] : sides) {
        QString p = param(QStringLiteral("binit"), BinitDigits(InitialBoard)) + param(QStringLiteral("first"), first);
        if (!moves.isEmpty())
            p += param(QStringLiteral("movelist"), moves);
        EXPECT_EQ(import(applet(p)).record->header.color, side) << first.toStdString();
    }
    // The winner: 1, 2, 3 or unknown; no parameter keeps the result.
    for (const auto& [winner, result] : {std::pair{QStringLiteral("x"), 0}, std::pair{QStringLiteral("3"), 3}}) {
        auto r = freshRecord();
        // The result is preset to 1 so that both winner values visibly overwrite it.
        r->header.recordresult = 1;
        ASSERT_TRUE(importer.Import(applet(param(QStringLiteral("movelist"), QStringLiteral("7747")) + param(QStringLiteral("winner"), winner)), *r));
        EXPECT_EQ(r->header.recordresult, result);
    }
    auto kept = freshRecord();
    // Preset to 3; with no winner parameter the result must stay 3.
    kept->header.recordresult = 3;
    ASSERT_TRUE(importer.Import(applet(param(QStringLiteral("movelist"), QStringLiteral("7747"))), *kept));
    EXPECT_EQ(kept->header.recordresult, 3);
}

TEST_F(JavaImportTest, PagesThatAreRefused)
{
    struct Case {
        const char* what;
        QString text;
        QString error;
    };
    const Case cases[] = {
        {"no applet", QStringLiteral("<html>") + param(QStringLiteral("movelist"), QStringLiteral("7747")), QStringLiteral("文本中没有带 codebase 的 <applet> 棋盘。")},
        {"an applet without a codebase", QStringLiteral("<applet code=\"x\">") + param(QStringLiteral("movelist"), QStringLiteral("7747")),
         QStringLiteral("文本中没有带 codebase 的 <applet> 棋盘。")},
        {"no position and no moves", applet(param(QStringLiteral("title"), QStringLiteral("t"))), QStringLiteral("Applet 的参数中既没有局面也没有棋步。")},
        {"a binit of 63 digits", applet(param(QStringLiteral("binit"), BinitDigits(InitialBoard).left(63))), QStringLiteral("Applet 的局面参数太短。")},
        {"89 letters", applet(param(QStringLiteral("beginposition"), startLetters().left(89))), QStringLiteral("Applet 的局面参数太短。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = freshRecord();
        // The record already holds a move with a comment, to show that a refusal leaves the tree
        // as it was.
        ASSERT_TRUE(record->movestring(QStringLiteral("炮二平五"), QStringLiteral("留着"), false));
        EXPECT_FALSE(importer.Import(c.text, *record));
        EXPECT_EQ(importer.LastError(), c.error);
        EXPECT_EQ(treeOutline(record->rootmovenode()), (QStringList{"0  ", "1 H2-E2 留着"}));
    }
    // An empty binit value starts from the standard position.
    const TImportOutcome r = import(applet(param(QStringLiteral("binit"), QString())));
    // Unlike a short binit, an empty one is accepted.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.record->header.board, InitialBoard);
}

TEST_F(JavaImportTest, APageOfSeveralApplets)
{
    const QString text = applet(param(QStringLiteral("movelist"), QStringLiteral("7747"))) +
                         applet(param(QStringLiteral("movelist"), QStringLiteral("1927")));
    // Two applets in one text give two spans.
    const std::vector<TGameSpan> games = importer.SplitGames(text);
    ASSERT_EQ(games.size(), 2u);
    // Importing only the second span gives only that applet's move.
    EXPECT_EQ(mainLineIccs(import(text.mid(games[1].start, games[1].length)).record->rootmovenode()),
              QStringList{QStringLiteral("B0-C2")});
}

} // namespace
