/*
 * Rebuilds, from the entry table, the byte offset of each allocated entry as a running sum from
 * dataStart. Freed entries are kept in a set ordered by block count, then slot, for best-fit
 * reuse. release, reuse and append keep both in step with later changes to the table.
 */
#include "DVLBlockMap.h"

#include "DVLEntryTable.h"
#include "DVLFormat.h"

#include "core/InternalError.h"

#include <limits>

namespace dv {

namespace {

// Far beyond any real file, and small enough that no sum overflows.
constexpr std::int64_t MaxDataEnd = std::int64_t(1) << 56;

} // namespace

bool TDVLBlockMap::build(const TDVLEntryTable& table, std::int64_t dataStart)
{
    m_offsets.clear();
    m_free.clear();
    m_dataEnd = dataStart;
    // Stops at the first unallocated slot. With dataStart 100 and entries of 2 and 3 blocks, the
    // offsets are 100 and 100 + 2 blocks, and dataEnd is 100 + 5 blocks.
    for (int slot = 0; slot < table.capacity() && table.isAllocated(slot); ++slot) {
        const std::int32_t blocks = table.blocks(slot);
        const std::int64_t size = table.size(slot);
        if (blocks < 0 || size < 0 || size > blocks * DVLBlockSize)
            return false;
        m_offsets.push_back(m_dataEnd);
        m_dataEnd += blocks * DVLBlockSize;
        if (m_dataEnd > MaxDataEnd)
            return false;
        if (!table.isInUse(slot))
            m_free.emplace(blocks, slot);
    }
    return true;
}

std::int64_t TDVLBlockMap::offset(int slot) const
{
    DV_ASSERT(slot >= 0 && slot <= allocatedCount());
    return slot == allocatedCount() ? m_dataEnd : m_offsets[size_t(slot)];
}

int TDVLBlockMap::findFreeSlot(std::int64_t blocks, int capacity) const
{
    if (blocks <= std::numeric_limits<std::int32_t>::max()) {
        // Pairing with the smallest int finds the first freed entry with at least that many
        // blocks, and the lowest slot among equals.
        const auto fit = m_free.lower_bound({std::int32_t(blocks), std::numeric_limits<int>::min()});
        if (fit != m_free.end())
            return fit->second;
    }
    return allocatedCount() < capacity ? allocatedCount() : -1;
}

void TDVLBlockMap::release(int slot, std::int32_t blocks)
{
    DV_ASSERT(slot >= 0 && slot < allocatedCount());
    m_free.emplace(blocks, slot);
}

void TDVLBlockMap::reuse(int slot, std::int32_t blocks)
{
    const auto erased = m_free.erase({blocks, slot});
    DV_ASSERT(erased == 1);
}

void TDVLBlockMap::append(int slot, std::int32_t blocks)
{
    DV_ASSERT(slot == allocatedCount() && blocks >= 0);
    m_offsets.push_back(m_dataEnd);
    m_dataEnd += blocks * DVLBlockSize;
}

} // namespace dv
