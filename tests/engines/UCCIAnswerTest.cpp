#include "engines/UCCIAnswer.h"

#include "core/Fen.h"

#include <tuple>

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

// UCI counts ranks from 1 to 10 and says "(none)" when it has no move.
TEST(UCCIAnswer, ReadsUCIMoves)
{
    struct Case {
        const char* line;
        TUCCIOutcome outcome;
        int fx, fy, tx, ty;
    };
    const Case cases[] = {
        {"bestmove h3e3 ponder h10g8", uoMove, 7, 7, 4, 7},
        {"bestmove a10a9", uoMove, 0, 0, 0, 1},
        {"bestmove i1i10", uoMove, 8, 9, 8, 0},
        {"bestmove (none)", uoNoMove, -1, -1, -1, -1},
        {"bestmove a0a1", uoMove, -1, -1, -1, -1},  // no rank 0
        {"bestmove a11a9", uoMove, -1, -1, -1, -1}, // nor 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TUCCIAnswer a;
        EXPECT_TRUE(ParseUCCIAnswer(QString::fromLatin1(c.line), a, epUCI));
        EXPECT_EQ(a.outcome, c.outcome);
        EXPECT_EQ(std::tie(a.fx, a.fy, a.tx, a.ty), std::tie(c.fx, c.fy, c.tx, c.ty));
    }
}

// Only a move the side to move may make counts as playable.
TEST(UCCIAnswer, LegalOnlyForTheSideToMoveAndItsKingSafe)
{
    // Black's rook on e7 pins the red rook on e2 against the king on e0.
    const QString pinned = QStringLiteral("3k5/9/4r4/9/9/9/9/4R4/9/4K4 w - - 0 1");
    struct Case {
        QString fen;
        const char* line;
        bool legal;
    };
    const Case cases[] = {
        {QString(), "bestmove h2e2", true},
        {QString(), "bestmove h7e7", false},      // black's cannon on red's turn
        {QString(), "bestmove a0a5", false},      // the rook would jump its own pawn
        {QString(), "bestmove e3e3", false},      // no move at all
        {QString(), "bestmove z9z9", false},      // no usable squares
        {QString(), "nobestmove", false},
        {pinned, "bestmove e2d2", false},         // leaves the king attacked
        {pinned, "bestmove e2e7", true},          // takes the pinning rook
        {pinned, "bestmove e2e5", true},          // stays between
        {pinned, "bestmove e0d0", false},         // faces the other king
        {pinned, "bestmove e0e1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TBoard board;
        TPieceColor side = pcNone;
        int noCapture = 0, number = 0;
        ASSERT_TRUE(FENToPosition(c.fen, board, side, noCapture, number));
        TUCCIAnswer a;
        ASSERT_TRUE(ParseUCCIAnswer(QString::fromLatin1(c.line), a));
        EXPECT_EQ(IsLegalAnswer(board, side, a), c.legal);
    }
}

TEST(UCCIAnswer, AnswerTextStartsAtTheEnginesWord)
{
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"info depth 5 pv b0c2 bestmove b0c2 ponder h9g7\r", "bestmove b0c2 ponder h9g7"},
        {"  nobestmove", "nobestmove"},
        {"bestmove z9z9", "bestmove z9z9"},
    };
    for (const auto& c : cases) {
        TUCCIAnswer a;
        ASSERT_TRUE(ParseUCCIAnswer(QString::fromLatin1(c.line), a));
        EXPECT_EQ(UCCIAnswerText(a), QString::fromLatin1(c.text));
    }
}
