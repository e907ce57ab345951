#include "FixedText.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dv {

QString Utf16LeToText(QByteArrayView bytes)
{
    // Measured first: most fixed fields of a record are empty or short, and
    // an index build reads dozens per record, so none is given more room
    // than its characters (an empty one none: still an empty, not a null, text).
    const char* p = bytes.data();
    const qsizetype chars = bytes.size() / 2;
    auto unit = [p](qsizetype i) {
        std::uint16_t u;
        std::memcpy(&u, p + 2 * i, 2); // zero in either byte order
        return u;
    };
    qsizetype n = 0;
    while (n < chars && unit(n) != 0)
        ++n;
    if (n == 0)
        return QString::fromLatin1("", 0);
    QString text(n, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, n, text.data());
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
