/*
 * Holds the non-template parts of the bucketed posting lists: choosing the number of buckets,
 * resetting, taking lists read back from a file, and reading single lists through ForEachPosting.
 */
#include "PositionPostings.h"

#include <algorithm>
#include <bit>

namespace dv {

int TPositionPostings::bucketBitsFor(std::uint64_t keys)
{
    // For 1,000,000 keys, 1,000,000 / 64 = 15625 has bit width 14, giving 16384 buckets of about
    // 61 keys each. Fewer than 128 keys still give 1 bit.
    return std::clamp(int(std::bit_width(keys / 64)), 1, MaxBucketBits);
}

void TPositionPostings::Clear()
{
    m_bits = 0;
    m_entryCount = 0;
    m_sizedFor = 0;
    m_offsets = {};
    m_bytes = {};
}

bool TPositionPostings::Assign(int bucketBits, std::uint32_t entryCount, std::uint64_t sizedFor,
                               std::vector<std::uint32_t> offsets, std::vector<std::uint8_t> bytes)
{
    Clear();
    // For 2 bucket bits there must be 5 boundaries, running from 0 to the size of the bytes.
    if (bucketBits < 1 || bucketBits > MaxBucketBits || offsets.size() != (size_t(1) << bucketBits) + 1 ||
        offsets.front() != 0 || offsets.back() != bytes.size())
        return false;
    // The boundaries are checked here, every list where it is read
    // (ListWellFormed, Lookup, Patch): decoding all of them would be most of
    // what reading the lists back costs at a million records.
    for (size_t b = 0; b + 1 < offsets.size(); ++b)
        if (offsets[b] > offsets[b + 1])
            return false;
    m_bits = bucketBits;
    m_entryCount = entryCount;
    m_sizedFor = sizedFor;
    m_offsets = std::move(offsets);
    m_bytes = std::move(bytes);
    return true;
}

bool TPositionPostings::Lookup(std::uint32_t key, std::vector<std::uint32_t>& entries) const
{
    entries.clear();
    // With no lists there is nothing to find, and nothing is damaged.
    if (m_offsets.empty())
        return true;
    if (ForEachPosting(listBytes(bucket(key)), m_entryCount, [&](std::uint32_t i) { entries.push_back(i); }))
        return true;
    // A damaged list gives no entries at all, never part of them.
    entries.clear();
    return false;
}

bool TPositionPostings::ListWellFormed(std::uint32_t key) const
{
    return m_offsets.empty() || ForEachPosting(listBytes(bucket(key)), m_entryCount, [](std::uint32_t) {});
}

size_t TPositionPostings::PostingCount() const
{
    size_t count = 0;
    // Adds up the postings of every bucket in turn.
    for (size_t b = 0; b + 1 < m_offsets.size(); ++b)
        ForEachPosting(listBytes(b), m_entryCount, [&count](std::uint32_t) { ++count; });
    return count;
}

} // namespace dv
