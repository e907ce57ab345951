// The setup board's rules without a window: what each press, double click
// and drag does to the position and the selection, and the pointer.

#include "presentation/BoardLayoutModel.h"
#include "presentation/SetupReserve.h"

#include "core/Fen.h"
#include "core/Rules.h"
#include "support/BoardOfRanks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dv;
using namespace dv::test;

namespace {

using S = TLayoutSpot;

// Slots of the pieces the tests move.
constexpr int RedRook1 = 1;
constexpr int RedBishop1 = 3;
// The red king's slot; while that king is on the board its reserve place is empty, and a press
// there puts a selected board piece back.
constexpr int RedKing = 5;
constexpr int RedPawn1 = 12;

// One step: a press (or drag) on a spot, and what must follow.
enum class TAction { Left, Right, LeftDouble, RightDouble, Drag, Drop };
// For RightDouble the spot is ignored, since RightDoubleClick takes none.
struct TStep {
    TAction action;
    TLayoutSpot spot;
};

// Sends one step to the model method for its action and passes on the effect, so a case can chain
// presses, double clicks and drags.
TLayoutEffect run(TBoardLayoutModel& model, const TStep& step)
{
    switch (step.action) {
    case TAction::Left:
        return model.LeftPress(step.spot);
    case TAction::Right:
        return model.RightPress(step.spot);
    case TAction::LeftDouble:
        return model.LeftDoubleClick(step.spot);
    case TAction::RightDouble:
        return model.RightDoubleClick();
    case TAction::Drag:
        return model.BeginDrag(step.spot);
    case TAction::Drop:
        return model.Drop(step.spot);
    }
    // Reached only for a value outside TAction, and then it reports that nothing happened.
    return TLayoutEffect::None;
}

} // namespace

// Redraw means only the selection changed, BoardChange means the position changed, and None means
// the press was refused or hit nothing.
TEST(BoardLayoutModel, PressSequences)
{
    // Starting from the position, the steps end with this selection and
    // position (FEN board part), and the last step has this effect.
    struct Case {
        const char* start;
        std::vector<TStep> steps;
        TLayoutSpot selection;
        const char* end;
        TLayoutEffect lastEffect;
        const char* why;
    };
    using A = TAction;
    // FEN board parts list ranks from y = 0 at Black's side down to y = 9 at Red's, so Square(4,
    // 9) is the red king in kings.
    const char* empty = "9/9/9/9/9/9/9/9/9/9";
    const char* kings = "4k4/9/9/9/9/9/9/9/9/4K4";
    // The same as kings plus a red rook on Square(0, 9), the piece that fills slot RedRook1.
    const char* rook = "4k4/9/9/9/9/9/9/9/9/R3K4";
    // In "an empty place takes a board piece back", the RedKing place is empty because that king
    // is on the board, yet the rook returns to its own place, which is why rook ends as kings.
    const Case cases[] = {
        {empty, {{A::Left, S::Reserve(RedKing)}}, S::Reserve(RedKing), empty, TLayoutEffect::Redraw,
         "a reserve piece is selected"},
        {empty, {{A::Left, S::Reserve(RedKing)}, {A::Left, S::Square(4, 9)}}, S::None(), "9/9/9/9/9/9/9/9/9/4K4",
         TLayoutEffect::BoardChange, "and put where it may stand"},
        {empty, {{A::Left, S::Reserve(RedKing)}, {A::Left, S::Square(4, 5)}}, S::Reserve(RedKing), empty,
         TLayoutEffect::None, "a refused square keeps the selection"},
        {empty, {{A::Left, S::Reserve(RedKing)}, {A::Left, S::Reserve(RedKing)}}, S::None(), empty,
         TLayoutEffect::Redraw, "the selected place deselects"},
        {kings, {{A::Left, S::Reserve(RedRook1)}, {A::Left, S::Reserve(RedKing)}}, S::Reserve(RedRook1), kings,
         TLayoutEffect::None, "an empty place does nothing for a reserve piece"},
        {kings, {{A::Left, S::Reserve(RedRook1)}, {A::Left, S::Square(4, 0)}}, S::Square(4, 0), kings,
         TLayoutEffect::Redraw, "a board piece is selected, not captured"},
        {kings, {{A::Left, S::Square(4, 9)}, {A::Left, S::Square(3, 9)}}, S::None(), "4k4/9/9/9/9/9/9/9/9/3K5",
         TLayoutEffect::BoardChange, "a board piece moves to an empty square"},
        {kings, {{A::Left, S::Square(4, 9)}, {A::Left, S::Square(4, 6)}}, S::Square(4, 9), kings,
         TLayoutEffect::None, "but never off its points"},
        {rook, {{A::Left, S::Square(0, 9)}, {A::Left, S::Reserve(RedKing)}}, S::None(), kings,
         TLayoutEffect::BoardChange, "an empty place takes a board piece back, whichever place it is"},
        {rook, {{A::Left, S::Square(0, 9)}, {A::Left, S::Reserve(RedPawn1)}}, S::Reserve(RedPawn1), rook,
         TLayoutEffect::Redraw, "a place showing a piece selects it even while a board piece is selected"},
        {rook, {{A::Left, S::None()}}, S::None(), rook, TLayoutEffect::None, "outside every hit area"},
        {rook, {{A::Right, S::Square(0, 9)}}, S::None(), kings, TLayoutEffect::BoardChange,
         "a right press sends a board piece back"},
        {rook, {{A::Left, S::Square(0, 9)}, {A::Right, S::Square(4, 5)}}, S::Square(0, 9), rook,
         TLayoutEffect::None, "a right press on an empty square does nothing"},
        {rook, {{A::Right, S::Reserve(RedPawn1)}}, S::None(), rook, TLayoutEffect::None,
         "nor one on the reserve"},
        {rook, {{A::Drag, S::Square(0, 9)}, {A::Drop, S::Square(0, 3)}}, S::None(), "4k4/9/9/R8/9/9/9/9/9/4K4",
         TLayoutEffect::BoardChange, "dragged across the board"},
        {rook, {{A::Drag, S::Square(0, 9)}, {A::Drop, S::Reserve(RedPawn1)}}, S::None(), kings,
         TLayoutEffect::BoardChange, "dragged onto any reserve place it goes back to its own"},
        {rook, {{A::Drag, S::Square(0, 9)}, {A::Drop, S::Square(4, 9)}}, S::Square(0, 9), rook,
         TLayoutEffect::None, "dropped on a piece: nothing"},
        {rook, {{A::Drag, S::Square(0, 9)}, {A::Drop, S::None()}}, S::Square(0, 9), rook, TLayoutEffect::None,
         "dropped outside: nothing"},
        {rook, {{A::Drag, S::Reserve(RedPawn1)}, {A::Drop, S::Square(2, 6)}}, S::None(),
         "4k4/9/9/9/9/9/2P6/9/9/R3K4", TLayoutEffect::BoardChange, "dragged from the reserve"},
        {rook, {{A::Drag, S::Reserve(RedPawn1)}, {A::Drop, S::Square(2, 7)}}, S::Reserve(RedPawn1), rook,
         TLayoutEffect::None, "not behind the pawn's start"},
        {rook, {{A::Drag, S::Reserve(RedPawn1)}, {A::Drop, S::Reserve(RedRook1)}}, S::Reserve(RedPawn1), rook,
         TLayoutEffect::None, "from the reserve to the reserve: nothing"},
        {rook, {{A::Drag, S::Reserve(RedRook1)}}, S::None(), rook, TLayoutEffect::None,
         "a place whose piece is on the board cannot be dragged"},
    };
    // Each case gets a fresh model, so no selection or piece carries over from the case before.
    for (const Case& c : cases) {
        TBoardLayoutModel model;
        model.SetPosition(BoardOfRanks(c.start));
        TLayoutEffect last = TLayoutEffect::None;
        // Only the effect of the final step is kept and checked; earlier steps are judged by the
        // end state alone.
        for (const TStep& step : c.steps)
            last = run(model, step);
        EXPECT_EQ(model.Selection(), c.selection) << c.why;
        EXPECT_EQ(model.Position(), BoardOfRanks(c.end)) << c.why;
        EXPECT_EQ(last, c.lastEffect) << c.why;
    }
}

// A new model has an empty board, so all 32 reserve pieces are available at first.
TEST(BoardLayoutModel, ReservePiecesAreThoseOffTheBoard)
{
    TBoardLayoutModel model;
    for (int slot = 1; slot <= 32; ++slot)
        EXPECT_TRUE(model.IsAvailable(slot)) << slot;
    // The starting position uses every slot, so afterwards none is available.
    model.SetPosition(InitialBoard);
    EXPECT_EQ(model.PieceCount(), 32);
    for (int slot = 1; slot <= 32; ++slot)
        EXPECT_FALSE(model.IsAvailable(slot)) << slot;

    // A third red rook (the last in file order) has no slot: it is not
    // shown, and no reserve rook becomes available.
    model.SetPosition(BoardOfRanks("4k4/9/9/9/9/9/9/9/R8/R3K3R"));
    // The count of 4 is both kings and the two rooks that got slots; the extra rook is also
    // dropped from Position, as the next check shows.
    EXPECT_EQ(model.PieceCount(), 4);
    EXPECT_EQ(model.Position(), BoardOfRanks("4k4/9/9/9/9/9/9/9/R8/R3K4"));
    EXPECT_FALSE(model.IsAvailable(RedRook1));
    EXPECT_TRUE(model.IsAvailable(RedBishop1));
    // Numbers outside 1 to 32 are never available.
    EXPECT_FALSE(model.IsAvailable(0));
    EXPECT_FALSE(model.IsAvailable(33));
}

// Every square is tried with its own fresh model, so an earlier placement cannot block a later
// one.
TEST(BoardLayoutModel, ARedBishopStandsOnlyOnItsSevenPoints)
{
    std::vector<QPoint> placed;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y) {
            TBoardLayoutModel model;
            // A fresh model has every slot available, so this press must select the bishop rather
            // than do nothing.
            ASSERT_EQ(model.LeftPress(S::Reserve(RedBishop1)), TLayoutEffect::Redraw);
            if (model.LeftPress(S::Square(x, y)) == TLayoutEffect::BoardChange) {
                // The loops run x outer and y inner, so placed comes out sorted by x, then y,
                // matching the expected list.
                placed.push_back({x, y});
                EXPECT_EQ(model.Position().at(x, y), (TPiece{pkBishop, pcRed}));
            } else {
                // A refused square keeps the reserve bishop selected and puts nothing on the
                // board.
                EXPECT_EQ(model.Selection(), S::Reserve(RedBishop1)) << x << "," << y;
                EXPECT_EQ(model.PieceCount(), 0);
            }
        }
    EXPECT_EQ(placed, (std::vector<QPoint>{{0, 7}, {2, 5}, {2, 9}, {4, 7}, {6, 5}, {6, 9}, {8, 7}}));
}

TEST(BoardLayoutModel, DoubleClicksSetUpAndClearTheBoard)
{
    TBoardLayoutModel model;
    // On an empty area of a cleared board: the starting position.
    EXPECT_EQ(model.LeftDoubleClick(S::Square(4, 4)), TLayoutEffect::BoardChange);
    EXPECT_EQ(model.PieceCount(), 32);
    EXPECT_EQ(model.Position(), InitialBoard);

    // On a piece nothing happens; right presses take pieces off one by one.
    EXPECT_EQ(model.LeftDoubleClick(S::Square(0, 0)), TLayoutEffect::None);
    // A right press on (0, 0) and then on (0, 9) removes the black rook and the red rook, which
    // brings the count from 32 to 30.
    EXPECT_EQ(model.RightPress(S::Square(0, 0)), TLayoutEffect::BoardChange);
    EXPECT_EQ(model.RightPress(S::Square(0, 9)), TLayoutEffect::BoardChange);
    EXPECT_EQ(model.PieceCount(), 30);
    // A reserve place showing a piece is under the hand too.
    EXPECT_EQ(model.LeftDoubleClick(S::Reserve(RedRook1)), TLayoutEffect::None);
    EXPECT_EQ(model.PieceCount(), 30);

    // Anywhere else, also outside every hit area, everything is set up again.
    EXPECT_EQ(model.LeftDoubleClick(S::None()), TLayoutEffect::BoardChange);
    EXPECT_EQ(model.PieceCount(), 32);

    // A selection is made first so the check shows that RightDoubleClick clears it along with
    // every piece.
    model.LeftPress(S::Square(0, 0));
    EXPECT_EQ(model.RightDoubleClick(), TLayoutEffect::BoardChange);
    EXPECT_EQ(model.PieceCount(), 0);
    EXPECT_EQ(model.Selection(), S::None());
}

TEST(BoardLayoutModel, PointerShowsWhatAPressWouldDo)
{
    struct Case {
        TLayoutSpot selection;
        TLayoutSpot over;
        bool hand;
        const char* why;
    };
    const Case cases[] = {
        {S::None(), S::Square(4, 9), true, "a board piece"},
        {S::None(), S::Reserve(RedPawn1), true, "a reserve piece"},
        {S::None(), S::Reserve(RedKing), false, "a place whose piece is on the board"},
        {S::None(), S::Square(4, 5), false, "an empty square without a selection"},
        {S::None(), S::None(), false, "outside"},
        {S::Reserve(RedPawn1), S::Square(2, 6), true, "an empty square the piece may stand on"},
        {S::Reserve(RedPawn1), S::Square(1, 6), false, "one it may not"},
        {S::Reserve(RedPawn1), S::Reserve(RedKing), false, "from the reserve over an empty place"},
        {S::Square(4, 9), S::Reserve(RedKing), true, "from the board over a place: it can be put back"},
        {S::Square(4, 9), S::Square(3, 8), true, "from the board over a square it may stand on"},
        {S::Square(4, 9), S::Square(2, 8), false, "out of the palace"},
        {S::Square(0, 9), S::None(), false, "outside, with a selection"},
    };
    for (const Case& c : cases) {
        TBoardLayoutModel model;
        // Red rook on (0, 9), red king on (4, 9) and black king on (4, 0); the reserve therefore
        // shows every other piece.
        model.SetPosition(BoardOfRanks("4k4/9/9/9/9/9/9/9/9/R3K4"));
        if (!c.selection.IsNone()) {
            // Expecting Redraw shows that the press only selected and moved nothing, so the
            // pointer is judged from that selection.
            ASSERT_EQ(model.LeftPress(c.selection), TLayoutEffect::Redraw) << c.why;
        }
        EXPECT_EQ(model.PointerIsHand(c.over), c.hand) << c.why;
    }
}

TEST(BoardLayoutModel, SettingThePositionClearsTheSelection)
{
    TBoardLayoutModel model;
    model.SetPosition(InitialBoard);
    // Selects the red rook; the new position below must drop this selection, even though (0, 9) is
    // now empty.
    model.LeftPress(S::Square(0, 9));
    model.SetPosition(EmptyBoard);
    EXPECT_EQ(model.Selection(), S::None());
    // An empty square is no source any more.
    EXPECT_EQ(model.LeftPress(S::Square(0, 5)), TLayoutEffect::None);
    EXPECT_EQ(model.PieceCount(), 0);
}
