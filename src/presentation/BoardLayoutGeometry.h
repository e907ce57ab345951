#pragma once

#include "BoardGeometry.h"
#include "BoardShowSet.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace dv {

// A spot of a position setup board: a board square (x 0..8, y 0..9), a
// reserve place given by the slot of its piece (x = slot, y = ReserveSpotY),
// or none (-1, -1). The same form names the selected piece.
inline constexpr int ReserveSpotY = 99;

struct TLayoutSpot {
    int x = -1;
    int y = -1;

    static constexpr TLayoutSpot None() { return {}; }
    static constexpr TLayoutSpot Square(int x, int y) { return {x, y}; }
    static constexpr TLayoutSpot Reserve(int slot) { return {slot, ReserveSpotY}; }

    constexpr bool IsNone() const { return !IsSquare() && !IsReserve(); }
    constexpr bool IsSquare() const { return x >= 0 && x < 9 && y >= 0 && y < 10; }
    constexpr bool IsReserve() const { return y == ReserveSpotY && x >= 1 && x <= 32; }
    friend constexpr bool operator==(TLayoutSpot, TLayoutSpot) = default;
};

// Pixel geometry of a setup board on its skin: where squares and reserve
// places are drawn and hit. The board is seen from Red's side, or turned
// half round when flipped, which also swaps the reserve rows of the sides.
// The reserve columns sit half a cell to the right of the files; the rows
// below the board are pushed 2 pixels down and those above 2 pixels up, as
// setup skins are drawn for.
class TBoardLayoutGeometry {
public:
    TBoardLayoutGeometry() = default;
    // pieceSize is one cell of the piece strip.
    TBoardLayoutGeometry(const TBoardShowSet& set, QSize pieceSize, bool flipped);

    bool Flipped() const { return m_flipped; }

    // Top-left corner of a piece picture on a square, and the square's hit area.
    QPoint SquareOrigin(int x, int y) const;
    QRect SquareRect(int x, int y) const;
    // The same for a reserve place 1..32.
    QPoint PlaceOrigin(int place) const;
    QRect PlaceRect(int place) const;

    // The board squares first (files outer, ranks inner, first hit wins),
    // then the reserve places in place order.
    TLayoutSpot SpotAt(QPoint pixel) const;

private:
    TDisplayCell Cell(int x, int y) const;
    // The display column and row of a place.
    QPoint PlaceCell(int place) const;

    TBoardShowSet m_set;
    TBoardGeometry m_board;
    QSize m_pieceSize;
    bool m_flipped = false;
};

} // namespace dv
