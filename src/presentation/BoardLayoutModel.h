#pragma once

#include "BoardLayoutGeometry.h"

#include "core/PieceSlots.h"

namespace dv {

// What a mouse action did to a setup board: nothing, only the selection
// (the picture is redrawn), or the position too (redrawn and reported).
enum class TLayoutEffect { None, Redraw, BoardChange };

// The position and the mouse rules of a position setup board, without a
// window. The position is a slot grid: every piece of a full set has its
// own number, so a piece on the board is missing from its reserve place.
// Only where each piece may stand is checked (canput); how many pieces of a
// kind there are is limited by the full set itself.
class TBoardLayoutModel {
public:
    TBoardLayoutModel();

    const TSlotGrid& Grid() const { return m_grid; }
    TBoard Position() const;
    // A piece beyond the full set (a third rook ...) cannot be shown and is
    // left out. The selection is cleared.
    void SetPosition(const TBoard& board);
    // Cells holding a piece.
    int PieceCount() const;
    // The slot's piece is in its reserve place, not on the board.
    bool IsAvailable(int slot) const;

    TLayoutSpot Selection() const { return m_selection; }
    int SelectX() const { return m_selection.x; }
    int SelectY() const { return m_selection.y; }

    // A left press on a spot: deselect, select, or put the selected piece
    // there. A reserve place showing a piece selects that piece, also while
    // a board piece is selected; an empty place takes the selected board
    // piece back to its own place. Refused placements keep the selection.
    TLayoutEffect LeftPress(TLayoutSpot spot);
    // A right press on a board piece sends it back to the reserve.
    TLayoutEffect RightPress(TLayoutSpot spot);
    // After the second press of a double click: the starting position,
    // unless the pointer there is the hand.
    TLayoutEffect LeftDoubleClick(TLayoutSpot spot);
    // The empty board.
    TLayoutEffect RightDoubleClick();

    // A drag starts on a piece (on the board or shown in the reserve): it
    // becomes the selection.
    TLayoutEffect BeginDrag(TLayoutSpot spot);
    // The selected piece dropped on a spot: onto an empty square where it
    // may stand, or (from the board) onto any reserve place, which takes it
    // back to its own place. Anything else changes nothing.
    TLayoutEffect Drop(TLayoutSpot spot);

    // The pointer over a spot is the hand: a piece can be taken there or the
    // selected piece put there.
    bool PointerIsHand(TLayoutSpot spot) const;

private:
    int& SlotAt(TLayoutSpot square) { return m_grid[size_t(square.x * BoardHeight + square.y)]; }
    int SlotAt(TLayoutSpot square) const { return m_grid[size_t(square.x * BoardHeight + square.y)]; }
    bool HoldsPiece(TLayoutSpot spot) const;
    // The slot of the selected piece, 0 when nothing is selected.
    int SelectedSlot() const;
    bool CanPut(int slot, TLayoutSpot square) const;
    TLayoutEffect Put(TLayoutSpot spot);
    TLayoutEffect Select(TLayoutSpot spot);

    TSlotGrid m_grid{};
    TLayoutSpot m_selection;
};

} // namespace dv
