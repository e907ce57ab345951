/*
 * Turns script values into text: UTF-8 texts are decoded, numbers are written in general format
 * with 14 significant digits, and other kinds give empty text.
 */
#include "ScriptValue.h"

#include <charconv>

namespace dv {

QString ScriptNumberText(double number)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number, std::chars_format::general, 14);
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(text, end - text);
}

QString TScriptValue::ToText() const
{
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return QString::fromUtf8(*bytes);
    if (const auto* number = std::get_if<double>(&value))
        return ScriptNumberText(*number);
    return QString();
}

} // namespace dv
