#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// The "ANSI" code page of texts exchanged with older Chinese programs and
// plug-ins: GBK.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

} // namespace dv
