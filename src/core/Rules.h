#pragma once

#include "Board.h"

namespace dv {

// May this piece stand on (x, y)? The board is not consulted, so the number
// of pieces of a kind is not limited here.
bool canput(const TBoard& board, TPiece piece, int x, int y);

// Is the move allowed by the moving piece's rules? With checkself, a move that
// leaves the mover's king attacked (or a mover without a king) is refused too.
// Whose turn it is is not checked. A cell of undefined kind raises EInternalError.
bool canmove(const TBoard& board, int fx, int fy, int tx, int ty, bool checkself);

// True when the move would leave the mover's king attacked, or the mover has no king.
bool selfcheck(const TBoard& board, int fx, int fy, int tx, int ty);

// Carries the move out with no rule check; squares out of range raise EInternalError.
void move(TBoard& board, int fx, int fy, int tx, int ty);

bool findpiece(const TBoard& board, TPiece piece);

// pcRed or pcBlack when that side has won (the other has no king or no legal
// move, stalemate included), else pcNone. Red is examined first.
TPieceColor getwinner(const TBoard& board);

} // namespace dv
