#pragma once

#include "MaterialTally.h"
#include "RecordIndexEntry.h"

#include <cstdint>
#include <vector>

namespace dv {

// What a position search reads of every entry it looks at, packed into one
// array in entry order. A search with many hits then streams through this
// array instead of visiting each entry where it lies in memory, and asks for
// an entry's lines well before it replays them. Starting positions are held
// once each: most records share the standard one. The rows point into the
// entries' line lists, so the table is made again whenever the entries change.
class TSearchEntryTable {
public:
    // 32 bytes, two to a cache line: the lines' view is kept in its parts,
    // since as a member it would take 16 bytes with its padding.
    struct Row {
        const std::uint8_t* lineBytes = nullptr; // the entry's lines (see Lines())
        std::uint32_t lineSize : 31 = 0;
        std::uint32_t linesRaw : 1 = 0;
        std::uint32_t start = 0; // its starting position in Start()
        std::int32_t library = 0, ecco = 0, maxDepth = 0;
        // The entry's, or -1 when outside 1..4 and 0..4: such a type or
        // result passes every criterion and is counted nowhere.
        std::int8_t recordtype = -1, result = -1;

        TIndexLinesView Lines() const { return TIndexLinesView(lineBytes, lineSize, linesRaw); }
    };
    static_assert(sizeof(Row) == 32);

    void Build(const TIndexEntries& entries);
    void Append(const TRecordIndexEntry& entry);
    void Clear();
    // Made for a list of this many entries (and not cleared since).
    bool Holds(size_t entryCount) const { return m_built && m_rows.size() == entryCount; }

    const Row& operator[](size_t i) const { return m_rows[i]; }
    const TPackedPosition& Start(std::uint32_t i) const { return m_starts[i]; }
    int StartOccupied(std::uint32_t i) const { return m_occupied[i]; }
    const TMaterialTally& StartMaterial(std::uint32_t i) const { return m_material[i]; }
    size_t StartCount() const { return m_starts.size(); }
    size_t MemoryBytes() const;

private:
    void rehash(size_t size);
    void appendRow(const TRecordIndexEntry& e, std::uint32_t start);

    struct PositionHash {
        size_t operator()(const TPackedPosition& p) const { return size_t(positionFingerprint(p)); }
    };

    bool m_built = false;
    std::vector<Row> m_rows;
    std::vector<TPackedPosition> m_starts;
    std::vector<std::uint8_t> m_occupied;
    std::vector<TMaterialTally> m_material;
    std::vector<std::uint32_t> m_startSlots; // open addressing over m_starts, by PositionHash
    std::int64_t m_usualStart = -1;          // the usual start's number once it is in m_starts
};

} // namespace dv
