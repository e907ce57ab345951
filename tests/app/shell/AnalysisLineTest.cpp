// The analysis board's record without a window: the single-line mode with
// no undo, where it starts, and writing its line into the open record.

#include "app/shell/AnalysisLine.h"
#include "app/shell/MoveTreeText.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// x from Red's left, y from Black's back rank.
struct TSquares {
    // One move as origin and target columns and rows in the frame the comment above gives; play
    // passes the four values to TMoveManage::move in exactly this order.
    int fx, fy, tx, ty;
};
// The tests chain these openings in several orders and assert each move succeeds, so a refused
// move shows up at once rather than as a wrong node count later.
constexpr TSquares RedCannonCentre{7, 7, 4, 7};  // 炮二平五
constexpr TSquares BlackHorseRight{7, 0, 6, 2};  // 马8进7
constexpr TSquares BlackHorseLeft{1, 0, 2, 2};   // 马2进3
constexpr TSquares RedHorse{7, 9, 6, 7};         // 马二进三

// Returns what move returns; callers wrap it in ASSERT_TRUE so that a refused move ends the test.
bool play(TMoveManage& record, TSquares m) { return record.move(m.fx, m.fy, m.tx, m.ty); }

class AnalysisLineTest : public ::testing::Test {
protected:
    // The OnChange hooks are set after NewRecord and MakeAnalysisRecord, so neither setup call is
    // counted by the notification counters.
    void SetUp() override
    {
        record.NewRecord();
        MakeAnalysisRecord(analysis);
        analysis.OnChange = [this](TMoveManage&, bool) { ++analysisNotifications; };
        record.OnChange = [this](TMoveManage&, bool) { ++recordNotifications; };
    }

    TMoveManage record;
    TMoveManage analysis;
    // Tests zero these counters just before the call whose notifications they measure.
    int analysisNotifications = 0;
    int recordNotifications = 0;
};

TEST_F(AnalysisLineTest, SingleLineModeReplacesTheRestOfTheLineAndKeepsNoUndo)
{
    RestartAnalysisRecord(analysis, AnalysisStartOf(record, false));
    ASSERT_TRUE(play(analysis, RedCannonCentre));
    ASSERT_TRUE(play(analysis, BlackHorseRight));
    ASSERT_TRUE(play(analysis, RedHorse));
    // Back at the position after the first move; the next move then replaces the old continuation
    // instead of adding a variation, which is what single-line mode means here.
    analysis.gohere(1);
    ASSERT_TRUE(play(analysis, BlackHorseLeft));

    EXPECT_EQ(analysis.NodeCount(), 3); // root, 炮二平五, 马2进3: the old rest is gone
    // The first move has one child only, so no variation branch was kept beside the new move.
    EXPECT_EQ(analysis.rootmovenode().child.front()->child.size(), 1u);
    EXPECT_EQ(analysis.no(), 2);
    EXPECT_EQ(analysis.undoCount(), 0);
    EXPECT_FALSE(analysis.CanUndo());
}

TEST_F(AnalysisLineTest, StartsAtTheCurrentPositionOrBeforeTheCurrentMove)
{
    // At the start there is no move before: both start at the position shown.
    for (bool fromPrevious : {false, true}) {
        // At the start there is no previous move, so both kinds of start give the initial board,
        // Red to move and no marked square.
        const TAnalysisStart start = AnalysisStartOf(record, fromPrevious);
        EXPECT_EQ(start.board, InitialBoard);
        EXPECT_EQ(start.side, pcRed);
        EXPECT_EQ(start.from, NoSquare);
    }

    ASSERT_TRUE(play(record, RedCannonCentre));
    ASSERT_TRUE(play(record, BlackHorseLeft));
    ASSERT_TRUE(play(record, RedHorse)); // captures nothing; the cannon below takes
    // The record now stands after 马2进3, with 马二进三 still ahead of it in the line.
    record.gohere(2);

    const TAnalysisStart here = AnalysisStartOf(record, false);
    EXPECT_EQ(here.board, record.board());
    EXPECT_EQ(here.side, pcRed);
    // The current move's origin, (1, 0) from BlackHorseLeft, is what gets marked on the board.
    EXPECT_EQ(here.from, (TNodeSquare{1, 0}));

    // Starting before the current move takes the board after ply 1, Black to move, and marks the
    // parent's move, RedCannonCentre from (7, 7) to (4, 7).
    const TAnalysisStart before = AnalysisStartOf(record, true);
    EXPECT_EQ(before.board, record.PositionAt(1));
    EXPECT_EQ(before.side, pcBlack);
    EXPECT_EQ(before.from, (TNodeSquare{7, 7})); // the parent's move is marked
    EXPECT_EQ(before.to, (TNodeSquare{4, 7}));

    // A capture taken back puts the captured piece back.
    record.gohere(0);
    // The cannon lands on (1, 0), the square the black horse starts from; the start taken before
    // this move is the root position, so the captured horse is on the board again.
    ASSERT_TRUE(record.move(1, 7, 1, 0)); // 炮八进七 takes the horse
    const TAnalysisStart capture = AnalysisStartOf(record, true);
    EXPECT_EQ(capture.board, InitialBoard);
    EXPECT_EQ(capture.from, NoSquare);
}

TEST_F(AnalysisLineTest, RestartEmptiesTheLineQuietly)
{
    RestartAnalysisRecord(analysis, AnalysisStartOf(record, false));
    ASSERT_TRUE(play(analysis, RedCannonCentre));
    ASSERT_TRUE(play(record, RedCannonCentre));
    // Only the second restart is counted.
    analysisNotifications = 0;

    RestartAnalysisRecord(analysis, AnalysisStartOf(record, false));

    EXPECT_EQ(analysisNotifications, 0);
    EXPECT_EQ(analysis.NodeCount(), 1);
    EXPECT_EQ(analysis.board(), record.board());
    EXPECT_EQ(analysis.currcolor(), pcBlack);
    EXPECT_EQ(analysis.header.bout, 1);
    EXPECT_EQ(analysis.header.noeatstep, 0);
    // The root carries the record's last move target, (4, 7) from RedCannonCentre, and
    // NotifyEnabled is back on after the quiet restart.
    EXPECT_EQ(analysis.rootmovenode().to, (TNodeSquare{4, 7}));
    EXPECT_TRUE(analysis.NotifyEnabled);
}

TEST_F(AnalysisLineTest, WritingFromThePreviousMoveAddsAVariationAndReplacesNothing)
{
    ASSERT_TRUE(play(record, RedCannonCentre));
    ASSERT_TRUE(play(record, BlackHorseRight));
    ASSERT_TRUE(play(record, RedHorse));
    record.gohere(2);
    const int undoBefore = record.undoCount();
    const int nodesBefore = record.NodeCount();

    // The analysis starts after 炮二平五 with Black to move, so its first move goes in beside the
    // record's 马8进7.
    RestartAnalysisRecord(analysis, AnalysisStartOf(record, true));
    ASSERT_TRUE(play(analysis, BlackHorseLeft));
    ASSERT_TRUE(play(analysis, RedHorse));
    recordNotifications = 0;

    ASSERT_TRUE(WriteAnalysisLine(record, analysis, true));

    const TMoveNode& first = *record.rootmovenode().child.front();
    ASSERT_EQ(first.child.size(), 2u);
    EXPECT_EQ(first.child[0]->to, (TNodeSquare{6, 2})); // the record's own move stays first
    EXPECT_EQ(first.child[0]->child.size(), 1u);        // with its continuation
    EXPECT_EQ(first.child[1]->to, (TNodeSquare{2, 2}));
    // Two nodes are added as one undo step with one notification, the record moves to the end of
    // the written line (ply 3), and a single Undo removes both nodes again.
    EXPECT_EQ(record.NodeCount(), nodesBefore + 2);
    EXPECT_EQ(record.no(), 3);
    EXPECT_EQ(record.undoCount(), undoBefore + 1);
    EXPECT_EQ(recordNotifications, 1);
    EXPECT_TRUE(record.modified());

    record.Undo();
    EXPECT_EQ(record.NodeCount(), nodesBefore);
}

TEST_F(AnalysisLineTest, WritingALineTheRecordHoldsFollowsIt)
{
    ASSERT_TRUE(play(record, RedCannonCentre));
    ASSERT_TRUE(play(record, BlackHorseRight));
    record.gohere(0);
    // At ply 0 there is no previous move, so the analysis begins from the initial position.
    RestartAnalysisRecord(analysis, AnalysisStartOf(record, true));
    ASSERT_TRUE(play(analysis, RedCannonCentre));
    ASSERT_TRUE(play(analysis, BlackHorseRight));
    ASSERT_TRUE(play(analysis, RedHorse));

    ASSERT_TRUE(WriteAnalysisLine(record, analysis, true)); // at the start: nothing to step back
    // The first two analysis moves match the record's own nodes and are followed; only 马二进三 is
    // new, giving root plus three, still one child under the root.
    EXPECT_EQ(record.NodeCount(), 4);
    EXPECT_EQ(record.rootmovenode().child.size(), 1u);
    EXPECT_EQ(record.no(), 3);
}

TEST_F(AnalysisLineTest, WritingIsRefusedForAReadOnlyRecordOrAnEmptyLine)
{
    RestartAnalysisRecord(analysis, AnalysisStartOf(record, false));
    // An analysis holding only its root has no line to write.
    EXPECT_FALSE(WriteAnalysisLine(record, analysis, false));
    ASSERT_TRUE(play(analysis, RedCannonCentre));
    record.ReadOnly = true;
    EXPECT_FALSE(WriteAnalysisLine(record, analysis, false));
    // Neither refusal changed or dirtied the record.
    EXPECT_EQ(record.NodeCount(), 1);
    EXPECT_FALSE(record.modified());
}

TEST(MoveTreeTextTest, NumbersMovesFromTheRecordsFirstMoveForEitherSide)
{
    struct TCase {
        TPieceColor first;
        int bout;
        // One text for the root, then one for each move of the main line.
        QStringList texts; // root, then the line's moves
    };
    const TCase cases[] = {
        {pcRed, 1, {"    ==开始==", "  1.炮二平五", "    马８进７", "  2.马二进三 @ #"}},
        {pcBlack, 5, {"    ==开始==", "    马８进７", "  6.炮二平五", "    马２进３ @ #"}},
    };
    for (const TCase& c : cases) {
        TMoveManage record;
        record.NewRecord();
        record.header.color = c.first;
        record.header.bout = c.bout;
        // The header is changed on an empty tree and RevalidateTree runs before any move, so in
        // the second case the moves below are played with Black moving first.
        record.RevalidateTree();
        // Sides alternate from the first mover: with Black first the line is BlackHorseRight,
        // RedCannonCentre, BlackHorseLeft.
        const TSquares moves[] = {c.first == pcRed ? RedCannonCentre : BlackHorseRight,
                                  c.first == pcRed ? BlackHorseRight : RedCannonCentre,
                                  c.first == pcRed ? RedHorse : BlackHorseLeft};
        for (TSquares m : moves)
            ASSERT_TRUE(play(record, m));
        record.currmovenode().comment = QStringLiteral("好棋");

        QStringList texts{MoveTreeRootText(record)};
        // Walks the main line by taking the first child at each node until a node has no children.
        for (const TMoveNode* node = &record.rootmovenode(); !node->child.empty();) {
            node = node->child.front().get();
            texts << MoveTreeNodeText(record, *node);
        }
        EXPECT_EQ(texts, c.texts);
    }

    TMoveManage empty;
    empty.NewRecord();
    empty.rootmovenode().comment = QStringLiteral("说明");
    // A root that has a comment and no moves gets the same " @ #" ending as the commented last
    // move above.
    EXPECT_EQ(MoveTreeRootText(empty), QStringLiteral("    ==开始== @ #"));
}

} // namespace
