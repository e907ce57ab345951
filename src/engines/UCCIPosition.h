#pragma once

#include "core/Board.h"
#include "core/MoveGen.h"

#include <QString>

#include <vector>

namespace dv {

// What an engine is told about the position to search: the position after
// the last capture of the line (or the line's start when nothing was
// captured) and the moves played since. Engines use the moves to see
// repetitions, which a bare FEN would hide.
struct TUCCIPosition {
    TBoard baseBoard = InitialBoard;
    TPieceColor baseSide = pcRed;
    int baseMoveNumber = 1; // number of the next move at the base, as in a FEN
    std::vector<TMove> moves;
};

// Replays `moves` (no rule check; squares must be on the board) from a start
// position whose next move has the given number, and keeps the part after
// the last capture.
TUCCIPosition UCCIPositionFromMoves(const TBoard& start, TPieceColor side, int moveNumber,
                                    const std::vector<TMove>& moves);

// The position the moves lead to, with its side to move.
TBoard UCCIPositionBoard(const TUCCIPosition& position, TPieceColor* side = nullptr);

} // namespace dv
