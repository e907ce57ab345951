/*
 * Gives typed access to the fixed 276-byte entries of a library's entry table, kept as one byte
 * array in stored order. Every getter and setter goes through at(), which asserts the slot and
 * returns the entry's first byte, then reads or writes a little-endian number or fixed UTF-16 text
 * at a constant offset. Records and resources share the name area from byte 20: a record keeps its
 * GUID there in 40 characters and its title from byte 100, while a resource's name may fill the
 * whole area.
 */
#include "DVLEntryTable.h"

#include "DVLFormat.h"
#include "formats/FixedText.h"
#include "formats/LittleEndian.h"

#include "core/InternalError.h"

#include <cstring>

namespace dv {

namespace {

constexpr int SequenceAt = 4;
constexpr int BlocksAt = 8;
constexpr int SizeAt = 12;
constexpr int NameAt = 20;
constexpr int NameBytes = 256;
// Forty UTF-16 characters from byte 20 end exactly at byte 100 (20 + 2 * 40), where the title
// begins.
constexpr int GuidChars = 40; // up to the title
constexpr int TitleAt = 100;
// Both texts run to the entry's last byte: 100 + 2 * 88 and 20 + 2 * 128 each give 276.
static_assert(TitleAt + 2 * (DVLRecordTitleChars + 1) == DVLEntrySize);
static_assert(NameAt + 2 * (DVLResourceNameChars + 1) == DVLEntrySize);

} // namespace

TDVLEntryTable::TDVLEntryTable(QByteArray bytes)
    : m_bytes(std::move(bytes)), m_capacity(int(m_bytes.size() / DVLEntrySize))
{
    // Only whole entries are kept; for example, 600 bytes give capacity 2 and are cut to 552.
    m_bytes.truncate(m_capacity * DVLEntrySize);
}

const char* TDVLEntryTable::at(int slot) const
{
    DV_ASSERT(slot >= 0 && slot < m_capacity);
    return m_bytes.constData() + slot * DVLEntrySize;
}

char* TDVLEntryTable::at(int slot)
{
    DV_ASSERT(slot >= 0 && slot < m_capacity);
    return m_bytes.data() + slot * DVLEntrySize;
}

QByteArrayView TDVLEntryTable::entryBytes(int slot) const { return {at(slot), DVLEntrySize}; }

void TDVLEntryTable::setEntryBytes(int slot, QByteArrayView bytes)
{
    DV_ASSERT(bytes.size() == DVLEntrySize);
    std::memcpy(at(slot), bytes.data(), DVLEntrySize);
}

void TDVLEntryTable::grow(int capacity)
{
    DV_ASSERT(capacity >= m_capacity);
    // New entries are all zero, so their flags show them as neither allocated nor in use.
    m_bytes.append((capacity - m_capacity) * DVLEntrySize, '\0');
    m_capacity = capacity;
}

std::uint8_t TDVLEntryTable::flags(int slot) const { return std::uint8_t(*at(slot)); }
std::int32_t TDVLEntryTable::sequence(int slot) const { return GetI32(at(slot) + SequenceAt); }
std::int32_t TDVLEntryTable::blocks(int slot) const { return GetI32(at(slot) + BlocksAt); }
std::int64_t TDVLEntryTable::size(int slot) const { return GetI64(at(slot) + SizeAt); }

QString TDVLEntryTable::name(int slot) const { return Utf16LeToText({at(slot) + NameAt, NameBytes}); }

QString TDVLEntryTable::title(int slot) const
{
    return Utf16LeToText({at(slot) + TitleAt, 2 * (DVLRecordTitleChars + 1)});
}

void TDVLEntryTable::setFlags(int slot, std::uint8_t flags) { *at(slot) = char(flags); }
void TDVLEntryTable::setSequence(int slot, std::int32_t sequence) { PutI32(at(slot) + SequenceAt, sequence); }
void TDVLEntryTable::setBlocks(int slot, std::int32_t blocks) { PutI32(at(slot) + BlocksAt, blocks); }
void TDVLEntryTable::setSize(int slot, std::int64_t size) { PutI64(at(slot) + SizeAt, size); }

void TDVLEntryTable::setRecordName(int slot, const QString& guid, const QString& title)
{
    // The GUID field (bytes 20 to 100) and the title field (bytes 100 to 276) together cover the
    // whole name area.
    WriteFixedText(at(slot) + NameAt, GuidChars, guid);
    WriteFixedText(at(slot) + TitleAt, DVLRecordTitleChars + 1, title);
}

void TDVLEntryTable::setResourceName(int slot, const QString& name)
{
    // The field holds 128 characters with the terminator, so at most 127 are stored, the same
    // prefix StoredResourceName keeps.
    WriteFixedText(at(slot) + NameAt, DVLResourceNameChars + 1, name);
}

} // namespace dv
