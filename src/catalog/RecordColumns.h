#pragma once

#include "core/Piece.h"
#include "core/XQDataHeader.h"

#include <QString>

#include <cstdint>
#include <span>

namespace dv {

// How a column of the library record list shows and compares its field.
enum class TRecordColumnKind : std::uint8_t {
    Text,         // the header text, compared in UTF-16 code unit order
    Rating,       // a text; numbers compare as numbers
    Ecco,         // the opening code and name; compared by the code's characters
    RecordType,   // shown by its short name, compared as a number
    RecordResult, // shown by its name, compared as a number
    Color,        // shown as the side's name, compared as a number
    Bout,         // shown and compared as a number
};

// One of the 35 header columns of the record list, in tag order (tags 1 to
// 35; tag 0 is the row number). Its width comes from RecordColumnsSet.dat.
struct TRecordColumn {
    int tag;
    const char16_t* simplified;
    const char16_t* traditional;
    const char16_t* english;
    TRecordColumnKind kind;
    QString TXQDataHeader::*text = nullptr;        // Text and Rating
    std::int32_t TXQDataHeader::*number = nullptr; // the others
};

std::span<const TRecordColumn> RecordColumns();
QString RecordColumnCaption(const TRecordColumn& column, TLanguage language);
// The caption and width of the row number column.
QString RecordNumberCaption(TLanguage language);
inline constexpr int RecordNumberWidth = 70;

// A column's value as the list keeps it: the text of text columns (the
// code's characters for the opening), the number of the others.
struct TRecordCell {
    QString text;
    std::int32_t number = 0;
};
TRecordCell RecordCellOf(const TXQDataHeader& header, const TRecordColumn& column);
// What the cell shows (before conversion to the interface script).
QString RecordCellText(const TRecordCell& cell, const TRecordColumn& column, TLanguage language);

} // namespace dv
