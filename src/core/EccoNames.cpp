/*
 * Parses the tab-separated code table into a hash from code to its opening and variation names,
 * plus the codes in table order. Both are built in locals and moved in at the end, so a bad row
 * leaves the object empty rather than half filled.
 */
#include "EccoNames.h"

#include <QRegularExpression>

namespace dv {

bool TEccoNames::Parse(const QString& text)
{
    static const QRegularExpression codePattern(QStringLiteral("^[A-E][0-9][0-9]$"));
    QHash<QString, TNames> names;
    QStringList codes;
    m_error.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // n is 0-based and row 0 is the header, so errors report n + 1 as the row number in the text.
    for (qsizetype n = 1; n < lines.size(); ++n) { // the first row names the columns
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Duplicate codes are refused as well as malformed ones. A missing third cell is allowed:
        // value(2) then gives an empty variation.
        if (cells.size() < 2 || cells.size() > 3 || !codePattern.match(cells[0]).hasMatch() ||
            cells[1].isEmpty() || names.contains(cells[0])) {
            m_error = QStringLiteral("row %1: expected a new code, an opening name and a variation name").arg(n + 1);
            m_names.clear();
            m_codes.clear();
            return false;
        }
        names.insert(cells[0], {cells[1], cells.value(2)});
        codes << cells[0];
    }
    m_names = std::move(names);
    m_codes = std::move(codes);
    return true;
}

} // namespace dv
