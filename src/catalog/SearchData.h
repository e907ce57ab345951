#pragma once

#include "core/Board.h"

#include <QString>

#include <cstdint>

namespace dv {

// The criteria of one position search; the script API sees the fields under
// these names.
struct TDVASearchData {
    TBoard board = EmptyBoard; // the empty board: position is no criterion
    bool type[4] = {true, true, true, true};          // record types 1..4 accepted
    bool result[5] = {true, true, true, true, true};  // results 0..4 accepted
    std::int32_t ecco = 0;     // packed opening code; 0 = any
    bool ignoreother = false;  // compare only the squares occupied on `board`
    bool onlyinit = false;     // compare only the records' starting positions
    bool pieceonly = false;    // compare the material only
    std::int32_t movecolor = 0; // side to move in the found position: 0 any, 1 red, 2 black
    QString content;           // text or regular expression in the searchable text
    bool isregexpr = false;
    QString red, black;        // parts of the players' names
    // 0 no limit; N > 0 longest line at most N moves; N < 0 more than -N;
    // |N| >= 10000: the position after exactly |N| - 10000 moves.
    std::int32_t step = 0;
    QString files;             // library paths, one per line; empty = all
    bool cumulative = false;   // add to the results of earlier searches
};

// What a caller gets for one search result.
struct TDVASearchResult {
    QString library;
    QString guid; // braced upper case
    QString title, red, black;
    std::int32_t recordtype = 0, result = 0, ecco = 0;
};

} // namespace dv
