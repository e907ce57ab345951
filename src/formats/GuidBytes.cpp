/*
 * Converts between the 16-byte binary GUID layout and its braced upper-case text, and makes new
 * random GUIDs. QUuid holds the three leading fields as numbers. Reading and putUuid both use
 * little-endian order, so the bytes do not depend on the machine.
 */
#include "GuidBytes.h"

#include "core/InternalError.h"
#include "LittleEndian.h"

#include <QRegularExpression>
#include <QUuid>

#include <cstring>

namespace dv {

namespace {

void putUuid(const QUuid& id, char* out)
{
    qToLittleEndian<quint32>(id.data1, out);
    qToLittleEndian<quint16>(id.data2, out + 4);
    qToLittleEndian<quint16>(id.data3, out + 6);
    std::memcpy(out + 8, id.data4, 8);
}

} // namespace

QString GuidBytesToText(QByteArrayView bytes)
{
    DV_ASSERT(bytes.size() >= GuidSize);
    const char* b = bytes.data();
    uchar tail[8];
    std::memcpy(tail, b + 8, 8);
    const QUuid id(qFromLittleEndian<quint32>(b), qFromLittleEndian<quint16>(b + 4),
                   qFromLittleEndian<quint16>(b + 6), tail[0], tail[1], tail[2], tail[3], tail[4], tail[5],
                   tail[6], tail[7]);
    return id.toString(QUuid::WithBraces).toUpper();
}

bool GuidTextToBytes(const QString& text, char* out)
{
    // Only the braced form the formats store counts as a GUID text.
    static const QRegularExpression form(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    // Text that is not braced, or has the wrong group lengths, is refused before QUuid parses it,
    // so `out` is left untouched.
    if (!form.match(text).hasMatch())
        return false;
    putUuid(QUuid::fromString(text), out);
    return true;
}

void NewGuidBytes(char* out) { putUuid(QUuid::createUuid(), out); }

} // namespace dv
