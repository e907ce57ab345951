#pragma once

#include "core/Piece.h"

namespace dv {

// The piece strip of a skin is 16 cells wide: red pieces in kind order, black
// pieces in kind order, then the two marks.
inline constexpr int PieceStripCellCount = 16;
inline constexpr int LastMoveFromMarkCell = 14;
// Also marks the selected piece.
inline constexpr int LastMoveToMarkCell = 15;

// The strip cell of a piece; -1 for an empty cell or a kind or colour that
// has no picture.
constexpr int PieceStripCell(TPiece piece)
{
    if (piece.Kind < pkRook || piece.Kind > pkPawn || piece.Color < pcRed || piece.Color > pcBlack)
        return -1;
    return piece.Color * 7 + piece.Kind - 8;
}

} // namespace dv
