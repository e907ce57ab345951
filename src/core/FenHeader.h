#pragma once

#include <QString>

namespace dv {

struct TXQDataHeader;

// The position a FEN gives, as a record's start: the header's board, side to
// move and counters. False, the header unchanged, when the text does not
// read (a counter that is no number included).
bool FENToHeader(const QString& fen, TXQDataHeader& header);

} // namespace dv
