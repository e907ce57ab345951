/*
 * Turns the registry's pipe-separated filter text into file dialog filter strings.
 */
#include "DialogFilter.h"

#include <QRegularExpression>

namespace dv {

QStringList DialogFilters(const QString& filterText)
{
    // The registry's descriptions may already end in their masks.
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filterText.split(u'|');
    QStringList filters;
    // Parts are read in pairs; a trailing description without masks is dropped, so "A|*.a|B" gives
    // one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = QString(parts[i]).remove(trailingMasks);
        // "*.a; *.b" becomes "*.a *.b": the semicolon turns into a space and simplified folds the
        // double space.
        const QString masks = QString(parts[i + 1]).replace(u';', u' ').simplified();
        filters << description + QStringLiteral(" (") + masks + u')';
    }
    return filters;
}

} // namespace dv
