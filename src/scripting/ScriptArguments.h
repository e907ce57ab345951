#pragma once

#include "core/Piece.h"

#include <QString>

#include <vector>

namespace dv {

class TMoveManage;
class TScriptCall;
struct TMoveNode;

// Readings of arguments shared by the function groups; each refuses what
// would make the program read or write outside its objects.

// The operation or field word, compared without regard to case.
QString Word(const TScriptCall& call, int i);

// A board point 0 to 89; anything else is a script error.
int CheckedPoint(const TScriptCall& call, int i);

// A piece number: colour 0 to 2 times 16 plus kind 0 to 7; anything else
// is a script error.
TPiece CheckedPiece(const TScriptCall& call, int i);

// An index into a list of `count` items (`count` + 1 places when inserting).
int CheckedIndex(const TScriptCall& call, int i, int count);

// The record managers whose trees the script may change: its own and the
// record on the board.
std::vector<TMoveManage*> ReachableManagers(TScriptCall& call);

// A change to a node of a record's tree marks that record modified (and its
// views refresh).
void MarkModified(TScriptCall& call, const TMoveNode& node);

} // namespace dv
