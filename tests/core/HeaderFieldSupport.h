#pragma once

// Header fields handled through the field table, for tests that must cover
// every field, including ones added later.

#include "core/Ecco.h"
#include "core/HeaderFields.h"

namespace dv::test {

// Gives the field a value that differs from the one of a new header and
// fits every format that stores it (the narrowest text field, a GUID text
// for `guid`, a valid side for `color`). The start position as a whole
// ("fen") is not changed here: its parts are fields of their own.
inline void changeField(TXQDataHeader& header, const THeaderField& field)
{
    switch (field.kind) {
    case THeaderFieldKind::Text:
        header.*field.text = field.text == &TXQDataHeader::guid
                                 ? QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")
                                 : QStringLiteral("字%1").arg(QLatin1StringView(field.scriptName)).left(15);
        break;
    case THeaderFieldKind::Number:
        header.*field.number += 1;
        break;
    case THeaderFieldKind::Ecco:
        header.*field.number = TextToEcco(QStringLiteral("C12"));
        break;
    case THeaderFieldKind::Board:
        header.board = EmptyBoard;
        header.board.at(4, 0) = {pkKing, pcBlack};
        header.board.at(3, 9) = {pkKing, pcRed};
        header.board.at(0, 5) = {pkRook, pcRed};
        break;
    case THeaderFieldKind::Fen:
        break;
    }
}

// Byte for byte equality of the field's member(s); "fen" compares its parts.
inline bool sameField(const TXQDataHeader& a, const TXQDataHeader& b, const THeaderField& field)
{
    switch (field.kind) {
    case THeaderFieldKind::Text:
        return a.*field.text == b.*field.text;
    case THeaderFieldKind::Number:
    case THeaderFieldKind::Ecco:
        return a.*field.number == b.*field.number;
    case THeaderFieldKind::Board:
        return a.board == b.board;
    case THeaderFieldKind::Fen:
        return a.board == b.board && a.color == b.color && a.noeatstep == b.noeatstep && a.bout == b.bout;
    }
    return false;
}

} // namespace dv::test
