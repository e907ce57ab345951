#include "FixedText.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace dv {

QString Utf16LeToText(QByteArrayView bytes)
{
    const qsizetype chars = bytes.size() / 2;
    QString text(chars, Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype n = 0;
    for (; n < chars; ++n) {
        const char16_t c = qFromLittleEndian<char16_t>(bytes.data() + 2 * n);
        if (c == 0)
            break;
        out[n] = QChar(c);
    }
    text.truncate(n);
    return text;
}

QByteArray TextToUtf16Le(const QString& text)
{
    QByteArray bytes(2 * text.size(), Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

void WriteFixedText(char* at, int chars, const QString& text)
{
    std::memset(at, 0, 2 * size_t(std::max(chars, 0)));
    const qsizetype used = std::min<qsizetype>(text.size(), chars - 1);
    if (used > 0)
        qToLittleEndian<char16_t>(text.utf16(), used, at);
}

} // namespace dv
