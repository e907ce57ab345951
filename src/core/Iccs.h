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

// Reads a coordinate move at `at` in the text, in the form H2-E2 or in the
// compact form h2e2 that game collections and engines write, in either
// case; nothing around it is looked at. Answers the number of characters it
// takes (5 or 4), or 0 when no coordinate move stands there. No rule check.
int ReadIccsMoveAt(QStringView text, qsizetype at, int& fx, int& fy, int& tx, int& ty);

} // namespace dv
