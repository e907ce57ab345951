/*
 * Places board squares and reserve places on the pixels of a setup skin. Squares go through
 * DisplayCell with mirroring always off, so flipping is only the half-turn, and then through
 * TBoardGeometry. Reserve places are laid out here from ReservePlaces and ReservePlaceColumn in
 * cell units, shifted half a cell to the right and 2 pixels away from the board.
 */
#include "BoardLayoutGeometry.h"

#include "SetupReserve.h"

#include "core/Board.h"

namespace dv {

TBoardLayoutGeometry::TBoardLayoutGeometry(const TBoardShowSet& set, QSize pieceSize, bool flipped)
    : m_set(set)
    , m_board(set, pieceSize)
    , m_pieceSize(pieceSize)
    , m_flipped(flipped)
{
}

TDisplayCell TBoardLayoutGeometry::Cell(int x, int y) const
{
    return DisplayCell(x, y, m_flipped, false);
}

QPoint TBoardLayoutGeometry::SquareOrigin(int x, int y) const
{
    return m_board.PieceOrigin(Cell(x, y));
}

QRect TBoardLayoutGeometry::SquareRect(int x, int y) const
{
    return m_board.CellRect(Cell(x, y));
}

QPoint TBoardLayoutGeometry::PlaceCell(int place) const
{
    const TReservePlace& p = ReservePlaces[place - 1];
    const int column = ReservePlaceColumn(place);
    // Turned half round, the rows of the sides change ends of the board and
    // each row runs the other way.
    return m_flipped ? QPoint(ReservePlacesPerRow - 1 - column, BoardHeight - 1 - p.row) : QPoint(column, p.row);
}

QPoint TBoardLayoutGeometry::PlaceOrigin(int place) const
{
    const QPoint cell = PlaceCell(place);
    const int ox = (m_set.PieceWidth - m_pieceSize.width()) / 2;
    const int oy = (m_set.PieceHeight - m_pieceSize.height()) / 2;
    // Rows at or past BoardHeight lie below the board. Example: PieceWidth 50, PieceLeft 10, a
    // 46-pixel piece and column 0 give x = 0 + 10 + 25 + 2 = 37.
    const int away = cell.y() >= BoardHeight ? 2 : -2;
    return {cell.x() * m_set.PieceWidth + m_set.PieceLeft + m_set.PieceWidth / 2 + ox,
            oy + m_set.PieceTop + cell.y() * m_set.PieceHeight + away};
}

QRect TBoardLayoutGeometry::PlaceRect(int place) const
{
    const int ox = (m_set.PieceWidth - m_pieceSize.width()) / 2;
    const int oy = (m_set.PieceHeight - m_pieceSize.height()) / 2;
    // Taking the centring offsets back off gives the whole cell, so the hit area carries the same
    // half-cell and 2-pixel shifts as the picture.
    return QRect(PlaceOrigin(place) - QPoint(ox, oy), QSize(m_set.PieceWidth, m_set.PieceHeight));
}

TLayoutSpot TBoardLayoutGeometry::SpotAt(QPoint pixel) const
{
    if (const auto cell = m_board.CellAt(pixel)) {
        // The display mapping is its own inverse.
        const TDisplayCell square = DisplayCell(cell->column, cell->row, m_flipped, false);
        return TLayoutSpot::Square(square.column, square.row);
    }
    for (int place = 1; place <= ReservePlaceCount; ++place)
        if (PlaceRect(place).contains(pixel))
            return TLayoutSpot::Reserve(ReservePlaces[place - 1].slot);
    return TLayoutSpot::None();
}

} // namespace dv
