/*
 * Sorts fingerprint keys with std::sort when few and otherwise with a four-pass byte-wise radix
 * sort, lowest byte first, then removes adjacent repeats with std::unique.
 */
#include "SortedKeys.h"

#include <algorithm>
#include <cstring>

namespace dv {

namespace {

// Below this, the radix sort's counting of 4 × 256 buckets costs more than it saves.
constexpr size_t RadixFrom = 64;

void radixSort(std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& scratch)
{
    const size_t n = keys.size();
    // One histogram for each byte, all filled in a single read of the keys.
    std::uint32_t counts[4][256] = {};
    for (const std::uint32_t k : keys) {
        ++counts[0][k & 0xFF];
        ++counts[1][k >> 8 & 0xFF];
        ++counts[2][k >> 16 & 0xFF];
        ++counts[3][k >> 24];
    }
    scratch.resize(n);
    std::uint32_t* from = keys.data();
    std::uint32_t* to = scratch.data();
    for (int pass = 0; pass < 4; ++pass) {
        const int shift = 8 * pass;
        std::uint32_t* count = counts[pass];
        // If the first key's bucket holds all n keys, the pass would move nothing, so it is
        // skipped and from and to stay unswapped.
        if (count[from[0] >> shift & 0xFF] == n)
            continue; // every key has the same byte here: the order stands
        std::uint32_t at = 0;
        // Counts become start offsets: counts {2, 0, 3} become {0, 2, 2}.
        for (int b = 0; b < 256; ++b) {
            const std::uint32_t c = count[b];
            count[b] = at;
            at += c;
        }
        for (size_t i = 0; i < n; ++i) {
            const std::uint32_t k = from[i];
            // A stable scatter: keys with equal bytes keep the order of the previous pass, which
            // the low-byte-first order needs.
            to[count[k >> shift & 0xFF]++] = k;
        }
        std::swap(from, to);
    }
    // After an odd number of swapping passes the sorted keys lie in scratch and are copied back.
    if (from != keys.data())
        std::memcpy(keys.data(), from, n * sizeof(std::uint32_t));
}

} // namespace

void SortUniqueKeys(std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& scratch)
{
    if (keys.size() < RadixFrom)
        std::sort(keys.begin(), keys.end());
    else
        radixSort(keys, scratch);
    // After the sort repeats are adjacent, so erase with unique drops every one of them.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace dv
