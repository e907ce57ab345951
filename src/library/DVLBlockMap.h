#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace dv {

class TDVLEntryTable;

// Block allocation of a library: where the blocks of every allocated entry
// lie and which freed entries can take new data. Allocated entries form a
// prefix of the table and own consecutive runs of blocks in table order;
// freed entries keep their blocks for reuse, best fit first.
class TDVLBlockMap {
public:
    // Walks the allocated prefix; false when an entry's block count or size
    // cannot be right (negative, or more data than blocks), so that no offset
    // computed from it would mean anything.
    bool build(const TDVLEntryTable& table, std::int64_t dataStart);

    int allocatedCount() const { return int(m_offsets.size()); }
    std::int64_t dataEnd() const { return m_dataEnd; }
    // The first byte of an allocated entry's blocks; for the first entry
    // after the prefix, where newly allocated blocks would start.
    std::int64_t offset(int slot) const;

    // The entry that should take data of `blocks` blocks: the freed entry
    // with the fewest blocks that suffice (the first of equals), else the
    // first entry after the prefix; -1 when the table is full.
    int findFreeSlot(std::int64_t blocks, int capacity) const;

    // Bookkeeping after the entry table changed.
    void release(int slot, std::int32_t blocks); // an allocated entry went out of use
    void reuse(int slot, std::int32_t blocks);   // a freed entry took data
    void append(int slot, std::int32_t blocks);  // the entry after the prefix was allocated

private:
    std::vector<std::int64_t> m_offsets;
    std::int64_t m_dataEnd = 0;
    std::set<std::pair<std::int32_t, int>> m_free; // (blocks, slot)
};

} // namespace dv
