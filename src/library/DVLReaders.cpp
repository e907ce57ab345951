/*
 * Answers single questions about a library file, with each call opening the file read-only and
 * reading only the byte ranges it needs. The header parsers vouch for those bytes before any field
 * is trusted. ReadResourceFromFile rebuilds the entry table and block map to find a resource's
 * data, and ReadResourceText decodes that data as text.
 */
#include "DVLReaders.h"

#include "DVLBlockMap.h"
#include "DVLEntryTable.h"
#include "DVLFormat.h"
#include "DVLInfoBlock.h"
#include "DVLNameIndex.h"

#include "formats/GuidBytes.h"

#include "core/AnsiText.h"

#include <QBuffer>
#include <QFile>
#include <QStringConverter>

namespace dv {

namespace {

// The first `size` bytes of the file, or fewer when it is shorter.
bool readFront(const QString& path, std::int64_t size, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // QFile::read may return fewer bytes than asked for, so each caller checks the length it
    // needs.
    bytes = file.read(size);
    return true;
}

bool readRange(QFile& file, std::int64_t offset, std::int64_t size, QByteArray& bytes)
{
    // A range past the file's end fails here, so a short file never yields a partial buffer.
    if (offset < 0 || size < 0 || offset + size > file.size() || !file.seek(offset))
        return false;
    bytes = file.read(size);
    return bytes.size() == size;
}

} // namespace

TDVLStatus CheckLibraryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lsCannotOpen;
    TDVLFileHeader header;
    return ParseDVLHeader(file.read(DVLHeaderSize), file.size(), header);
}

bool ReadLibraryTitle(const QString& path, QString& name, std::int32_t& displayOrder)
{
    QByteArray front;
    TDVLFileHeader header;
    // The info block must be present in full, because readFront returns whatever shorter front the
    // file has.
    if (!readFront(path, DVLTableOffset, front) || front.size() < DVLTableOffset ||
        !ParseReadableDVLHeader(front, header))
        return false;
    name = ReadDVLInfo(front.sliced(DVLInfoOffset)).Name;
    displayOrder = header.displayOrder;
    return true;
}

QUuid ReadLibraryGuid(const QString& path)
{
    QByteArray front;
    TDVLFileHeader header;
    // The change GUID lies in the header, so 64 bytes are enough.
    if (!readFront(path, DVLHeaderSize, front) || !ParseReadableDVLHeader(front, header))
        return {};
    return QUuid::fromString(GuidBytesToText({header.changeGuid, GuidSize}));
}

bool ReadResourceFromFile(const QString& path, const QString& name, QIODevice& stream)
{
    QFile file(path);
    TDVLFileHeader header;
    QByteArray bytes;
    // ParseReadableDVLHeader does not check the capacity, so a negative one is rejected here
    // before it sizes the table read.
    if (!file.open(QIODevice::ReadOnly) || !readRange(file, 0, DVLTableOffset, bytes) ||
        !ParseReadableDVLHeader(bytes, header) || header.capacity < 0 ||
        !readRange(file, DVLTableOffset, header.capacity * DVLEntrySize, bytes))
        return false;
    const TDVLEntryTable table(std::move(bytes));
    TDVLBlockMap blocks;
    if (!blocks.build(table, DVLDataOffset(header.capacity)))
        return false;
    // The wanted name is cut to 127 characters before folding, matching how names are stored and
    // compared in TDVL.
    const QString wanted = TDVLNameIndex::key(StoredResourceName(name));
    for (int slot = 0; slot < blocks.allocatedCount(); ++slot) {
        if (!table.isInUse(slot) || table.isRecord(slot) || TDVLNameIndex::key(table.name(slot)) != wanted)
            continue;
        // The first matching slot in table order is read; its blocks must lie wholly inside the
        // file and be copied in full.
        return readRange(file, blocks.offset(slot), table.size(slot), bytes) &&
               stream.write(bytes) == bytes.size();
    }
    return false;
}

QString ReadResourceText(const QString& path, const QString& name)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!ReadResourceFromFile(path, name, buffer))
        return {};
    const QByteArray& bytes = buffer.data();
    // An encoding is found only from a UTF-8 or UTF-16 byte-order mark; data without one falls
    // back to the system code page.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (!marked)
        return FromAnsi(bytes);
    QStringDecoder decode(*marked); // drops the byte-order mark
    return decode(bytes);
}

} // namespace dv
