/*
 * Builds the fixed UCCI start-up lines for an engine and decides from the settings whether a
 * search has no limit of its own.
 */
#include "UCCICommands.h"

namespace dv {

QStringList UCCIStartupCommands(const QString& bookPath, const QString& extra)
{
    QStringList lines{QStringLiteral("ucci"), QStringLiteral("setoption usemillisec true"),
                      QStringLiteral("setoption promotion false")};
    // The book is switched on before its file is named, and both lines are left out when there is
    // no book.
    if (!bookPath.isEmpty())
        lines << QStringLiteral("setoption usebook true") << QStringLiteral("setoption bookfiles ") + bookPath;
    lines << QStringLiteral("setoption hashsize 0") << QStringLiteral("setoption threads 0")
          << QStringLiteral("setoption idle none") << QStringLiteral("setoption pruning large")
          << QStringLiteral("setoption knowledge large") << QStringLiteral("setoption randomness none")
          << QStringLiteral("setoption style normal");
    if (!extra.isEmpty())
        lines << extra;
    return lines;
}

bool UCCISearchIsInfinite(const TEngineSettings& settings)
{
    // A depth of 0 counts as infinite only in depth mode; with useDeep false, a depth of 0 is
    // ignored and the time limit applies.
    return settings.useDeep && settings.deep == 0;
}

} // namespace dv
