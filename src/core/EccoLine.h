#pragma once

#include "MoveGen.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dv {

// Plies of a line the opening classification looks at.
inline constexpr int EccoPlies = 20;

// The line as the opening rules see it: its first EccoPlies moves from the
// start position (Red to move), each named in simplified Chinese in its own
// position. A game whose first move off the middle file starts on Red's left
// half is read mirrored, so that 炮八平五 games name like 炮二平五 games. The
// names end at the first move the rules refuse.
QStringList EccoMoveNames(const std::vector<TMove>& moves);

// Reads a line of four-character move names (letters such as C2.5N8+7 or
// Chinese) from the start position, with or without blanks between them;
// reading stops at the first name that does not read.
std::vector<TMove> EccoMovesFromText(const QString& text);

} // namespace dv
