#include "RegText.h"

#include <QByteArray>

namespace dv {

QString EncodeRegText(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        bytes[2 * i] = char(unit & 0xFF);
        bytes[2 * i + 1] = char(unit >> 8);
    }
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> DecodeRegText(const QString& stored)
{
    // Base64 is ASCII; checking first keeps toLatin1 from turning other
    // characters into bytes that might decode by accident.
    // Padding is part of the stored form; a value of another length was cut.
    if (stored.size() % 4 != 0)
        return std::nullopt;
    for (const QChar c : stored)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() % 2 != 0)
        return std::nullopt;
    const QByteArray& bytes = decoded.decoded;
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

} // namespace dv
