#pragma once

#include "RecordColumns.h"

namespace dv {

// The ascending order of two cells of a record list column: negative, zero
// or positive. Texts compare by UTF-16 code units (letter case counts),
// numbers as numbers, the opening by its code's characters.
//
// Ratings are numbers in most records but free text in all: empty texts come
// first, then decimal integers by value, then every other text by code
// units. Comparing numbers as numbers and everything else as text would not
// be an order at all ("9" < "10" < "1a" < "9"), and sorting by it could
// crash; this one agrees with it wherever it is consistent (a pair of
// numbers, a number against a letter).
int CompareRecordCells(const TRecordCell& a, const TRecordCell& b, TRecordColumnKind kind);

} // namespace dv
