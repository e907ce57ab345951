#pragma once

#include <QString>

namespace dv {

// Coordinate name of a move, H2-E2: files A..I from Red's left, ranks 0..9
// from Red's back rank. Empty when a square is off the board (the root of a
// move tree has no move).
QString geticcs(int fx, int fy, int tx, int ty);

// Reads the coordinate name in either case, ignoring surrounding blanks and
// control characters. No rule check.
bool parseiccs(const QString& text, int& fx, int& fy, int& tx, int& ty);

} // namespace dv
