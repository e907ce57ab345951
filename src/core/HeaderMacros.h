#pragma once

#include "XQDataHeader.h"

#include <QString>

#include <functional>
#include <span>

namespace dv {

struct THeaderField;

// Turns a display text (simplified Chinese) into the script its reader
// sees: the interface language's conversion for pages and labels, the
// format's language for text records.
using TScriptConversion = std::function<QString(const QString&)>;

// One header macro: a word in braces and how its value is made, either a
// field's value as it is or a formatted value (names, FEN, line break, ...).
struct THeaderMacro {
    QString word;
    const THeaderField* field = nullptr; // the plain macros
    QString (*derived)(const TXQDataHeader&, const TScriptConversion&) = nullptr;
};

// Every macro, in the order in which they are replaced.
std::span<const THeaderMacro> HeaderMacros();

// Replaces the header macros ("{REDNAME}", "{TITLE}", "{FEN}", ...) of a
// text by the header's values, every occurrence and in any letter case. The
// macros are replaced one after the other in their order, so a value that
// itself holds a later macro is expanded too. Names of enumerated values
// and the opening's name go through `toScript`; record texts are inserted as
// they are. An empty `toScript` leaves the names as they are.
QString ExpandHeaderMacros(const QString& text, const TXQDataHeader& header, const TScriptConversion& toScript);

} // namespace dv
