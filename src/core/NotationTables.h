#pragma once

#include "Piece.h"

#include <QChar>

namespace dv {

// Word indexes of the notation rows: 0..8 are the numbers 1..9.
enum TNotationWord : int {
    nwFront = 9,
    nwMiddle = 10,
    nwRear = 11,
    nwAdvance = 12,
    nwRetreat = 13,
    nwSideways = 14,
};

// Name of a piece in a language: 车/車/R ... U+3000 for kind or colour 0.
QChar PieceName(TLanguage language, TPieceColor color, TPieceKind kind);

// Word of the notation row of a side: Red counts 一..九, Black １..９ (full
// width), English 1..9; colour 0 gives a blank.
QChar NotationWord(TLanguage language, TPieceColor color, int index);

} // namespace dv
