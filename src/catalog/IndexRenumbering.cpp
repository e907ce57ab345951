/*
 * Tracks the old numbers of the index entries still present, and builds the full list only once an
 * entry leaves.
 */
#include "IndexRenumbering.h"

#include <numeric>

namespace dv {

void TIndexRenumbering::Start(std::uint32_t count)
{
    m_following = true;
    m_oldCount = count;
    m_allKept = true;
    m_kept = {};
}

void TIndexRenumbering::Stop()
{
    m_following = false;
    m_oldCount = 0;
    m_allKept = true;
    m_kept = {};
}

std::span<const std::uint32_t> TIndexRenumbering::Kept()
{
    // The list is made on demand: with 3 old entries it is {0, 1, 2}.
    if (m_allKept) {
        m_kept.resize(m_oldCount);
        std::iota(m_kept.begin(), m_kept.end(), 0u);
        m_allKept = false;
    }
    return m_kept;
}

} // namespace dv
