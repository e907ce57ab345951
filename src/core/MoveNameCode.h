#pragma once

#include "Piece.h"

#include <QString>

#include <array>
#include <cstdint>
#include <iterator>

namespace dv {

// A four-character Chinese move name stored as four 1-based indexes into
// MoveNameChars; four zero bytes mean "no name".
using TMoveNameCode = std::array<std::uint8_t, 4>;

inline constexpr TMoveNameCode NoNameCode{};

// Every character a stored name may use. The order is part of the record
// formats: never reorder or insert.
inline constexpr char16_t MoveNameChars[] =
    u"车马相仕帅炮兵象士将卒車馬帥將一二三四五六七八九１２３４５６７８９後進前中后进退平＝开始開";
inline constexpr int MoveNameCharCount = 45;
static_assert(std::size(MoveNameChars) == MoveNameCharCount + 1);

// Bytes outside 1..45 contribute nothing; a result that is not four
// characters long is empty.
QString NameCodeToText(const TMoveNameCode& code);

// The zero code unless the text is four characters that all occur in
// MoveNameChars (first occurrence wins).
TMoveNameCode TextToNameCode(const QString& text);

// "＝开始＝", or "＝開始＝" under the traditional interface.
TMoveNameCode RootNameCode(TLanguage language);

} // namespace dv
