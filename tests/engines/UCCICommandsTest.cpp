#include "EngineTestSupport.h"

#include "engines/UCCICommands.h"

#include "core/Fen.h"

#include <gtest/gtest.h>

using namespace dv;
using dv::test::movesOf;

// The base is the position after the last capture; only later moves are listed.
TEST(UCCICommands, PositionCommandStartsAfterTheLastCapture)
{
    struct Case {
        const char* start;
        const char* moves;
        const char* command;
    };
    const Case cases[] = {
        {"", "", "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"},
        // 1. 炮二平五 马8进7 2. 马二进三 车9平8
        {"", "h2e2 h9g7 h0g2 i9h9",
         "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 "
         "moves h2e2 h9g7 h0g2 i9h9"},
        // 2. 炮五进四 takes the centre pawn.
        {"", "h2e2 h9g7 e2e6 d9e8",
         "position fen rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 2 moves d9e8"},
        // 3. 炮八进七 takes the knight as well: the second capture is the base.
        {"", "h2e2 h9g7 e2e6 d9e8 b2b9 c9e7",
         "position fen rCb1kab1r/4a4/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/9/9/RNBAKABNR b - - 0 3 moves c9e7"},
        // Ending on a capture lists no moves; Black to move first counts the
        // move number up after Black's move; the no-capture count is reset.
        {"4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 17 5", "e3e2 e1e2",
         "position fen 4k4/9/9/9/9/9/9/4R4/9/3K5 b - - 0 6"},
        {"4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 17 5", "e3d3",
         "position fen 4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 0 5 moves e3d3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        TBoard board;
        TPieceColor side = pcNone;
        int noCapture = 0, number = 0;
        ASSERT_TRUE(FENToPosition(QString::fromLatin1(c.start), board, side, noCapture, number));
        const TUCCIPosition p = UCCIPositionFromMoves(board, side, number, movesOf(QString::fromLatin1(c.moves)));
        EXPECT_EQ(UCCIPositionCommand(p), QString::fromLatin1(c.command));
    }
}

TEST(UCCICommands, GoLineFollowsTheLimit)
{
    struct Case {
        bool useDeep;
        int deep, time;
        const char* line;
    };
    const Case cases[] = {
        {true, 8, 30, "go depth 8"},
        {true, 0, 30, "go depth infinite"},
        {false, 8, 30, "go time 30000"},
        {false, 8, 9999, "go time 9999000"},
        {false, 8, 0, "go time 0"},
    };
    for (const Case& c : cases) {
        TEngineSettings s;
        s.useDeep = c.useDeep;
        s.deep = c.deep;
        s.time = c.time;
        EXPECT_EQ(UCCIGoCommand(s), QString::fromLatin1(c.line));
    }
}
