#include "SkinCursor.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace dv {

namespace {

// Cursor files are a few kilobytes; an animated one rarely more than 100.
constexpr qint64 MaxCursorFileSize = 4 * 1024 * 1024;

quint16 U16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 U32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The "icon" chunk inside the "fram" list of a RIFF/ACON file: each such
// chunk is a complete .ico or .cur file.
std::optional<QByteArray> FirstAnimationFrame(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "ACON")
        return std::nullopt;
    auto findChunk = [&bytes](qsizetype from, qsizetype end, const char* id,
                              const char* listType) -> std::optional<std::pair<qsizetype, qsizetype>> {
        for (qsizetype at = from; at + 8 <= end;) {
            const qsizetype size = U32(bytes, at + 4);
            const qsizetype body = at + 8;
            if (size > end - body)
                return std::nullopt;
            if (bytes.mid(at, 4) == id && (!listType || (size >= 4 && bytes.mid(body, 4) == listType)))
                return std::pair{body, size};
            at = body + size + (size & 1); // chunks are padded to even length
        }
        return std::nullopt;
    };
    const auto frames = findChunk(12, bytes.size(), "LIST", "fram");
    if (!frames)
        return std::nullopt;
    const auto icon = findChunk(frames->first + 4, frames->first + frames->second, "icon", nullptr);
    if (!icon)
        return std::nullopt;
    return bytes.mid(icon->first, icon->second);
}

} // namespace

std::optional<QCursor> SkinCursorFromBytes(const QByteArray& bytes)
{
    if (const auto frame = FirstAnimationFrame(bytes))
        return SkinCursorFromBytes(*frame);
    // Icon directory: reserved 0, type 1 (icon) or 2 (cursor), count, then
    // 16-byte entries; a cursor keeps its hot spot where an icon keeps its
    // planes and bit count.
    if (bytes.size() < 22 || U16(bytes, 0) != 0 || U16(bytes, 4) == 0)
        return std::nullopt;
    const quint16 type = U16(bytes, 2);
    if (type != 1 && type != 2)
        return std::nullopt;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    int hotX = image.width() / 2;
    int hotY = image.height() / 2;
    if (type == 2) {
        hotX = qBound(0, int(U16(bytes, 10)), image.width() - 1);
        hotY = qBound(0, int(U16(bytes, 12)), image.height() - 1);
    }
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

std::optional<QCursor> LoadSkinCursor(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxCursorFileSize)
        return std::nullopt;
    return SkinCursorFromBytes(file.readAll());
}

} // namespace dv
