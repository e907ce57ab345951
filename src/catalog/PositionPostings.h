#pragma once

#include "LargeBuffers.h"
#include "PostingListCoding.h"
#include "ThreadSplit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace dv {

// Posting lists over 32-bit keys: per bucket of keys, the ascending numbers of
// the entries that hold some key of the bucket. A bucket gathers several
// keys, so its list may name entries that hold another key of the bucket:
// the caller still tests every entry it is given; what the lists spare is
// looking at the many entries that hold none. Each list is kept in bytes in
// the shorter of two forms (see PostingListCoding.h): gaps for the many
// short lists, a bitmap over all entries for the few long ones.
class TPositionPostings {
public:
    // `keysOf(i)` is the list of keys of entry i (any order, repeats allowed;
    // called on `threads` threads at once). Lists that would not fit in 4 GB
    // are not made (Empty() stays true). Any number of threads gives the same
    // bytes.
    template <class KeysOf>
    void Build(std::uint32_t entryCount, const KeysOf& keysOf, int threads = 1);

    // The lists after the entries changed: `kept` names, ascending, the
    // entries of the old numbering (of `oldCount`) still there, which become
    // 0, 1, ... in that order; the entries from kept.size() to `entryCount`
    // are new. Only the keys of the new entries are looked at. False, and the
    // lists left as they were, when there are none or the lists grew or shrank
    // too far from what their table was sized for, or one of them is not
    // well formed: then they are built anew.
    template <class KeysOf>
    bool Patch(std::uint32_t oldCount, std::span<const std::uint32_t> kept, std::uint32_t entryCount,
               const KeysOf& keysOf);

    // Takes lists read back from a file after checking that their
    // boundaries are; false (and empty) otherwise. Each list is checked
    // where it is read: a reader that finds one not well formed (see
    // ForEachPosting) takes the lists for damaged. `sizedFor` is SizedFor() of the lists written.
    bool Assign(int bucketBits, std::uint32_t entryCount, std::uint64_t sizedFor, std::vector<std::uint32_t> offsets,
                std::vector<std::uint8_t> bytes);
    void Clear();

    bool Empty() const { return m_offsets.empty(); }
    // The entries that may hold `key`, ascending, into `entries` (emptied
    // first; a buffer the caller keeps between lookups spares allocations);
    // false (and none) when the list is not well formed.
    bool Lookup(std::uint32_t key, std::vector<std::uint32_t>& entries) const;
    // The list `key` falls in is well formed (true when there are no lists).
    bool ListWellFormed(std::uint32_t key) const;

    int BucketBits() const { return m_bits; }
    std::uint32_t EntryCount() const { return m_entryCount; }
    size_t PostingCount() const; // a walk over every list
    // The number of postings the table was sized for when the lists were
    // built: patches keep the table while they stay near it.
    std::uint64_t SizedFor() const { return m_sizedFor; }
    const std::vector<std::uint32_t>& Offsets() const { return m_offsets; } // of each list in Bytes()
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // The bytes of the list `key` falls in; the first names its form.
    std::span<const std::uint8_t> ListBytes(std::uint32_t key) const
    {
        return m_offsets.empty() ? std::span<const std::uint8_t>() : listBytes(bucket(key));
    }
    size_t MemoryBytes() const { return m_offsets.capacity() * sizeof(std::uint32_t) + m_bytes.capacity(); }

    static constexpr int MaxBucketBits = 24;

private:
    // 32 to 64 keys per bucket: more keys per bucket make the lists denser
    // (shorter gaps) and the table smaller, at the price of a few dozen more
    // entries tested for a position held by few records.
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
    std::span<const std::uint8_t> listBytes(size_t b) const
    {
        return std::span<const std::uint8_t>(m_bytes).subspan(m_offsets[b], m_offsets[b + 1] - m_offsets[b]);
    }

    int m_bits = 0;
    std::uint32_t m_entryCount = 0;
    std::uint64_t m_sizedFor = 0;
    std::vector<std::uint32_t> m_offsets; // 2^bits + 1 list boundaries in m_bytes
    std::vector<std::uint8_t> m_bytes;    // the lists one after the other
};

template <class KeysOf>
void TPositionPostings::Build(std::uint32_t entryCount, const KeysOf& keysOf, int threads)
{
    Clear();
    // Each entry's keys are looked up once, on every thread, into one array:
    // the passes below walk it several times, and an entry's keys lie behind
    // pointers scattered over the heap.
    std::vector<std::span<const std::uint32_t>> keysOfEntry;
    AssignLarge(keysOfEntry, entryCount);
    std::vector<std::uint64_t> keysOnThread(std::min<size_t>(size_t(std::max(threads, 1)), 1 + entryCount / 65536), 0);
    RunOnThreads(keysOnThread.size(), [&](size_t t) {
        const auto from = std::uint32_t(std::uint64_t(entryCount) * t / keysOnThread.size());
        const auto to = std::uint32_t(std::uint64_t(entryCount) * (t + 1) / keysOnThread.size());
        for (std::uint32_t i = from; i < to; ++i) {
            const auto& list = keysOf(i);
            keysOfEntry[i] = std::span<const std::uint32_t>(list.data(), list.size());
            keysOnThread[t] += list.size();
        }
    });
    std::uint64_t keys = 0;
    for (const std::uint64_t n : keysOnThread)
        keys += n;
    const int bits = bucketBitsFor(keys);
    m_bits = bits;
    const size_t buckets = size_t(1) << bits;
    const std::uint32_t bitmapBytes = PostingBitmapBytes(entryCount);
    // An entry goes into a bucket once however many of its keys fall there;
    // entries come in ascending order, so `last` tells whether it is there,
    // and the gap from it.
    struct Slot {
        std::uint32_t last = UINT32_MAX;
        std::uint32_t form = 0; // first the list's length, then its k or Bitmap
        std::uint64_t bit = 0;  // where the next gap goes, or where the bitmap starts
    };
    constexpr std::uint32_t Bitmap = 32;
    std::vector<Slot> state;
    AssignLarge(state, buckets);
    // Buckets in groups whose slots and lists fit in a core's cache. The keys
    // of a block of entries are first sorted out by group (4 bytes each: the
    // entry in the block, the bucket in the group), each thread a share of
    // the block's entries; then each thread takes the keys of its own range
    // of groups, the shares in entry order. Each slot and each list's end is
    // then fetched from memory once for many keys, no bucket is written by
    // two threads, and every list comes out as one thread would make it. A
    // block holds at most BlockKeys keys (and 2^19 entries): this costs a
    // bounded 4 bytes per key of the block.
    constexpr int SlotGroupBits = 13;
    constexpr std::uint64_t BlockKeys = std::uint64_t(1) << 24;
    constexpr std::uint32_t BlockEntries = std::uint32_t(1) << (32 - SlotGroupBits);
    const int groupShift = std::min(bits, SlotGroupBits);
    const std::uint32_t inGroup = (std::uint32_t(1) << groupShift) - 1;
    const size_t groups = buckets >> groupShift;
    const size_t shares = std::clamp<size_t>(size_t(threads), 1, groups);
    auto firstGroup = [&](size_t t) { return groups * t / shares; };
    std::vector<std::vector<std::vector<std::uint32_t>>> sorted(shares, std::vector<std::vector<std::uint32_t>>(groups));
    // Calls take(thread, slot, entry) for each key of each entry.
    auto forEachKey = [&](const auto& take) {
        for (std::uint32_t block = 0; block < entryCount;) {
            std::uint32_t end = block;
            for (std::uint64_t inBlock = 0; end < entryCount && end - block < BlockEntries &&
                                            (end == block || inBlock + keysOfEntry[end].size() <= BlockKeys);
                 ++end)
                inBlock += keysOfEntry[end].size();
            RunOnThreads(shares, [&](size_t t) {
                auto& mine = sorted[t];
                const std::uint32_t count = end - block;
                const auto from = std::uint32_t(block + std::uint64_t(count) * t / shares);
                const auto to = std::uint32_t(block + std::uint64_t(count) * (t + 1) / shares);
                for (std::uint32_t i = from; i < to; ++i)
                    for (const std::uint32_t key : keysOfEntry[i]) {
                        const std::uint32_t b = bucket(key);
                        mine[b >> groupShift].push_back(((i - block) << groupShift) | (b & inGroup));
                    }
            });
            RunOnThreads(shares, [&](size_t t) {
                for (size_t g = firstGroup(t); g < firstGroup(t + 1); ++g) {
                    Slot* groupSlots = state.data() + (g << groupShift);
                    for (size_t from = 0; from < shares; ++from) {
                        for (const std::uint32_t v : sorted[from][g])
                            take(t, groupSlots[v & inGroup], block + (v >> groupShift));
                        sorted[from][g].clear();
                    }
                }
            });
            block = end;
        }
    };
    // First pass: the length of each list, and so (with its last entry) its
    // form and at most its size.
    std::vector<size_t> postingsOf(shares, 0);
    forEachKey([&](size_t t, Slot& s, std::uint32_t i) {
        if (s.last != i) {
            s.last = i;
            ++s.form;
            ++postingsOf[t];
        }
    });
    size_t postings = 0;
    for (const size_t n : postingsOf)
        postings += n;
    // Room for each list at most.
    std::vector<std::uint32_t> starts;
    AssignLarge(starts, buckets);
    std::vector<std::uint8_t> bytes;
    {
        std::uint64_t room = 0;
        for (size_t b = 0; b < buckets; ++b) {
            starts[b] = std::uint32_t(room);
            if (const std::uint32_t count = state[b].form; count > 0)
                room += 1 + std::min<std::uint64_t>(
                                PostingGapBytesBound(count, std::uint64_t(state[b].last) + 1 - count), bitmapBytes);
            // The gaps are put 8 bytes at a time: after a group's lists, 8
            // bytes that no other thread writes.
            if ((b & inGroup) == inGroup)
                room += 8;
            if (room > UINT32_MAX) {
                m_bits = 0;
                return;
            }
        }
        AssignLarge(bytes, size_t(room), std::uint8_t(0));
    }
    // Second pass: each list's first bytes, then the lists written.
    RunOnThreads(shares, [&](size_t t) {
        for (size_t b = firstGroup(t) << groupShift; b < firstGroup(t + 1) << groupShift; ++b) {
            Slot& s = state[b];
            if (const std::uint32_t count = s.form; count > 0) {
                const std::uint64_t sum = std::uint64_t(s.last) + 1 - count;
                if (PostingGapBytesBound(count, sum) > bitmapBytes) {
                    bytes[starts[b]] = PostingBitmap;
                    s.form = Bitmap;
                    s.bit = (std::uint64_t(starts[b]) + 1) * 8;
                } else {
                    s.form = std::uint32_t(PostingRiceParameter(count, sum));
                    bytes[starts[b]] = PostingGaps;
                    bytes[starts[b] + 1] = std::uint8_t(s.form);
                    s.bit = (std::uint64_t(starts[b]) + 2) * 8;
                }
            }
            s.last = UINT32_MAX;
        }
    });
    forEachKey([&](size_t, Slot& s, std::uint32_t i) {
        if (s.last != i) {
            const std::uint32_t gap = i - (s.last + 1);
            s.last = i;
            if (s.form == Bitmap) {
                const std::uint64_t at = s.bit + i;
                bytes[at / 8] |= std::uint8_t(1u << (at % 8));
            } else {
                s.bit = PutPostingGapWide(bytes.data(), s.bit, gap, int(s.form));
            }
        }
    });
    // The lists copied together, each thread its own share of them, into
    // room of their exact size: each took at most its room.
    AssignLarge(m_offsets, buckets + 1, std::uint32_t(0));
    std::uint64_t end = 0;
    for (size_t b = 0; b < buckets; ++b) {
        m_offsets[b] = std::uint32_t(end);
        if (state[b].last != UINT32_MAX)
            end += state[b].form == Bitmap ? 1 + std::uint64_t(bitmapBytes) : (state[b].bit + 7) / 8 - starts[b];
    }
    m_offsets[buckets] = std::uint32_t(end);
    std::vector<std::uint8_t> lists;
    AssignLarge(lists, size_t(end), std::uint8_t(0));
    RunOnThreads(shares, [&](size_t t) {
        const size_t from = firstGroup(t) << groupShift, to = firstGroup(t + 1) << groupShift;
        for (size_t b = from; b < to; ++b)
            if (m_offsets[b + 1] > m_offsets[b])
                std::memcpy(lists.data() + m_offsets[b], bytes.data() + starts[b], m_offsets[b + 1] - m_offsets[b]);
    });
    m_bytes = std::move(lists);
    m_entryCount = entryCount;
    m_sizedFor = postings;
}

template <class KeysOf>
bool TPositionPostings::Patch(std::uint32_t oldCount, std::span<const std::uint32_t> kept, std::uint32_t entryCount,
                              const KeysOf& keysOf)
{
    const auto firstNew = std::uint32_t(kept.size());
    if (Empty() || oldCount != m_entryCount || firstNew > entryCount || firstNew > oldCount)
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

    const size_t count = size_t(1) << m_bits;
    std::vector<std::uint32_t> offsets(count + 1);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(m_bytes.size() + added.size());
    std::vector<std::uint32_t> list;
    size_t postings = 0, a = 0;
    for (size_t b = 0; b < count; ++b) {
        offsets[b] = std::uint32_t(bytes.size());
        list.clear();
        // Kept entries keep their order and come before every new one.
        const bool wellFormed = ForEachPosting(listBytes(b), m_entryCount, [&](std::uint32_t old) {
            if (const std::uint32_t n = renumbered[old]; n != UINT32_MAX)
                list.push_back(n);
        });
        if (!wellFormed)
            return false;
        for (; a < added.size() && added[a].first == b; ++a)
            list.push_back(added[a].second);
        postings += list.size();
        // A list may change form: the entry count and its length changed.
        AppendPostingList(list, entryCount, bytes);
        if (bytes.size() > UINT32_MAX)
            return false;
    }
    offsets[count] = std::uint32_t(bytes.size());
    if (postings > 3 * m_sizedFor || 3 * postings < m_sizedFor)
        return false;
    bytes.shrink_to_fit();
    m_offsets = std::move(offsets);
    m_bytes = std::move(bytes);
    m_entryCount = entryCount;
    return true;
}

} // namespace dv
