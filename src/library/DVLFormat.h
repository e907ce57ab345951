#pragma once

#include "DVLStatus.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace dv {

// The fixed parts of a library file: a 64-byte header, the information
// block, a table of fixed-size entries and a data area of 4096-byte blocks
// that the entries own in table order. Numbers little-endian, texts UTF-16LE.

inline constexpr std::int64_t DVLHeaderSize = 64;
inline constexpr std::int64_t DVLInfoOffset = DVLHeaderSize;
inline constexpr std::int64_t DVLInfoSize = 66560;
inline constexpr std::int64_t DVLTableOffset = DVLInfoOffset + DVLInfoSize;
inline constexpr std::int64_t DVLEntrySize = 276;
inline constexpr std::int64_t DVLBlockSize = 4096;
inline constexpr std::int32_t DVLVersion = 3;
inline constexpr std::int32_t DVLInitialCapacity = 128;
inline constexpr std::int32_t DVLLastDisplayOrder = 0x7FFFFFFF; // new libraries sort last

// Header fields.
inline constexpr int DVLVersionAt = 16;
inline constexpr int DVLGuidAt = 20;
inline constexpr int DVLDisplayOrderAt = 52;
inline constexpr int DVLCompactFlagAt = 56;
inline constexpr int DVLCapacityAt = 60;

inline constexpr std::int64_t DVLEntryOffset(std::int64_t slot) { return DVLTableOffset + slot * DVLEntrySize; }
inline constexpr std::int64_t DVLDataOffset(std::int64_t capacity) { return DVLEntryOffset(capacity); }
// Blocks that hold `size` bytes.
inline constexpr std::int64_t DVLBlocksFor(std::int64_t size) { return (size + DVLBlockSize - 1) / DVLBlockSize; }

struct TDVLFileHeader {
    std::int32_t version = DVLVersion;
    char changeGuid[16] = {};
    std::int32_t displayOrder = DVLLastDisplayOrder;
    std::int32_t compactFlag = 0; // 1 once an entry was freed and the file wants compacting
    std::int32_t capacity = DVLInitialCapacity;
};

// The 64 stored bytes; the reserved bytes are zero.
QByteArray DVLHeaderBytes(const TDVLFileHeader& header);

// Checks the first bytes of a file of `fileSize` bytes and reads its header:
// lsOK, lsNotLibrary, lsOldFormat or lsVersionTooNew. Fewer than 64 bytes
// are lsNotLibrary.
TDVLStatus ParseDVLHeader(QByteArrayView bytes, std::int64_t fileSize, TDVLFileHeader& header);

// The header, checking only what a reader of single facts needs: the magic
// and a version this program reads.
bool ParseReadableDVLHeader(QByteArrayView bytes, TDVLFileHeader& header);

} // namespace dv
