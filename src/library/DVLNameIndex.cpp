/*
 * Collects every slot filed under the name's case-folded key; empty when there is none.
 */
#include "DVLNameIndex.h"

namespace dv {

std::vector<int> TDVLNameIndex::find(const QString& name) const
{
    std::vector<int> found;
    const auto [first, last] = m_slots.equal_range(key(name));
    for (auto it = first; it != last; ++it)
        found.push_back(*it);
    return found;
}

} // namespace dv
