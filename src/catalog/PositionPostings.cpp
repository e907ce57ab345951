#include "PositionPostings.h"

#include <algorithm>
#include <bit>

namespace dv {

int TPositionPostings::bucketBitsFor(std::uint64_t keys)
{
    return std::clamp(int(std::bit_width(keys / 8)), 1, MaxBucketBits);
}

void TPositionPostings::Clear()
{
    m_bits = 0;
    m_offsets = {};
    m_postings = {};
}

bool TPositionPostings::Assign(int bucketBits, std::vector<std::uint32_t> offsets,
                               std::vector<std::uint32_t> postings, std::uint32_t entryCount)
{
    Clear();
    if (bucketBits < 1 || bucketBits > MaxBucketBits || offsets.size() != (size_t(1) << bucketBits) + 1 ||
        offsets.front() != 0 || offsets.back() != postings.size())
        return false;
    for (size_t b = 0; b + 1 < offsets.size(); ++b) {
        if (offsets[b] > offsets[b + 1])
            return false;
        // Each list ascending, without repeats, naming entries that exist.
        const auto first = postings.begin() + std::ptrdiff_t(offsets[b]);
        const auto end = postings.begin() + std::ptrdiff_t(offsets[b + 1]);
        if (first != end && (std::adjacent_find(first, end, std::greater_equal<>()) != end || *(end - 1) >= entryCount))
            return false;
    }
    m_bits = bucketBits;
    m_offsets = std::move(offsets);
    m_postings = std::move(postings);
    return true;
}

std::span<const std::uint32_t> TPositionPostings::Lookup(std::uint32_t key) const
{
    if (m_offsets.empty())
        return {};
    const std::uint32_t b = bucket(key);
    return std::span<const std::uint32_t>(m_postings).subspan(m_offsets[b], m_offsets[b + 1] - m_offsets[b]);
}

} // namespace dv
