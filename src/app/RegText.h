#pragma once

#include <QString>

#include <optional>

namespace dv {

// Settings texts are stored as one line of Base64 (standard alphabet, "="
// padding, no line breaks) of the text's UTF-16LE bytes.
QString EncodeRegText(const QString& text);

// The text of a stored value, up to its first zero character; none when the
// value is not valid Base64 or does not hold whole UTF-16 units.
std::optional<QString> DecodeRegText(const QString& stored);

} // namespace dv
