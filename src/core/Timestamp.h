#pragma once

#include <QDateTime>
#include <QString>

namespace dv {

// Local time as 2008-03-05 9:07:03 (with "-" and ":"): year, month and day
// with two digits, the hour without a leading zero.
QString FormatTimestamp(const QString& dateSeparator = QStringLiteral("-"),
                        const QString& timeSeparator = QStringLiteral(":"));
QString FormatTimestamp(const QDateTime& when, const QString& dateSeparator = QStringLiteral("-"),
                        const QString& timeSeparator = QStringLiteral(":"));

} // namespace dv
