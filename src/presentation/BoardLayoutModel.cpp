/*
 * Holds the setup position as a grid of slot numbers, one per square with 0 for empty, built by
 * numberpieces and turned back into a board by placepieces. Each slot 1..32 is one piece of a full
 * set, and a slot absent from the grid is in reserve, so one grid write puts a piece down or sends
 * it back. Each mouse operation returns an effect telling the widget whether to redraw or to
 * report a changed board.
 */
#include "BoardLayoutModel.h"

#include "core/Rules.h"

#include <algorithm>

namespace dv {

TBoardLayoutModel::TBoardLayoutModel()
    : m_grid(numberpieces(EmptyBoard))
{
}

TBoard TBoardLayoutModel::Position() const
{
    return placepieces(m_grid);
}

void TBoardLayoutModel::SetPosition(const TBoard& board)
{
    m_grid = numberpieces(board);
    // A selection may name a square that is empty now.
    m_selection = TLayoutSpot::None();
}

int TBoardLayoutModel::PieceCount() const
{
    return int(std::count_if(m_grid.begin(), m_grid.end(), [](int slot) { return slot > 0; }));
}

bool TBoardLayoutModel::IsAvailable(int slot) const
{
    // A linear search of the grid: a slot that is on a square is never also in reserve.
    return slot >= 1 && slot <= 32 && std::find(m_grid.begin(), m_grid.end(), slot) == m_grid.end();
}

bool TBoardLayoutModel::HoldsPiece(TLayoutSpot spot) const
{
    if (spot.IsSquare())
        return SlotAt(spot) > 0;
    return spot.IsReserve() && IsAvailable(spot.x);
}

int TBoardLayoutModel::SelectedSlot() const
{
    if (m_selection.IsSquare())
        return SlotAt(m_selection);
    return m_selection.IsReserve() ? m_selection.x : 0;
}

bool TBoardLayoutModel::CanPut(int slot, TLayoutSpot square) const
{
    // Checked against the current position, with the piece still on its old square when it comes
    // from the board.
    return slot > 0 && canput(Position(), PieceSlots[size_t(slot)], square.x, square.y);
}

TLayoutEffect TBoardLayoutModel::Select(TLayoutSpot spot)
{
    m_selection = spot;
    return TLayoutEffect::Redraw;
}

TLayoutEffect TBoardLayoutModel::LeftPress(TLayoutSpot spot)
{
    if (spot.IsNone())
        return TLayoutEffect::None;
    // Pressing the selected spot again lets go of it.
    if (spot == m_selection)
        return Select(TLayoutSpot::None());
    // A piece that can be taken is taken, wherever the selection was.
    if (HoldsPiece(spot))
        return Select(spot);
    return Put(spot);
}

TLayoutEffect TBoardLayoutModel::Put(TLayoutSpot spot)
{
    const int slot = SelectedSlot();
    if (slot == 0)
        return TLayoutEffect::None;
    if (spot.IsReserve()) {
        // A board piece goes back to its own place, whichever was hit.
        if (!m_selection.IsSquare())
            return TLayoutEffect::None;
        // Emptying the source square is all it takes to return the piece to reserve.
        SlotAt(m_selection) = 0;
    } else {
        // The target must be empty and allowed for that piece; a reserve piece leaves the reserve
        // simply by appearing in the grid.
        if (SlotAt(spot) > 0 || !CanPut(slot, spot))
            return TLayoutEffect::None;
        if (m_selection.IsSquare())
            SlotAt(m_selection) = 0;
        SlotAt(spot) = slot;
    }
    m_selection = TLayoutSpot::None();
    return TLayoutEffect::BoardChange;
}

TLayoutEffect TBoardLayoutModel::RightPress(TLayoutSpot spot)
{
    if (!spot.IsSquare() || SlotAt(spot) == 0)
        return TLayoutEffect::None;
    SlotAt(spot) = 0;
    m_selection = TLayoutSpot::None();
    return TLayoutEffect::BoardChange;
}

TLayoutEffect TBoardLayoutModel::LeftDoubleClick(TLayoutSpot spot)
{
    // The starting position is set up only where a press would neither take nor put a piece.
    if (PointerIsHand(spot))
        return TLayoutEffect::None;
    SetPosition(InitialBoard);
    return TLayoutEffect::BoardChange;
}

TLayoutEffect TBoardLayoutModel::RightDoubleClick()
{
    SetPosition(EmptyBoard);
    return TLayoutEffect::BoardChange;
}

TLayoutEffect TBoardLayoutModel::BeginDrag(TLayoutSpot spot)
{
    if (!HoldsPiece(spot))
        return TLayoutEffect::None;
    // Already selected, so there is nothing to redraw; the widget sees that the selection matches
    // and starts the drag.
    if (spot == m_selection)
        return TLayoutEffect::None;
    return Select(spot);
}

TLayoutEffect TBoardLayoutModel::Drop(TLayoutSpot spot)
{
    if (spot.IsNone() || spot == m_selection)
        return TLayoutEffect::None;
    return Put(spot);
}

bool TBoardLayoutModel::PointerIsHand(TLayoutSpot spot) const
{
    if (spot.IsNone())
        return false;
    if (HoldsPiece(spot))
        return true;
    const int slot = SelectedSlot();
    if (slot == 0)
        return false;
    if (spot.IsReserve())
        return m_selection.IsSquare();
    // Mirrors LeftPress: the hand shows wherever a press would take a piece or put the selected
    // one.
    return CanPut(slot, spot);
}

} // namespace dv
