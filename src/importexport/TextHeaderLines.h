#pragma once

#include "core/XQDataHeader.h"

#include <QStringView>

namespace dv {

// What a header line of a free-text game score sets.
enum class TTextHeaderKind {
    Text,          // a header text field
    TextNoEmail,   // a header text field, "(Email:)" taken out of the value
    Result,        // recordresult, from the words of the value
    Position,      // the starting position, from a FEN
    Dropped,       // nothing: the line is only dropped
};

struct TTextHeaderKey {
    const char16_t* word;
    TTextHeaderKind kind;
    QString TXQDataHeader::*field; // for the text kinds
    // A word that usually opens the header of a game (title, event, date,
    // place, players, position), so that it begins the next game of a text
    // that holds several.
    bool opensGame;
};

// The key a line begins with, the longest that fits ("红方用时" before
// "红方"); null for a line that begins with none.
const TTextHeaderKey* FindTextHeaderKey(QStringView line);

// The value of a key's line: the rest after the word, without the ":",
// "：" and blanks in front of it ("(Email:)" removed where the key says).
QString TextHeaderValue(QStringView line, const TTextHeaderKey& key);

} // namespace dv
