/*
 * Defines the two exception types. Each keeps its message as a QString next to the
 * std::runtime_error text. StrToInt is a strict decimal conversion that throws EConvertError when
 * the text is not a plain integer.
 */
#include "InternalError.h"

namespace dv {

EInternalError::EInternalError(const QString& message, const char* file, int line)
    : std::runtime_error(QStringLiteral("%1 (%2, line %3)").arg(message, QString::fromUtf8(file)).arg(line).toStdString()),
      m_message(message), m_file(file), m_line(line)
{
}

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

int StrToInt(const QString& text)
{
    bool ok = false;
    int value = 0;
    // QString::toInt accepts surrounding blanks; a counter with blanks is not a number here.
    if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
        value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace dv
