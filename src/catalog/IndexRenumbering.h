#pragma once

#include "RecordIndexEntry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dv {

// Follows the entries of the index from the numbering the posting lists were
// made for through the changes since, so that the lists can be patched
// instead of made again. Entries leave the index keeping their order and new
// ones are only added at its end, so the entries still there from the old
// numbering come first, in their old order, and the new ones after them.
class TIndexRenumbering {
public:
    // The lists now hold for these `count` entries, numbered 0, 1, ...
    void Start(std::uint32_t count);
    // Nothing to follow (no lists, or they are made anew).
    void Stop();
    // Before the entries for which `leaves(entry)` holds are erased from
    // `entries`, keeping the order of the others.
    template <class Leaves>
    void Erase(const TIndexEntries& entries, const Leaves& leaves);

    bool Following() const { return m_following; }
    std::uint32_t OldCount() const { return m_oldCount; }
    // The old numbers of the entries still there, in order.
    std::span<const std::uint32_t> Kept();

private:
    bool m_following = false;
    std::uint32_t m_oldCount = 0;
    // Left empty while every old entry is still there: that is most loads.
    bool m_allKept = true;
    std::vector<std::uint32_t> m_kept;
};

template <class Leaves>
void TIndexRenumbering::Erase(const TIndexEntries& entries, const Leaves& leaves)
{
    if (!m_following)
        return;
    Kept(); // made explicit before the first one leaves
    size_t to = 0;
    for (size_t k = 0; k < m_kept.size(); ++k)
        if (!leaves(*entries[k]))
            m_kept[to++] = m_kept[k];
    m_kept.resize(to);
}

} // namespace dv
