/*
 * Checks reading skin pointer files from bytes and using them on the board. The helpers build
 * files in memory: CursorFile writes a one-colour image with Qt's ico writer and patches it into a
 * cursor, while Chunk and AnimatedCursorFile wrap frames into RIFF chunks. The first test feeds
 * good and damaged bytes to SkinCursorFromBytes. The second writes pointer files beside copies of
 * the Default skin and reads, through BoardBoxFixture, the pointer shown over two board cells.
 */
#include "BoardBoxFixture.h"
#include "presentation/SkinCursor.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

using namespace dv;
using namespace dv::test;

namespace {

// A Windows cursor file: an icon file with type 2 and the hot spot where an
// icon keeps planes and bit count.
QByteArray CursorFile(QSize size, QPoint hotSpot)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    // Offset 2 holds the file type: 1 for icons, 2 for cursors.
    qToLittleEndian<quint16>(2, bytes.data() + 2);
    // Offsets 10 and 12 fall in the first directory entry (6-byte header plus 4), where a cursor
    // keeps the hot spot.
    qToLittleEndian<quint16>(quint16(hotSpot.x()), bytes.data() + 10);
    qToLittleEndian<quint16>(quint16(hotSpot.y()), bytes.data() + 12);
    return bytes;
}

// RIFF chunk: four-character id, little-endian body size, body, and a pad byte after an odd body
// so the next chunk starts on an even offset; the size does not count the pad.
QByteArray Chunk(const char* id, const QByteArray& body)
{
    QByteArray chunk(id, 4);
    char size[4];
    qToLittleEndian<quint32>(quint32(body.size()), size);
    chunk.append(size, 4).append(body);
    if (body.size() & 1)
        chunk.append('\0');
    return chunk;
}

// An animated cursor: RIFF/ACON with a header and a list of frames.
QByteArray AnimatedCursorFile(const QList<QByteArray>& frames)
{
    // The LIST body starts with its type "fram", then one icon chunk per frame.
    QByteArray list("fram");
    for (const QByteArray& frame : frames)
        list.append(Chunk("icon", frame));
    // The anih header is 36 zero bytes, so only the frame list carries data.
    const QByteArray body = QByteArray("ACON") + Chunk("anih", QByteArray(36, '\0')) + Chunk("LIST", list);
    return Chunk("RIFF", body);
}

} // namespace

TEST(SkinCursor, CursorFilesAndTheirHotSpots)
{
    TestApplication();
    // A 32 by 32 black image with hot spot 3,5.
    const QByteArray still = CursorFile({32, 32}, {3, 5});
    const auto cursor = SkinCursorFromBytes(still);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(3, 5));
    EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));

    // Animated: the first frame is used.
    const auto animated
        = SkinCursorFromBytes(AnimatedCursorFile({CursorFile({32, 32}, {7, 9}), CursorFile({32, 32}, {1, 1})}));
    ASSERT_TRUE(animated.has_value());
    EXPECT_EQ(animated->hotSpot(), QPoint(7, 9));

    struct Case {
        QByteArray bytes;
        const char* why;
    };
    QByteArray typeThree = still;
    qToLittleEndian<quint16>(3, typeThree.data() + 2);
    QByteArray oversizedChunk = AnimatedCursorFile({still});
    // RIFF id and size (8), ACON (4), anih id and size (8), its 36 bytes and the LIST id (4) add
    // up to offset 60, the LIST size field, which now claims far more than the file holds.
    qToLittleEndian<quint32>(0x7FFFFFF0u, oversizedChunk.data() + 4 + 4 + 4 + 4 + 4 + 36 + 4);
    // 21 bytes is one short of the 6-byte header plus one 16-byte directory entry, and 40 bytes
    // ends inside the image data.
    const Case broken[] = {
        {{}, "empty"},
        {still.left(21), "shorter than a directory"},
        {typeThree, "neither icon nor cursor"},
        {still.left(40), "image data cut off"},
        {AnimatedCursorFile({}), "animation without frames"},
        {oversizedChunk, "a chunk longer than the file"},
        {QByteArray("RIFF\x04\0\0\0ACON", 12), "header only"},
    };
    for (const Case& c : broken)
        EXPECT_FALSE(SkinCursorFromBytes(c.bytes).has_value()) << c.why;
}

TEST_F(BoardBoxFixture, SkinPointersReplaceTheSystemOnes)
{
    QTemporaryDir dir;
    const QString skin = dir.path() + QLatin1Char('/');
    for (const char* file : {"Set.ini", "Board.bmp", "Piece.bmp"})
        ASSERT_TRUE(QFile::copy(SkinDir(QStringLiteral("Default")) + QLatin1String(file), skin + QLatin1String(file)));
    auto write = [&skin](const char* name, const QByteArray& bytes) {
        QFile file(skin + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("Arrow.cur", CursorFile({32, 32}, {1, 2}));
    write("HandPoint.cur", CursorFile({32, 32}, {3, 4}));
    // The animated hand wins over the still one.
    write("HandPoint.ani", AnimatedCursorFile({CursorFile({32, 32}, {5, 6})}));
    // The box takes the copied skin folder, which now holds the three pointer files.
    box->SetSkinPath(skin);
    box->Redraw();

    // Cell 4,5 shows hot spot 1,2 from Arrow.cur; cell 7,7 shows 5,6 from HandPoint.ani instead of
    // 3,4 from HandPoint.cur.
    EXPECT_EQ(PointerOver(CellCentre(4, 5)).hotSpot(), QPoint(1, 2));
    EXPECT_EQ(PointerOver(CellCentre(7, 7)).hotSpot(), QPoint(5, 6));
}
