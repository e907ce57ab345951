/*
 * TDVL holds one open, locked library file together with its header, info block bytes, entry
 * table, block map and two ordered lists of items, one for records and one for resources. Open
 * creates a missing file when asked, checks it, opens and locks it, and then load() rebuilds all
 * state from the table. Reads go through readAt at the offsets the lists hold, while writes reach
 * the file before the copies in memory change. m_position maps each slot to its place in its list,
 * and the case-folded name indexes are built on first lookup, or at load when name-list mode is
 * on.
 */
#include "DVLrw.h"

#include "DVLInfoBlock.h"
#include "DVLReaders.h"
#include "LibraryLock.h"
#include "RecordsOneByOne.h"

#include "formats/DvrHeaderBlock.h"
#include "formats/GuidBytes.h"
#include "formats/XQDVRFile.h"

#include "core/FileReplace.h"
#include "core/InternalError.h"
#include "core/Timestamp.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>

namespace dv {

namespace {

// A library with no entries, written whole under its name.
bool createLibraryFile(const QString& fileName)
{
    // The defaults give version 3, the last display order, no compact flag and capacity 128, with
    // a fresh change GUID.
    TDVLFileHeader header;
    NewGuidBytes(header.changeGuid);
    QByteArray bytes = DVLHeaderBytes(header);
    bytes += NewDVLInfoBlock(FormatTimestamp());
    // 128 zero entries mean no slot is in use, and the file ends exactly at the data offset of
    // 101952 bytes, which passes ParseDVLHeader's size check.
    bytes.append(DVLInitialCapacity * DVLEntrySize, '\0');
    return WriteFileAtomically(fileName, bytes);
}

// Another writer may rename a rewritten library over the one just opened;
// a few attempts reach the file that carries the name.
constexpr int OpenAttempts = 3;

} // namespace

TDVL::TDVL() = default;
TDVL::~TDVL() = default;

std::int64_t TDVL::headerBytesOf(std::int64_t recordSize)
{
    return std::min<std::int64_t>(recordSize, DvrPreambleSize + DvrHeaderBlockSize(DvrVersion2));
}

void TDVL::requireOpen() const { DV_ASSERT(Active()); }

void TDVL::requireWritable() const { DV_ASSERT(Active() && !ReadOnly); }

bool TDVL::Exists() const { return !FileName.isEmpty() && QFileInfo::exists(FileName); }

TDVLStatus TDVL::Open(bool create)
{
    if (Active())
        Close();
    // The flag is reset so that a failure from an earlier Open does not carry over.
    m_heldByAnother = false;
    if (FileName.isEmpty())
        return lsNoFileName;
    if (!Exists()) {
        if (!create)
            return lsNotFound;
        if (!createLibraryFile(FileName))
            return lsCreateFailed;
    }
    // The header is checked through a separate handle before any lock, and lsOldFormat,
    // lsVersionTooNew and the like are passed through unchanged.
    if (const TDVLStatus status = CheckLibraryFile(FileName); status != lsOK)
        return status;
    const QIODevice::OpenMode mode = (ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered;
    const TFileLockMode lock = ReadOnly ? TFileLockMode::Shared : TFileLockMode::Exclusive;
    // Each attempt opens and locks a handle, then keeps it only if the name still reaches that
    // same file. Otherwise the handle is dropped and the next attempt tries again, and three
    // misses end in lsOpenFailed.
    for (int attempt = 0; attempt < OpenAttempts && !Active(); ++attempt) {
        auto file = std::make_unique<QFile>(FileName);
        if (!file->open(mode))
            return lsOpenFailed;
        // A lock refused by another holder stops at once, without more attempts, and is recorded
        // in m_heldByAnother.
        if (!TryLockFile(*file, lock)) {
            m_heldByAnother = true;
            return lsOpenFailed;
        }
        if (IsSameFile(*file, FileName))
            m_file = std::move(file);
    }
    if (!Active() || !load()) {
        Close();
        return lsOpenFailed;
    }
    if (!ReadOnly)
        removeStaleTempFiles();
    return lsOK;
}

void TDVL::Close()
{
    m_file.reset();
    clearState();
}

void TDVL::clearState()
{
    m_header = {};
    m_info.clear();
    m_table = {};
    m_blocks = {};
    m_records = {};
    m_resources = {};
    m_position.clear();
}

bool TDVL::load()
{
    clearState();
    QByteArray front;
    // The header is parsed again through the locked handle, so the state built here matches the
    // file actually held rather than the one CheckLibraryFile saw.
    if (!readAt(0, DVLTableOffset, front) || ParseDVLHeader(front, m_file->size(), m_header) != lsOK)
        return false;
    // `front` holds exactly DVLTableOffset bytes, so the slice is the 66560-byte info block.
    m_info = front.sliced(DVLInfoOffset);
    QByteArray table;
    if (!readAt(DVLTableOffset, m_header.capacity * DVLEntrySize, table))
        return false;
    m_table = TDVLEntryTable(std::move(table));
    if (!m_blocks.build(m_table, DVLDataOffset(m_header.capacity)))
        return false;
    // Blocks are written before the entry that owns them, so a table that
    // claims more than the file holds is damaged: readable, but writing
    // after its end could spread the damage.
    if (!ReadOnly && m_blocks.dataEnd() > m_file->size())
        return false;
    // Each slot in use becomes an item in the list that listOf picks, carrying its sequence, data
    // offset and size.
    for (int slot = 0; slot < m_blocks.allocatedCount(); ++slot) {
        if (m_table.isInUse(slot))
            listOf(slot).items.push_back({slot, m_table.sequence(slot), m_blocks.offset(slot), m_table.size(slot)});
    }
    // A stable sort keeps slot order among records of equal sequence.
    std::stable_sort(m_records.items.begin(), m_records.items.end(),
                     [](const Item& a, const Item& b) { return a.sequence < b.sequence; });
    // Resources of equal sequence are ordered by name, so their order does not depend on slot
    // positions.
    std::stable_sort(m_resources.items.begin(), m_resources.items.end(), [this](const Item& a, const Item& b) {
        if (a.sequence != b.sequence)
            return a.sequence < b.sequence;
        return m_table.name(a.slot) < m_table.name(b.slot);
    });
    // A replace cut short (the new copy stored, the old one not yet
    // released) leaves two resources of one name. Both copies are whole;
    // the later one in the list stands for the name, so that a name reads
    // back as the one entry listed for it. The other's blocks stay taken
    // until the library is compacted.
    QSet<QString> names;
    std::vector<Item> unique;
    // Walking from the end keeps the last item for each case-folded name. For example, two "Logo"
    // entries of sequence 5 and 9 keep the one of sequence 9.
    for (auto it = m_resources.items.rbegin(); it != m_resources.items.rend(); ++it) {
        const QString key = TDVLNameIndex::key(m_table.name(it->slot));
        if (!names.contains(key)) {
            names.insert(key);
            unique.push_back(*it);
        }
    }
    // The survivors were gathered back to front, so they are reversed again to restore ascending
    // order.
    m_resources.items.assign(unique.rbegin(), unique.rend());
    // Slots in neither list keep position -1.
    m_position.assign(size_t(m_table.capacity()), -1);
    renumberPositions(m_records);
    renumberPositions(m_resources);
    if (m_nameListMode) {
        buildIndex(m_records);
        buildIndex(m_resources);
    }
    return true;
}

void TDVL::renumberPositions(const ItemList& list, std::size_t from)
{
    // Only positions from `from` onward are rewritten, the part of a list that shifts after an
    // insertion or removal.
    for (std::size_t i = from; i < list.items.size(); ++i)
        m_position[size_t(list.items[i].slot)] = int(i);
}

bool TDVL::readAt(std::int64_t offset, std::int64_t size, QByteArray& bytes) const
{
    // Into the room `bytes` already has: readers of many records in turn
    // reuse one buffer.
    bytes.resize(0);
    if (offset < 0 || size < 0 || offset + size > m_file->size() || !m_file->seek(offset))
        return false;
    // After a short read the buffer keeps the bytes that did arrive, and a failed read (-1) leaves
    // it empty.
    bytes.resize(qsizetype(size));
    const qint64 got = m_file->read(bytes.data(), size);
    bytes.resize(qsizetype(std::max<qint64>(got, 0)));
    return got == size;
}

bool TDVL::writeAt(std::int64_t offset, const QByteArray& bytes)
{
    // A write counts only when every byte is written.
    return m_file->seek(offset) && m_file->write(bytes) == bytes.size();
}

bool TDVL::writeEntry(int slot) { return writeAt(DVLEntryOffset(slot), m_table.entryBytes(slot).toByteArray()); }

bool TDVL::writeHeader() { return writeAt(0, DVLHeaderBytes(m_header)); }

bool TDVL::touch(bool mark)
{
    // The new header is built in a copy and becomes m_header only after it is written. Each touch
    // gives a fresh change GUID and may set, but never clears, the compact flag.
    TDVLFileHeader header = m_header;
    NewGuidBytes(header.changeGuid);
    if (mark)
        header.compactFlag = 1;
    if (!writeAt(0, DVLHeaderBytes(header)))
        return false;
    m_header = header;
    const QByteArray date = DVLDateField(FormatTimestamp());
    // The modification date is rewritten both in memory and in place in the file, without
    // rewriting the rest of the info block.
    m_info.replace(DVLDateModifiedAt, date.size(), date);
    return writeAt(DVLInfoOffset + DVLDateModifiedAt, date);
}

bool TDVL::itemBytes(const Item& item, QByteArray& bytes) const { return readAt(item.offset, item.size, bytes); }

// --- reading records ----------------------------------------------------------------

bool TDVL::ReadRecordBytes(int index, QByteArray& bytes)
{
    requireOpen();
    bytes.clear();
    // An index out of range returns false with `bytes` empty.
    return index >= 0 && index < RecordCount() && itemBytes(m_records.items[size_t(index)], bytes);
}

void TDVL::ReadRecordsBytes(int first, int count, QByteArray& bytes, std::vector<QByteArrayView>& dvr,
                            std::vector<char>& ok)
{
    requireOpen();
    // A negative count gives no results.
    const size_t n = size_t(std::max(count, 0));
    dvr.assign(n, QByteArrayView());
    ok.assign(n, 0);
    auto itemOf = [&](size_t i) -> const Item* {
        const std::int64_t index = std::int64_t(first) + std::int64_t(i);
        return index >= 0 && index < RecordCount() ? &m_records.items[size_t(index)] : nullptr;
    };
    // The loop finds the byte span covering all valid items and the sum of their sizes.
    std::int64_t low = std::numeric_limits<std::int64_t>::max(), high = 0, total = 0;
    for (size_t i = 0; i < n; ++i)
        if (const Item* item = itemOf(i); item && item->offset >= 0 && item->size >= 0) {
            low = std::min(low, item->offset);
            high = std::max(high, item->offset + item->size);
            total += item->size;
        }
    // One read for records stored close together (as a library written in
    // one go keeps them), one read each otherwise or when that read fails.
    if (high <= low || high - low > 2 * total + 65536 || !readAt(low, high - low, bytes)) {
        // The one-by-one path runs when the span is empty (no valid item, or only empty ones) or
        // too sparse. For example, two 1000-byte records 200000 bytes apart give a span of 201000,
        // which is more than 2 * 2000 + 65536 = 69536.
        ReadRecordsOneByOne(
            n, [&](size_t i, QByteArray& one) { const Item* item = itemOf(i); return item && itemBytes(*item, one); },
            bytes, dvr, ok);
        return;
    }
    // Each record's place is taken relative to `low`, the start of the single read.
    std::vector<std::pair<qsizetype, qsizetype>> at(n); // of each record in `bytes`
    for (size_t i = 0; i < n; ++i)
        if (const Item* item = itemOf(i); item && item->offset >= 0 && item->size >= 0) {
            at[i] = {qsizetype(item->offset - low), qsizetype(item->size)};
            // Items that are out of range or invalid keep an empty view and ok 0.
            ok[i] = 1;
        }
    // Views only once `bytes` no longer moves.
    for (size_t i = 0; i < n; ++i)
        if (ok[i])
            dvr[i] = QByteArrayView(bytes.constData() + at[i].first, at[i].second);
}

bool TDVL::ReadRecordStream(int index, QIODevice& stream)
{
    QByteArray bytes;
    return ReadRecordBytes(index, bytes) && stream.write(bytes) == bytes.size();
}

bool TDVL::ReadRecord(int index, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray bytes;
    // This decodes the whole record, unlike ReadRecordHeader, which reads only its front.
    return ReadRecordBytes(index, bytes) && TXQDVRFile().LoadFromBytes(bytes, header, root) == xrOK;
}

bool TDVL::recordFront(int index, QByteArray& front) const
{
    if (index < 0 || index >= RecordCount())
        return false;
    const Item& item = m_records.items[size_t(index)];
    // At most the preamble and a version-2 header block are read, and never more than the record
    // holds.
    return readAt(item.offset, headerBytesOf(item.size), front);
}

bool TDVL::parseHeader(const QByteArray& dvr, TXQDataHeader& header)
{
    QBuffer stream;
    stream.setData(dvr);
    stream.open(QIODevice::ReadOnly);
    return TXQDVRFile().ReadHeader(stream, header) == xrOK;
}

bool TDVL::ReadRecordHeader(int index, TXQDataHeader& header)
{
    requireOpen();
    QByteArray front;
    return recordFront(index, front) && parseHeader(front, header);
}

QString TDVL::RecordGuid(int index) const
{
    requireOpen();
    // The GUID comes from the entry table in memory, without any file read; the same holds for the
    // title.
    return index >= 0 && index < RecordCount() ? m_table.name(m_records.items[size_t(index)].slot) : QString();
}

QString TDVL::RecordTitle(int index) const
{
    requireOpen();
    return index >= 0 && index < RecordCount() ? m_table.title(m_records.items[size_t(index)].slot) : QString();
}

std::int64_t TDVL::RecordSize(int index) const
{
    requireOpen();
    // -1 marks an index out of range, which a real size of 0 could not be mistaken for.
    return index >= 0 && index < RecordCount() ? m_records.items[size_t(index)].size : -1;
}

// --- reading resources ---------------------------------------------------------------

bool TDVL::HasResource(const QString& name)
{
    requireOpen();
    // The name is cut to the stored 127 characters, so a longer name still finds its resource.
    return find(m_resources, StoredResourceName(name)) >= 0;
}

bool TDVL::ReadResource(const QString& name, QIODevice& stream)
{
    requireOpen();
    const int index = find(m_resources, StoredResourceName(name));
    QByteArray bytes;
    return index >= 0 && itemBytes(m_resources.items[size_t(index)], bytes) &&
           stream.write(bytes) == bytes.size();
}

bool TDVL::GetResourceHeader(int index, TDVLResourceHeader& header) const
{
    requireOpen();
    if (index < 0 || index >= ResourceCount())
        return false;
    const Item& item = m_resources.items[size_t(index)];
    // Name and size come from memory; no data is read.
    header = {m_table.name(item.slot), item.size};
    return true;
}

// --- the library ---------------------------------------------------------------------

void TDVL::ReadInfo(TDVLInfo& info) const
{
    requireOpen();
    info = ReadDVLInfo(m_info);
}

bool TDVL::WriteInfo(const TDVLInfo& info)
{
    requireWritable();
    // Touch runs first, giving a new change GUID and date, and the fields are then written over a
    // copy that already holds the new date.
    if (!touch(false))
        return false;
    QByteArray block = m_info;
    WriteDVLInfoFields(block, info);
    if (!writeAt(DVLInfoOffset, block))
        return false;
    // m_info changes only after the block has been written.
    m_info = block;
    return true;
}

QString TDVL::GetLibraryGuid() const
{
    requireOpen();
    return GuidBytesToText({m_header.changeGuid, GuidSize});
}

bool TDVL::SetDisplayOrder(std::int32_t order)
{
    requireWritable();
    TDVLFileHeader header = m_header;
    header.displayOrder = order;
    // Unlike WriteInfo, this does not touch, so the change GUID and the modification date stay as
    // they are.
    if (!writeAt(0, DVLHeaderBytes(header)))
        return false;
    m_header = header;
    return true;
}

// --- lookups -------------------------------------------------------------------------

void TDVL::SetNameListMode(bool on)
{
    m_nameListMode = on;
    // With no library open, load() builds the indexes once one is opened while the mode is on.
    if (on && Active()) {
        buildIndex(m_records);
        buildIndex(m_resources);
    }
}

void TDVL::buildIndex(ItemList& list)
{
    // An index already built is kept until a later load resets the lists.
    if (list.indexed)
        return;
    list.names.clear();
    list.names.reserve(qsizetype(list.items.size()));
    for (const Item& item : list.items)
        list.names.add(m_table.name(item.slot), item.slot);
    list.indexed = true;
}

int TDVL::find(ItemList& list, const QString& name)
{
    // The index is built on first lookup even outside name-list mode, so that first call pays for
    // one pass over the list.
    buildIndex(list);
    int best = -1;
    // When several slots share a name, the one earliest in the list wins. For example, slots at
    // positions 7 and 2 give 2.
    for (const int slot : list.names.find(name)) {
        const int position = m_position[size_t(slot)];
        if (best < 0 || position < best)
            best = position;
    }
    return best;
}

int TDVL::IndexOfGuid(const QString& guid)
{
    requireOpen();
    // The GUID is matched without regard to case, and -1 means there is no such record.
    return find(m_records, guid);
}

bool TDVL::HasRecord(const QString& guid) { return IndexOfGuid(guid) >= 0; }

} // namespace dv
