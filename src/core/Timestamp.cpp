/*
 * Formats a moment in local time as year, zero-padded month and day, a space, then the unpadded
 * hour and zero-padded minute and second, with separators chosen by the caller; the one-argument
 * form uses the current time.
 */
#include "Timestamp.h"

namespace dv {

QString FormatTimestamp(const QString& dateSeparator, const QString& timeSeparator)
{
    return FormatTimestamp(QDateTime::currentDateTime(), dateSeparator, timeSeparator);
}

QString FormatTimestamp(const QDateTime& when, const QString& dateSeparator, const QString& timeSeparator)
{
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Pads to two digits: 7 becomes "07", 12 stays "12".
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QString::number(d.year()) + dateSeparator + two(d.month()) + dateSeparator + two(d.day()) +
           QLatin1Char(' ') + QString::number(t.hour()) + timeSeparator + two(t.minute()) + timeSeparator +
           two(t.second());
}

} // namespace dv
