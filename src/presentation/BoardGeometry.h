#pragma once

#include "BoardShowSet.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace dv {

// A cell of the picture: column 0..8 from the left, row 0..9 from the top.
struct TDisplayCell {
    int column = 0;
    int row = 0;
    friend constexpr bool operator==(TDisplayCell, TDisplayCell) = default;
};

// Where board square (x, y) is drawn. Upside down is a half-turn of the
// board; mirrored flips the columns of whatever the half-turn gave. The
// mapping is its own inverse, so it also turns a display cell back into
// a board square (pass the cell as x = column, y = row).
constexpr TDisplayCell DisplayCell(int x, int y, bool topBottomInversion, bool leftRightInversion)
{
    int column = topBottomInversion ? 8 - x : x;
    if (leftRightInversion)
        column = 8 - column;
    return {column, topBottomInversion ? 9 - y : y};
}

// Pixel geometry of a board view: the cells of the skin's board picture and
// the offsets that centre a piece picture in its cell.
class TBoardGeometry {
public:
    TBoardGeometry() = default;
    // pieceSize is one cell of the piece strip (width div 16, height div 2).
    TBoardGeometry(const TBoardShowSet& set, QSize pieceSize);

    QRect CellRect(TDisplayCell cell) const;
    // Top-left corner at which a piece picture is drawn in that cell.
    QPoint PieceOrigin(TDisplayCell cell) const;
    // The cell under a pixel; none outside every cell.
    std::optional<TDisplayCell> CellAt(QPoint pixel) const;

    QSize PieceSize() const { return m_pieceSize; }

private:
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    QSize m_pieceSize;
};

} // namespace dv
