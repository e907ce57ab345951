#include "PositionPostings.h"

#include <algorithm>
#include <bit>

namespace dv {

int TPositionPostings::bucketBitsFor(std::uint64_t keys)
{
    return std::clamp(int(std::bit_width(keys / 64)), 1, MaxBucketBits);
}

void TPositionPostings::Clear()
{
    m_bits = 0;
    m_entryCount = 0;
    m_postingCount = 0;
    m_sizedFor = 0;
    m_offsets = {};
    m_bytes = {};
}

bool TPositionPostings::Assign(int bucketBits, std::uint32_t entryCount, std::uint64_t sizedFor,
                               std::vector<std::uint32_t> offsets, std::vector<std::uint8_t> bytes)
{
    Clear();
    if (bucketBits < 1 || bucketBits > MaxBucketBits || offsets.size() != (size_t(1) << bucketBits) + 1 ||
        offsets.front() != 0 || offsets.back() != bytes.size())
        return false;
    size_t postings = 0;
    const auto count = [&](std::uint32_t) { ++postings; };
    for (size_t b = 0; b + 1 < offsets.size(); ++b) {
        // Each list well formed: ascending, without repeats, naming entries that exist.
        if (offsets[b] > offsets[b + 1] ||
            !ForEachPosting(std::span<const std::uint8_t>(bytes).subspan(offsets[b], offsets[b + 1] - offsets[b]),
                            entryCount, count))
            return false;
    }
    m_bits = bucketBits;
    m_entryCount = entryCount;
    m_postingCount = postings;
    m_sizedFor = sizedFor;
    m_offsets = std::move(offsets);
    m_bytes = std::move(bytes);
    return true;
}

void TPositionPostings::Lookup(std::uint32_t key, std::vector<std::uint32_t>& entries) const
{
    entries.clear();
    if (m_offsets.empty())
        return;
    ForEachPosting(listBytes(bucket(key)), m_entryCount, [&](std::uint32_t i) { entries.push_back(i); });
}

} // namespace dv
