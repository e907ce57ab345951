#include "BoardGeometry.h"

#include "core/Board.h"

namespace dv {

TBoardGeometry::TBoardGeometry(const TBoardShowSet& set, QSize pieceSize)
    : m_left(set.PieceLeft)
    , m_top(set.PieceTop)
    , m_width(set.PieceWidth)
    , m_height(set.PieceHeight)
    , m_pieceSize(pieceSize)
{
}

QRect TBoardGeometry::CellRect(TDisplayCell cell) const
{
    return QRect(cell.column * m_width + m_left, cell.row * m_height + m_top, m_width, m_height);
}

QPoint TBoardGeometry::PieceOrigin(TDisplayCell cell) const
{
    // Integer division truncates toward zero, also when the piece picture is
    // larger than the cell.
    const int ox = (m_width - m_pieceSize.width()) / 2;
    const int oy = (m_height - m_pieceSize.height()) / 2;
    return CellRect(cell).topLeft() + QPoint(ox, oy);
}

std::optional<TDisplayCell> TBoardGeometry::CellAt(QPoint pixel) const
{
    // Columns outer, rows inner, first hit wins: the order matters only for
    // skins whose cells overlap.
    for (int column = 0; column < BoardWidth; ++column)
        for (int row = 0; row < BoardHeight; ++row)
            if (CellRect({column, row}).contains(pixel))
                return TDisplayCell{column, row};
    return std::nullopt;
}

} // namespace dv
