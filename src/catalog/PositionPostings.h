#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

namespace dv {

// Posting lists over 32-bit keys: per bucket of keys, the ascending numbers of
// the entries that hold some key of the bucket. A bucket gathers several
// keys, so its list may name entries that hold another key of the bucket:
// the caller still tests every entry it is given; what the lists spare is
// looking at the many entries that hold none.
class TPositionPostings {
public:
    // `keysOf(i)` is the list of keys of entry i (any order, repeats allowed).
    template <class KeysOf>
    void Build(std::uint32_t entryCount, const KeysOf& keysOf);

    // The lists after the entries changed: `kept` names, ascending, the
    // entries of the old numbering (of `oldCount`) still there, which become
    // 0, 1, ... in that order; the entries from kept.size() to `entryCount`
    // are new. Only the keys of the new entries are looked at. False, and the
    // lists left as they were, when there are none or the table would be sized
    // badly for the new lists: then they are built anew.
    template <class KeysOf>
    bool Patch(std::uint32_t oldCount, std::span<const std::uint32_t> kept, std::uint32_t entryCount,
               const KeysOf& keysOf);

    // Takes lists read back from a file after checking that they are lists
    // of this kind for `entryCount` entries; false (and empty) otherwise.
    bool Assign(int bucketBits, std::vector<std::uint32_t> offsets, std::vector<std::uint32_t> postings,
                std::uint32_t entryCount);
    void Clear();

    bool Empty() const { return m_offsets.empty(); }
    // The entries that may hold `key`, ascending.
    std::span<const std::uint32_t> Lookup(std::uint32_t key) const;

    int BucketBits() const { return m_bits; }
    const std::vector<std::uint32_t>& Offsets() const { return m_offsets; }
    const std::vector<std::uint32_t>& Postings() const { return m_postings; }
    size_t MemoryBytes() const { return (m_offsets.capacity() + m_postings.capacity()) * sizeof(std::uint32_t); }

    static constexpr int MaxBucketBits = 24;

private:
    // About eight keys per bucket: the table stays small beside the lists.
    static int bucketBitsFor(std::uint64_t keys);
    std::uint32_t bucket(std::uint32_t key) const
    {
        // The 32-bit finaliser of MurmurHash3 spreads structured keys (the
        // material signatures are bit masks) over the buckets.
        key ^= key >> 16;
        key *= 0x85EBCA6Bu;
        key ^= key >> 13;
        key *= 0xC2B2AE35u;
        key ^= key >> 16;
        return m_bits == 0 ? 0 : key >> (32 - m_bits);
    }

    int m_bits = 0;
    std::vector<std::uint32_t> m_offsets;  // 2^bits + 1 list boundaries
    std::vector<std::uint32_t> m_postings; // the lists one after the other
};

template <class KeysOf>
void TPositionPostings::Build(std::uint32_t entryCount, const KeysOf& keysOf)
{
    Clear();
    std::uint64_t keys = 0;
    for (std::uint32_t i = 0; i < entryCount; ++i)
        keys += keysOf(i).size();
    m_bits = bucketBitsFor(keys);
    const size_t buckets = size_t(1) << m_bits;
    // An entry goes into a bucket once however many of its keys fall there;
    // entries come in ascending order, so `last` tells whether it is there.
    std::vector<std::uint32_t> last(buckets, UINT32_MAX);
    std::vector<std::uint32_t> counts(buckets + 1, 0);
    for (std::uint32_t i = 0; i < entryCount; ++i)
        for (const std::uint32_t key : keysOf(i)) {
            const std::uint32_t b = bucket(key);
            if (last[b] != i) {
                last[b] = i;
                ++counts[b + 1];
            }
        }
    for (size_t b = 0; b < buckets; ++b)
        counts[b + 1] += counts[b];
    m_postings.resize(counts[buckets]);
    m_offsets = counts; // counts now serves as the write position of each list
    std::fill(last.begin(), last.end(), UINT32_MAX);
    for (std::uint32_t i = 0; i < entryCount; ++i)
        for (const std::uint32_t key : keysOf(i)) {
            const std::uint32_t b = bucket(key);
            if (last[b] != i) {
                last[b] = i;
                m_postings[counts[b]++] = i;
            }
        }
}

template <class KeysOf>
bool TPositionPostings::Patch(std::uint32_t oldCount, std::span<const std::uint32_t> kept, std::uint32_t entryCount,
                              const KeysOf& keysOf)
{
    const auto firstNew = std::uint32_t(kept.size());
    if (Empty() || firstNew > entryCount || firstNew > oldCount)
        return false;
    // The buckets of each new entry, each once, in entry order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> added; // bucket, entry
    std::vector<std::uint32_t> buckets;
    for (std::uint32_t i = firstNew; i < entryCount; ++i) {
        buckets.clear();
        for (const std::uint32_t key : keysOf(i))
            buckets.push_back(bucket(key));
        std::sort(buckets.begin(), buckets.end());
        buckets.erase(std::unique(buckets.begin(), buckets.end()), buckets.end());
        for (const std::uint32_t b : buckets)
            added.emplace_back(b, i);
    }
    std::sort(added.begin(), added.end());
    std::vector<std::uint32_t> renumbered(oldCount, UINT32_MAX);
    for (std::uint32_t k = 0; k < firstNew; ++k) {
        if (kept[k] >= oldCount || (k > 0 && kept[k] <= kept[k - 1]))
            return false;
        renumbered[kept[k]] = k;
    }
    // Counted first, so that a table that would be sized badly is never made.
    std::uint64_t total = added.size();
    for (const std::uint32_t p : m_postings)
        total += renumbered[p] != UINT32_MAX;
    if (std::abs(bucketBitsFor(total) - m_bits) > 1 || total >= UINT32_MAX)
        return false;

    const size_t count = size_t(1) << m_bits;
    std::vector<std::uint32_t> offsets(count + 1);
    std::vector<std::uint32_t> postings;
    postings.reserve(size_t(total));
    size_t a = 0;
    for (size_t b = 0; b < count; ++b) {
        offsets[b] = std::uint32_t(postings.size());
        // Kept entries keep their order and come before every new one.
        for (std::uint32_t at = m_offsets[b]; at < m_offsets[b + 1]; ++at)
            if (const std::uint32_t n = renumbered[m_postings[at]]; n != UINT32_MAX)
                postings.push_back(n);
        for (; a < added.size() && added[a].first == b; ++a)
            postings.push_back(added[a].second);
    }
    offsets[count] = std::uint32_t(postings.size());
    m_offsets = std::move(offsets);
    m_postings = std::move(postings);
    return true;
}

} // namespace dv
