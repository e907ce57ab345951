#pragma once

#include "core/XQDataHeader.h"

#include <QString>

namespace dv {

// Fills the field words of a text head ({TITLE}, {REDNAME}, {FEN} ...; any
// letter case) with the header's values as they are stored; enumerated
// values by their display names in the language. The page templates expand
// the same words with more formatting; this plain form serves writers that
// have nothing better.
QString FillPlainHeaderFields(const QString& head, const TXQDataHeader& header, int language);

} // namespace dv
