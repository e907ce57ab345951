/*
 * Packs index entries into search rows and stores each distinct starting position only once. Each
 * row refers to its start by number, and the start's occupied-square count and material tally are
 * kept beside it. Distinct starts are found through an open-addressed hash table that is kept at
 * most half full. The usual start's number is cached, so rows from it skip hashing. Build appends
 * every entry, trims capacity and drops the hash table; a later Append rebuilds that table from
 * m_starts.
 */
#include "SearchEntryTable.h"

#include <algorithm>

namespace dv {

void TSearchEntryTable::Clear()
{
    m_built = false;
    m_usualStart = -1;
    m_rows.clear();
    m_starts.clear();
    m_occupied.clear();
    m_material.clear();
    m_startSlots.clear();
}

void TSearchEntryTable::Build(const TIndexEntries& entries)
{
    Clear();
    m_rows.reserve(entries.size());
    for (const auto& e : entries)
        Append(*e);
    m_rows.shrink_to_fit();
    m_starts.shrink_to_fit();
    m_occupied.shrink_to_fit();
    m_material.shrink_to_fit();
    // Releases the slot memory; an Append after Build finds no slots and rehashes every stored
    // start.
    m_startSlots = {}; // only needed while appending
    m_built = true;
}

void TSearchEntryTable::rehash(size_t size)
{
    // Reinserts every start by linear probing; size must be a power of two, since masking with
    // size - 1 stands in for the modulo.
    m_startSlots.assign(size, 0);
    for (size_t s = 0; s < m_starts.size(); ++s) {
        size_t at = PositionHash()(m_starts[s]) & (size - 1);
        while (m_startSlots[at] != 0)
            at = (at + 1) & (size - 1);
        // Slots store start number + 1, so the zeroed slots from assign() mean empty.
        m_startSlots[at] = std::uint32_t(s + 1);
    }
}

void TSearchEntryTable::Append(const TRecordIndexEntry& e)
{
    // Nearly every record starts from the usual position, which its entry
    // shares: found without hashing its squares.
    if (e.initial.IsUsual() && m_usualStart >= 0) {
        appendRow(e, std::uint32_t(m_usualStart));
        return;
    }
    // The starting positions in an open-addressed table at most half full
    // (its size a power of two); slot 0 is free, otherwise start number + 1.
    if (m_startSlots.size() < 2 * (m_starts.size() + 1))
        rehash(std::max<size_t>(64, 2 * m_startSlots.size()));
    // Growth was checked before probing, counting one possible new start: 64 slots hold up to 31
    // starts, and at 32 starts the table doubles to 128.
    const TPackedPosition& initial = e.initial;
    size_t at = PositionHash()(initial) & (m_startSlots.size() - 1);
    // The probe stops at an empty slot or at the slot of an equal start, so a duplicate start is
    // never stored twice.
    while (m_startSlots[at] != 0 && m_starts[m_startSlots[at] - 1] != initial)
        at = (at + 1) & (m_startSlots.size() - 1);
    if (m_startSlots[at] == 0) {
        m_starts.push_back(initial);
        m_occupied.push_back(std::uint8_t(occupiedCount(initial)));
        m_material.emplace_back(initial);
        m_startSlots[at] = std::uint32_t(m_starts.size());
    }
    // The usual start's number is cached whether it was just added or already stored, so later
    // usual starts take the shortcut above.
    if (e.initial.IsUsual())
        m_usualStart = std::int64_t(m_startSlots[at] - 1);
    appendRow(e, m_startSlots[at] - 1);
}

void TSearchEntryTable::appendRow(const TRecordIndexEntry& e, std::uint32_t start)
{
    Row row;
    const auto lines = e.lines.Bytes();
    row.lineBytes = lines.data();
    // The size goes into a 31-bit field, so any higher bit is dropped.
    row.lineSize = std::uint32_t(lines.size()) & 0x7FFFFFFFu;
    row.linesRaw = e.lines.Raw() ? 1 : 0;
    row.start = start;
    row.library = e.library;
    row.ecco = e.ecco;
    row.maxDepth = e.maxDepth;
    row.recordtype = e.recordtype >= 1 && e.recordtype <= 4 ? std::int8_t(e.recordtype) : std::int8_t(-1);
    row.result = e.result >= 0 && e.result <= 4 ? std::int8_t(e.result) : std::int8_t(-1);
    m_rows.push_back(row);
    // Set here as well, so a table filled by Append alone also counts as made for Holds.
    m_built = true;
}

size_t TSearchEntryTable::MemoryBytes() const
{
    // m_occupied holds one byte per start, so its capacity already counts bytes.
    return m_rows.capacity() * sizeof(Row) + m_starts.capacity() * sizeof(TPackedPosition) + m_occupied.capacity() +
           m_material.capacity() * sizeof(TMaterialTally) +
           m_startSlots.capacity() * sizeof(std::uint32_t);
}

} // namespace dv
