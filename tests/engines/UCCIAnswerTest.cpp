#include "engines/UCCIAnswer.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(UCCIAnswer, ReadsMovesAndOutcomes)
{
    struct Case {
        const char* line;
        bool answer;
        TUCCIOutcome outcome;
        int fx, fy, tx, ty;
    };
    const Case cases[] = {
        {"bestmove h2e2 ponder h9g7", true, uoMove, 7, 7, 4, 7},
        {"bestmove h2e2 draw", true, uoDraw, 7, 7, 4, 7},
        {"bestmove a0a1 resign", true, uoResign, 0, 9, 0, 8},
        {"bestmove a0a1 DRAW RESIGN", true, uoResign, 0, 9, 0, 8}, // resign wins, any case
        {"bestmove i9a0", true, uoMove, 8, 0, 0, 9},
        {"nobestmove", true, uoNoMove, -1, -1, -1, -1},
        {"nobestmove draw", true, uoNoMove, -1, -1, -1, -1},
        {"info depth 5 score 12 pv b0c2 bestmove b0c2", true, uoMove, 1, 9, 2, 7}, // glued text ignored
        {"bestmove h2", true, uoMove, -1, -1, -1, -1},    // too short
        {"bestmove", true, uoMove, -1, -1, -1, -1},
        {"bestmove h2 draw", true, uoDraw, -1, -1, -1, -1}, // no move, outcome kept
        {"bestmove j2e2", true, uoMove, -1, -1, -1, -1},  // file off the board
        {"bestmove h2ex", true, uoMove, -1, -1, -1, -1},  // rank not a digit
        {"bestmove H2E2", true, uoMove, -1, -1, -1, -1},  // coordinates are lower case
        {"info depth 7 score 30", false, uoMove, -1, -1, -1, -1},
        {"ucciok", false, uoMove, -1, -1, -1, -1},
        {"", false, uoMove, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TUCCIAnswer a;
        a.fx = 5; // stale values must not survive
        EXPECT_EQ(ParseUCCIAnswer(QString::fromLatin1(c.line), a), c.answer);
        EXPECT_EQ(a.outcome, c.outcome);
        EXPECT_EQ(a.fx, c.fx);
        EXPECT_EQ(a.fy, c.fy);
        EXPECT_EQ(a.tx, c.tx);
        EXPECT_EQ(a.ty, c.ty);
    }
}
