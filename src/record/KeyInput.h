#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// Stands for a piece a key has not decided yet (Red's S: advisor or king;
// Black's Z/0: middle or pawn); a later key replaces it.
inline constexpr char16_t KeyInputPlaceholder = u'某';

// One key press of the four-key move input: pinyin initials and digits turn
// into the next character of a move name (p, 2, p, 5 -> 炮二平五) in the
// notation of `language` for the side to move. Keys that mean nothing at
// their place leave the text as it is; the text never gets shorter.
QString KeyInputStep(const QString& text, TPieceColor side, QChar key, TLanguage language);

} // namespace dv
