#pragma once

#include "core/Board.h"
#include "core/MoveGen.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace dv {

// A line of play written as plain text, as players copy it from a web page,
// a forum or another program: Chinese move names in either script
// ("1. 炮二平五 马８进７", "炮二平五 馬８進７") or coordinates ("h2e2 h9g7",
// "H2-E2"), numbered or not. The moves are read with the PGN reader's
// scanner, in one notation: coordinates when any coordinate move stands in
// the text, else Chinese names.
struct TMoveListText {
    enum class TStatus {
        Read,     // `moves` holds the whole line
        NoMoves,  // nothing but blanks, numbers and punctuation
        NotAList, // words, comments or variations stand between the moves; `word` is the first
        Illegal,  // move `failed` (0-based), written `word`, cannot be played there
    };
    TStatus status = TStatus::NoMoves;
    std::vector<TMove> moves;
    int failed = -1;
    QString word;
};

// Reads the text as moves played one after the other from `board` with
// `side` to move; every move must be legal (the own king never left in
// check).
TMoveListText ReadMoveListText(QStringView text, const TBoard& board, TPieceColor side);

} // namespace dv
