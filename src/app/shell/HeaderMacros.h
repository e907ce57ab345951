#pragma once

#include "core/Piece.h"
#include "core/XQDataHeader.h"

#include <QString>

namespace dv {

// Replaces the header macros ("{REDNAME}", "{TITLE}", "{FEN}", ...) of a
// text by the header's values, every occurrence and in any letter case. The
// macros are replaced one after the other in a fixed order, so a value that
// itself holds a later macro is expanded too. Names of enumerated values are
// written in the script of `language`.
QString ExpandHeaderMacros(const QString& text, const TXQDataHeader& header, TLanguage language);

} // namespace dv
