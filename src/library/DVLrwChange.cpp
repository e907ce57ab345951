// TDVL: adding, deleting, replacing and rewriting entries.

#include "DVLrw.h"

#include "formats/XQDVRFile.h"

#include "core/InternalError.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

namespace dv {

// Claims a free entry with room for `data`, growing the table when none has room, writes the data,
// then the entry, and only then updates the block map, the list, `m_position` and the name index.
// A failure at any step leaves memory matching the file.
bool TDVL::store(const QByteArray& data, bool record, const QString& name, const QString& title)
{
    // At least one block is asked for, so data for which DVLBlocksFor gives zero still gets a
    // block of its own.
    const std::int64_t blocks = std::max<std::int64_t>(1, DVLBlocksFor(data.size()));
    // A negative slot means no free entry has room. growTable rewrites the file with twice the
    // capacity, after which a free slot must exist.
    int slot = m_blocks.findFreeSlot(blocks, m_table.capacity());
    if (slot < 0) {
        if (!growTable())
            return false;
        slot = m_blocks.findFreeSlot(blocks, m_table.capacity());
        DV_ASSERT(slot >= 0);
    }
    // A slot below the allocated count already owns blocks from an earlier entry and keeps their
    // count. A slot beyond it gets new blocks and has its data padded to whole blocks: data of one
    // and a half blocks is padded by half a block to 2 * DVLBlockSize.
    const bool reused = slot < m_blocks.allocatedCount();
    const std::int64_t offset = m_blocks.offset(slot);
    // Resources are numbered after the records, as the records are.
    const std::int32_t sequence = m_records.items.empty() ? 0 : m_records.items.back().sequence + 1;

    QByteArray payload = data;
    if (!reused)
        payload.append(blocks * DVLBlockSize - data.size(), '\0');
    // The size before the write lets a failed write be undone by cutting the file back to it.
    const std::int64_t fileSize = m_file->size();
    if (!writeAt(offset, payload)) {
        // Blocks that did not fit (disk full, file-size limit) are cut off
        // again: no entry points to them, and the library stays as it was.
        if (m_file->size() > fileSize)
            m_file->resize(fileSize);
        return false;
    }

    // The raw entry is kept so a failed writeEntry can put the in-memory table back to what the
    // file still holds.
    const QByteArray before = m_table.entryBytes(slot).toByteArray();
    m_table.setFlags(slot, TDVLEntryTable::efAllocated | TDVLEntryTable::efInUse |
                               (record ? TDVLEntryTable::efRecord : 0));
    m_table.setSequence(slot, sequence);
    if (!reused)
        m_table.setBlocks(slot, std::int32_t(blocks));
    m_table.setSize(slot, data.size());
    if (record)
        m_table.setRecordName(slot, name, title);
    else
        m_table.setResourceName(slot, name);
    if (!writeEntry(slot)) {
        m_table.setEntryBytes(slot, before);
        return false;
    }

    // The block map learns of the entry only once it is on disk. A reused slot passes the block
    // count it already had.
    if (reused)
        m_blocks.reuse(slot, m_table.blocks(slot));
    else
        m_blocks.append(slot, std::int32_t(blocks));
    ItemList& list = listOf(slot);
    list.items.push_back({slot, sequence, offset, data.size()});
    // The new item is last in its list, so its position is the list's last index.
    m_position[size_t(slot)] = int(list.items.size() - 1);
    if (list.indexed)
        list.names.add(m_table.name(slot), slot);
    return true;
}

// Clears only the in-use flag, so the entry stays allocated and its blocks can be reused. The flag
// is restored when the entry cannot be written.
bool TDVL::release(ItemList& list, int index)
{
    DV_ASSERT(index >= 0 && index < int(list.items.size()));
    const int slot = list.items[size_t(index)].slot;
    const std::uint8_t flags = m_table.flags(slot);
    m_table.setFlags(slot, flags & ~TDVLEntryTable::efInUse);
    if (!writeEntry(slot)) {
        m_table.setFlags(slot, flags);
        return false;
    }
    m_blocks.release(slot, m_table.blocks(slot));
    if (list.indexed)
        list.names.remove(m_table.name(slot), slot);
    // Erasing shifts every later item down one place, so their positions are renumbered from
    // `index` on.
    list.items.erase(list.items.begin() + index);
    m_position[size_t(slot)] = -1;
    renumberPositions(list, size_t(index));
    return true;
}

bool TDVL::addReplacing(ItemList& list, const QByteArray& data, bool record, const QString& name,
                        const QString& title, int replaced)
{
    // The slot, not the position, is kept across store, because store may grow the table and
    // reload the lists. The position is found again through `m_position`.
    const int replacedSlot = replaced >= 0 ? list.items[size_t(replaced)].slot : -1;
    if (!store(data, record, name, title))
        return false;
    if (replacedSlot >= 0) {
        // A record goes only when its stored GUID is exactly the new one.
        const bool same = !record || m_table.name(replacedSlot) == m_table.name(list.items.back().slot);
        if (same && !release(list, m_position[size_t(replacedSlot)]))
            return false;
    }
    // The compaction mark is set whenever a match was found, even when that record was kept.
    return touch(replacedSlot >= 0);
}

// --- records ---------------------------------------------------------------------------

bool TDVL::AddRecordBytes(const QByteArray& dvr)
{
    requireWritable();
    TXQDataHeader header;
    // Nothing is written for empty bytes or a header that does not parse. The entry is named by
    // the GUID and name read from the bytes.
    if (dvr.isEmpty() || !parseHeader(dvr, header))
        return false;
    return addReplacing(m_records, dvr, true, header.guid, header.name, find(m_records, header.guid));
}

bool TDVL::AddRecordStream(QIODevice& stream) { return AddRecordBytes(stream.readAll()); }

bool TDVL::AddRecord(const TXQDataHeader& header, const TMoveNode& root)
{
    return AddRecordBytes(TXQDVRFile().SaveToBytes(header, root));
}

bool TDVL::DeleteRecord(int index, bool mark)
{
    requireWritable();
    if (index < 0 || index >= RecordCount() || !release(m_records, index))
        return false;
    return !mark || touch(true);
}

bool TDVL::DeleteRecordByGuid(const QString& guid, bool mark)
{
    const int index = IndexOfGuid(guid);
    // IndexOfGuid ignores case; the exact comparison means a GUID differing only in case deletes
    // nothing and answers false.
    return index >= 0 && RecordGuid(index) == guid && DeleteRecord(index, mark);
}

bool TDVL::ReplaceRecord(const TXQDataHeader& header, const TMoveNode& root, const QString& oldGuid)
{
    requireWritable();
    if (header.guid.isEmpty())
        return false;
    const int old = IndexOfGuid(oldGuid);
    if (old < 0)
        return false;
    const QByteArray dvr = TXQDVRFile().SaveToBytes(header, root);
    TXQDataHeader stored;
    if (!parseHeader(dvr, stored))
        return false;
    // The old version goes only after the new one is stored; the new one then
    // takes the old one's place. Another record that already has the new
    // GUID gives way as in AddRecord.
    int other = find(m_records, stored.guid);
    if (other == old)
        other = -1;
    // Slots are kept because each release shifts positions.
    const int oldSlot = m_records.items[size_t(old)].slot;
    const int otherSlot = other >= 0 ? m_records.items[size_t(other)].slot : -1;
    if (!store(dvr, true, stored.guid, stored.name))
        return false;
    const int newSlot = m_records.items.back().slot;
    if (otherSlot >= 0 && m_table.name(otherSlot) == m_table.name(newSlot) &&
        !release(m_records, m_position[size_t(otherSlot)]))
        return false;
    // For example, with the old record at 2 of 5, the new one is stored at 5. Releasing the old
    // one leaves it at 4, and a move by -2 puts it at 2.
    const int target = m_position[size_t(oldSlot)];
    // Only freeing another record with the new GUID marks the library for compaction.
    if (!release(m_records, target) || !touch(otherSlot >= 0))
        return false;
    const int index = m_position[size_t(newSlot)];
    return index == target || MoveRecords({index}, target - index);
}

bool TDVL::UpdateRecordHeader(int index, const TXQDataHeader& header, const QString& /*oldGuid*/)
{
    // The name index follows the entry itself, so the caller's old GUID is
    // not needed to keep it right.
    requireWritable();
    QByteArray front;
    if (!recordFront(index, front))
        return false;
    // The reference stays valid because nothing below changes the record list.
    const Item& item = m_records.items[size_t(index)];
    QBuffer stream(&front);
    stream.open(QIODevice::ReadWrite);
    TXQDVRFile dvr;
    TXQDataHeader stored;
    // A record too short for its own header block would grow into the next one.
    if (dvr.RewriteHeader(stream, header) != xrOK || front.size() > item.size || !parseHeader(front, stored) ||
        !writeAt(item.offset, front))
        return false;

    const int slot = item.slot;
    const QString before = m_table.name(slot);
    const QByteArray entry = m_table.entryBytes(slot).toByteArray();
    m_table.setRecordName(slot, stored.guid, stored.name);
    if (!writeEntry(slot)) {
        m_table.setEntryBytes(slot, entry);
        return false;
    }
    // An index not yet built is built later from the table, so only a built one needs the change.
    if (m_records.indexed) {
        m_records.names.remove(before, slot);
        m_records.names.add(m_table.name(slot), slot);
    }
    return true;
}

// --- resources -------------------------------------------------------------------------

bool TDVL::AddResourceBytes(const QString& name, const QByteArray& bytes)
{
    requireWritable();
    if (bytes.isEmpty())
        return false;
    // Lookup and storing both use the StoredResourceName form of the name.
    const QString stored = StoredResourceName(name);
    return addReplacing(m_resources, bytes, false, stored, QString(), find(m_resources, stored));
}

bool TDVL::AddResourceStream(const QString& name, QIODevice& stream)
{
    return AddResourceBytes(name, stream.readAll());
}

bool TDVL::AddResourceFile(const QString& path, const QString& baseFolder)
{
    requireWritable();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString name = path;
    // For example, path C:/Lib/res/a.png with base folder c:/lib/ gives res/a.png, then res\a.png.
    // The base folder is removed wherever it first appears, not only at the start.
    if (!baseFolder.isEmpty()) {
        const qsizetype at = name.indexOf(baseFolder, 0, Qt::CaseInsensitive);
        if (at >= 0)
            name.remove(at, baseFolder.size());
    }
    // Stored names separate folders with backslashes whatever the system.
    name.replace(u'/', u'\\');
    // The whole file is read; an empty one fails in AddResourceBytes.
    return AddResourceStream(name, file);
}

bool TDVL::DeleteResource(const QString& name, bool mark)
{
    requireWritable();
    const int index = find(m_resources, StoredResourceName(name));
    if (index < 0 || !release(m_resources, index))
        return false;
    // Without `mark`, touch is not called, so neither the change GUID nor DateModified changes.
    return !mark || touch(true);
}

} // namespace dv
