/*
 * Builds and checks the 64-byte library header. DVLHeaderBytes writes the magic and then each
 * field at its fixed offset. ParseDVLHeader checks the magic, the table's fit in the file and the
 * version in that order, and tells a file of the older generation apart. ParseReadableDVLHeader
 * checks only the magic and the version.
 */
#include "DVLFormat.h"

#include "formats/LittleEndian.h"

#include <cstring>

namespace dv {

namespace {

// With its zero byte the magic fills bytes 0 to 15, and the version follows at byte 16.
constexpr char Magic[] = "DorvantaLibrary";   // 15 characters and the zero byte
constexpr char OldMagic[] = "Dorvanta";        // the older generation starts so

void readFields(const char* b, TDVLFileHeader& header)
{
    header.version = GetI32(b + DVLVersionAt);
    std::memcpy(header.changeGuid, b + DVLGuidAt, sizeof header.changeGuid);
    header.displayOrder = GetI32(b + DVLDisplayOrderAt);
    header.compactFlag = GetI32(b + DVLCompactFlagAt);
    header.capacity = GetI32(b + DVLCapacityAt);
}

// The characters of the first 16 bytes before the first zero byte.
bool hasMagic(const char* b) { return qstrnlen(b, 16) == 15 && std::memcmp(b, Magic, 15) == 0; }

} // namespace

QByteArray DVLHeaderBytes(const TDVLFileHeader& header)
{
    QByteArray bytes(DVLHeaderSize, '\0');
    char* b = bytes.data();
    std::memcpy(b, Magic, sizeof Magic);
    PutI32(b + DVLVersionAt, header.version);
    std::memcpy(b + DVLGuidAt, header.changeGuid, sizeof header.changeGuid);
    PutI32(b + DVLDisplayOrderAt, header.displayOrder);
    PutI32(b + DVLCompactFlagAt, header.compactFlag);
    PutI32(b + DVLCapacityAt, header.capacity);
    return bytes;
}

TDVLStatus ParseDVLHeader(QByteArrayView bytes, std::int64_t fileSize, TDVLFileHeader& header)
{
    if (bytes.size() < DVLHeaderSize)
        return lsNotLibrary;
    const char* b = bytes.data();
    if (!hasMagic(b))
        return std::memcmp(b, OldMagic, 8) == 0 ? lsOldFormat : lsNotLibrary;
    // The fields are read before the remaining checks, so `header` is filled even when the status
    // is not lsOK.
    readFields(b, header);
    // A table of no entries could never grow; no program writes one.
    if (header.capacity <= 0 || fileSize < DVLDataOffset(header.capacity))
        return lsNotLibrary;
    // The size check comes first, so a truncated file from a newer program reports lsNotLibrary.
    // At capacity 128 the file needs 64 + 66560 + 128 * 276 = 101952 bytes.
    if (header.version > DVLVersion)
        return lsVersionTooNew;
    return lsOK;
}

bool ParseReadableDVLHeader(QByteArrayView bytes, TDVLFileHeader& header)
{
    if (bytes.size() < DVLHeaderSize || !hasMagic(bytes.data()))
        return false;
    readFields(bytes.data(), header);
    // Capacity and file size go unchecked here, so callers that walk the table must check them
    // themselves.
    return header.version <= DVLVersion;
}

} // namespace dv
