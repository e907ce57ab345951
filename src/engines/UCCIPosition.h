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

// A move in the engine's coordinates: file letter a..i, rank digit 0..9 from
// Red's side, from-square then to-square ("h2e2").
QString UCCIMoveText(int fx, int fy, int tx, int ty);
// Reads the first four characters of `text` as such a move; false when there
// are fewer or a square is off the board.
bool ParseUCCIMoveText(QStringView text, int& fx, int& fy, int& tx, int& ty);

} // namespace dv
