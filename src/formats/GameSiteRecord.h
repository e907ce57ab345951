#pragma once

// What the readers of the game sites' saved games share: they start from
// the standard position and build one line of moves from square
// coordinates, leaving names, pieces and legality to the record manager's
// validation.

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QString>

namespace dv {

// A reset header with the standard start position, Red to move.
void InitGameSiteHeader(TXQDataHeader& header);

// The square, or NoSquare when it is off the board; the validation then
// drops the move.
TNodeSquare GameSiteSquare(long long x, long long y);

// Appends the move as the only continuation of `parent` and returns it.
TMoveNode* AppendGameSiteMove(TMoveNode& parent, TNodeSquare from, TNodeSquare to);

// The file name without its folder and without its last four characters
// (the extension with its dot).
QString GameSiteTitle(const QString& fileName);

} // namespace dv
