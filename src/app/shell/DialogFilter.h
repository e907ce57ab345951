#pragma once

#include <QStringList>

namespace dv {

// The filters of a file dialog from the registry's filter text
// ("description|*.a;*.b|description|*.c"): one entry per pair, as
// "description (*.a *.b)", in the same order, so the n-th entry is the
// registry's filter n + 1.
QStringList DialogFilters(const QString& filterText);

} // namespace dv
