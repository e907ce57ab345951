#pragma once

#include "XQDataHeader.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

namespace dv {

// How a header field is held.
enum class THeaderFieldKind : std::uint8_t {
    Text,   // a text member
    Number, // an int32 member
    Ecco,   // the packed opening code (an int32 member); its text is the code's characters
    Board,  // the starting board
    Fen,    // no member of its own: board, colour, no-capture counter and bout as one FEN
};

// One field of the record header as every layer names it: scripts and dvtool
// by the script name, pages, labels and text records by the macro, people by
// the display name.
struct THeaderField {
    const char* scriptName;
    THeaderFieldKind kind;
    QString TXQDataHeader::*text = nullptr;        // Text fields
    std::int32_t TXQDataHeader::*number = nullptr; // Number and Ecco fields
    // The macro that inserts the member as it is ("{REDNAME}"); the macros
    // that format a value (names, FEN, ...) are listed with the macros.
    const char16_t* macro = nullptr;
    const char16_t* label = nullptr;     // simplified display name, where the program shows one
    const char16_t* englishLabel = nullptr;
    // Display names of the values of an enumerated number field.
    QString (*valueName)(int value, TLanguage language) = nullptr;
};

// The 39 members in their order in the header, then "fen", the start
// position that scripts and pages read and write as one text.
std::span<const THeaderField> HeaderFields();

// The field of a script name (exact letter case); null when there is none.
const THeaderField* FindHeaderField(QStringView scriptName);

// The field's value as text: texts as they are, numbers in decimal, the
// opening code as its characters, the board as the first part of a FEN and
// the start position as FEN. A board that holds no valid piece gives an
// empty text for both.
QString HeaderFieldText(const TXQDataHeader& header, const THeaderField& field);

// The FEN of the header's start position; empty when the board holds no
// valid piece (damaged data from a file or a script).
QString HeaderStartFen(const TXQDataHeader& header);

// The field's display name: the English one for lgEnglish, the simplified
// one (in traditional characters for lgTraditional, through the installed
// conversion) otherwise. A field without a Chinese name shows its English
// name.
QString HeaderFieldLabel(const THeaderField& field, TLanguage language);

} // namespace dv
