#include "PositionPostings.h"

#include <algorithm>
#include <bit>
#include <thread>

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
    // Each list well formed: ascending, without repeats, naming entries that
    // exist. Checked on two threads or more: at a million records this is
    // most of what reading the lists back costs.
    const size_t buckets = offsets.size() - 1;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<size_t> counts(threads, 0);
    std::vector<char> valid(threads, 1);
    auto check = [&](size_t t) {
        size_t n = 0;
        const auto count = [&n](std::uint32_t) { ++n; };
        for (size_t b = buckets * t / threads; b < buckets * (t + 1) / threads; ++b) {
            if (offsets[b] > offsets[b + 1] || offsets[b + 1] > bytes.size() ||
                !ForEachPosting(std::span<const std::uint8_t>(bytes).subspan(offsets[b], offsets[b + 1] - offsets[b]),
                                entryCount, count)) {
                valid[t] = 0;
                return;
            }
        }
        counts[t] = n;
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(check, t);
    check(0);
    for (std::thread& h : helpers)
        h.join();
    if (std::find(valid.begin(), valid.end(), 0) != valid.end())
        return false;
    size_t postings = 0;
    for (const size_t n : counts)
        postings += n;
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
