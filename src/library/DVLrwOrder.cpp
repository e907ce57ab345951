// TDVL: the order of records and resources.

#include "DVLrw.h"

#include <algorithm>
#include <utility>

namespace dv {

bool TDVL::moveItems(ItemList& list, const QList<int>& indexes, int offset)
{
    requireWritable();
    const int count = int(list.items.size());
    const auto outside = [count](qint64 i) { return i < 0 || i >= count; };
    if (offset == 0 || indexes.isEmpty() ||
        std::any_of(indexes.begin(), indexes.end(), [&](int i) { return outside(i) || outside(qint64(i) + offset); }))
        return false;
    std::vector<Item> items = list.items;
    const auto moveOne = [&](int from) {
        const Item item = items[size_t(from)];
        items.erase(items.begin() + from);
        items.insert(items.begin() + (from + offset), item);
    };
    if (offset < 0)
        std::for_each(indexes.begin(), indexes.end(), moveOne);
    else
        std::for_each(indexes.rbegin(), indexes.rend(), moveOne);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].sequence = std::int32_t(i);
    return writeSequences(list, std::move(items));
}

bool TDVL::writeSequences(ItemList& list, std::vector<Item> items)
{
    // Only entries whose number changed are rewritten, in one write of the
    // stretch of the table that holds them.
    std::vector<std::pair<int, std::int32_t>> before;
    int first = m_table.capacity();
    int last = -1;
    for (const Item& item : items) {
        if (m_table.sequence(item.slot) == item.sequence)
            continue;
        before.emplace_back(item.slot, m_table.sequence(item.slot));
        m_table.setSequence(item.slot, item.sequence);
        first = std::min(first, item.slot);
        last = std::max(last, item.slot);
    }
    if (last >= 0 &&
        !writeAt(DVLEntryOffset(first), m_table.bytes().sliced(first * DVLEntrySize, (last - first + 1) * DVLEntrySize))) {
        for (const auto& [slot, sequence] : before)
            m_table.setSequence(slot, sequence);
        return false;
    }
    list.items = std::move(items);
    renumberPositions(list);
    return true;
}

bool TDVL::MoveRecords(const QList<int>& indexes, int offset) { return moveItems(m_records, indexes, offset); }

bool TDVL::MoveResources(const QList<int>& indexes, int offset) { return moveItems(m_resources, indexes, offset); }

bool TDVL::ReorderRecords(const QList<int>& indexes)
{
    requireWritable();
    const int count = RecordCount();
    if (indexes.size() != count)
        return false;
    // Every record exactly once: a record named twice would leave another
    // sharing its number, and the order at the next open undecided.
    std::vector<bool> named(size_t(count), false);
    for (const int i : indexes) {
        if (i < 0 || i >= count || named[size_t(i)])
            return false;
        named[size_t(i)] = true;
    }
    // The numbers change now, the order in memory at the next Open.
    std::vector<Item> items = m_records.items;
    for (int i = 0; i < count; ++i)
        items[size_t(indexes[i])].sequence = i;
    return writeSequences(m_records, std::move(items));
}

} // namespace dv
