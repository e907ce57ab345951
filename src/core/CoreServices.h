#pragma once

#include "Piece.h"

#include <QString>

#include <functional>

namespace dv {

// What the core reads from higher layers (the settings store and the
// interface language) without depending on them. The application installs
// the real services at start-up; until then the defaults below apply.
struct TCoreServices {
    std::function<QString()> userName;                    // empty text when unset
    std::function<QString()> userEmail;                   // empty text when unset
    std::function<QString(const QString&)> toTraditional; // identity when unset
    std::function<QString(const QString&)> toSimplified;  // identity when unset
};

TCoreServices& coreServices();

// The text in the script of the language through the installed conversions:
// traditional characters for lgTraditional, simplified for the others.
QString ToLanguageScript(TLanguage language, const QString& text);

} // namespace dv
