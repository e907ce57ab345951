#pragma once

#include "Board.h"
#include "MoveNameCode.h"

#include <QString>

namespace dv {

// The four-character name of a move (炮二平五 / 炮二平五 / C2.5). Pieces that
// share a file are told apart as front/middle/rear (or by ordinal) the way
// players write them. The move must be one that canmove allows; squares out
// of range or an empty source raise EInternalError. Positions with more
// identical pieces than a full set still get a name.
QString getmovename(const TBoard& board, int fx, int fy, int tx, int ty, TLanguage language);

// The name code of the same name; zero for English, whose letters are not
// in the code table.
TMoveNameCode getmovecode(const TBoard& board, int fx, int fy, int tx, int ty, TLanguage language);

} // namespace dv
