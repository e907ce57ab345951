#pragma once

#include "Board.h"

#include <QString>

namespace dv {

// The position drawn with box-drawing characters, one line per rank and one
// between ranks, CR LF after each; red pieces as (车), black as [将]. Columns
// line up in a font where Chinese and box characters are twice as wide as
// ASCII.
QString maketext(const TBoard& board, TLanguage language);

} // namespace dv
