// Positions set up by hand that cannot start a game, and FEN text pasted by
// the user.

#include "presentation/SetupPosition.h"

#include "core/CoreServices.h"
#include "core/Fen.h"
#include "support/BoardOfRanks.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

// Each FEN board is checked, and the message names the problem found, in Simplified Chinese; an
// empty message means a legal setup.
TEST(SetupPosition, IllegalSetupsAreNamed)
{
    struct Case {
        const char* fen;
        const char* message; // empty: a legal setup
    };
    // Covers counts beyond the piece limits, pieces on squares they cannot stand on, and kings
    // facing on an open file. An empty board passes, as do kings on different files and a rook
    // between facing kings. Squares are a column letter and a rank digit: a black pawn passes at
    // A5 and A4 but not at B9.
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", ""},
        {"9/9/9/9/9/9/9/9/9/9", ""},
        {"3k5/9/9/9/9/9/9/9/9/5K3", ""},
        {"3k5/9/9/9/9/9/9/9/9/3KK4", "局面不合规则：红帅多于1个。"},
        {"3k5/9/9/9/9/9/9/9/9/PPPPPP3", "局面不合规则：红兵多于5个。"},
        {"3k5/rr7/r8/9/9/9/9/9/9/5K3", "局面不合规则：黑车多于2个。"},
        {"3k5/9/9/9/9/9/9/P8/9/5K3", "局面不合规则：红兵不能摆在A2。"},
        {"3k5/9/9/9/9/9/9/9/9/4KB3", "局面不合规则：红相不能摆在F0。"},
        {"3k5/9/9/9/9/9/9/9/9/2K6", "局面不合规则：红帅不能摆在C0。"},
        {"3k5/9/9/9/9/p8/9/9/9/5K3", ""},
        {"3k5/9/9/9/p8/9/9/9/9/5K3", ""},
        {"1p1k5/9/9/9/9/9/9/9/9/5K3", "局面不合规则：黑卒不能摆在B9。"},
        {"4k4/9/9/9/9/9/9/9/9/4K4", "局面不合规则：帅和将在同一直线上照面。"},
        {"4k4/9/9/9/4r4/9/9/9/9/4K4", ""},
        {"4k4/9/9/9/9/9/9/9/9/3K5", ""},
    };
    for (const Case& c : cases) {
        const TSetupProblem problem = FindSetupProblem(BoardOfRanks(c.fen));
        EXPECT_EQ(SetupProblemText(problem, lgSimplified), QString::fromUtf8(c.message)) << c.fen;
        // The problem converts to true exactly when it has a message.
        EXPECT_EQ(bool(problem), *c.message != 0) << c.fen;
    }
}

TEST(SetupPosition, MessageInTheTraditionalInterface)
{
    TCoreServices& services = coreServices();
    // The conversion hook is global state shared by other tests, so it is put back before the
    // result is checked.
    const auto kept = services.toTraditional;
    // The message goes through the program's conversion as a whole.
    services.toTraditional = [](const QString& text) { return QStringLiteral("T:") + text; };
    const QString text = SetupProblemText(FindSetupProblem(BoardOfRanks("4k4/9/9/9/9/9/9/9/9/4K4")), lgTraditional);
    services.toTraditional = kept;
    EXPECT_EQ(text, QStringLiteral("T:局面不合规则：帅和将在同一直线上照面。"));
}

TEST(SetupPosition, PastedFenReadsWholeOrNotAtAll)
{
    struct Case {
        const char* text;
        bool reads;
        TPieceColor side;
        int noCapture, moveNumber;
    };
    // Missing counters default to 0 and 1. A text without a side, with a counter that is no
    // number, with leading text, or with a rank that does not read is refused. An empty text is
    // refused too.
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", true, pcRed, 0, 1},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b - - 3 12", true, pcBlack, 3, 12},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", true, pcBlack, 0, 1},
        {"4k4/9/9/9/9/9/9/9/9/4K4", false, pcRed, 0, 1},          // no side: FEN reading fails
        {"", false, pcRed, 0, 1},                                 // would read the starting position
        {"炮二平五", false, pcRed, 0, 1},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - - x 1", false, pcRed, 0, 1}, // a counter that is no number
        {"RRRRRRRRRR/9/9/9/9/9/9/9/9/4K4 w", false, pcRed, 0, 1},  // the pattern matches, the rank does not read
        {"text 4k4/9/9/9/9/9/9/9/9/4K4 w", false, pcRed, 0, 1},    // the board must come first
    };
    for (const Case& c : cases) {
        const auto read = ReadSetupFEN(QString::fromUtf8(c.text));
        ASSERT_EQ(read.has_value(), c.reads) << c.text;
        if (!read)
            continue;
        EXPECT_EQ(read->side, c.side) << c.text;
        EXPECT_EQ(read->noCapture, c.noCapture) << c.text;
        EXPECT_EQ(read->moveNumber, c.moveNumber) << c.text;
        // Writing the read position back must reproduce the board part of the input, up to the
        // first space.
        EXPECT_EQ(PositionToFEN(read->board, read->side, read->noCapture, read->moveNumber).section(u' ', 0, 0),
                  QString::fromUtf8(c.text).section(u' ', 0, 0));
    }
}
