#pragma once

#include "core/Piece.h"

class QLocale;

namespace dv {

// The interface language a fresh installation starts with: traditional
// Chinese where the system writes Chinese in traditional characters (Taiwan,
// Hong Kong, Macao, or an explicit Hant locale), simplified otherwise.
TLanguage SystemInterfaceLanguage();
TLanguage InterfaceLanguageForLocale(const QLocale& locale);

} // namespace dv
