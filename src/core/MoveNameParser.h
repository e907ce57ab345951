#pragma once

#include "Board.h"

#include <QString>

namespace dv {

// Reads a four-character move name for `side` (炮二平五, 砲２．５, C2.5, c2=5,
// 前兵进一, 二卒平４ ...), accepting the many character variants other
// programs and players write. On success the squares of the move are set;
// the answer is canmove with `checkself`. Names that cannot be read leave the
// squares unchanged. The letters H and E stand for knight and bishop, R is
// always the rook.
bool parsemovename(const TBoard& board, const QString& name, TPieceColor side, bool checkself, int& fx, int& fy,
                   int& tx, int& ty);

// Reads the name (without the self-check test) and carries the move out.
// The squares come back as square indexes (x + 9y); -1 and the board
// unchanged when the name does not read.
bool movestring(TBoard& board, const QString& name, TPieceColor side, int& fromSquare, int& toSquare);

} // namespace dv
