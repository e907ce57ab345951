#pragma once

#include "core/HeaderMacros.h"
#include "core/Piece.h"
#include "core/XQDataHeader.h"

#include <QString>

namespace dv {

// The header macros of pages and board labels: ExpandHeaderMacros of the
// core with names of enumerated values written in the script of `language`
// (the interface language's conversion). The AutoCode rule for record texts
// is the caller's.
QString ExpandHeaderMacros(const QString& text, const TXQDataHeader& header, TLanguage language);

} // namespace dv
