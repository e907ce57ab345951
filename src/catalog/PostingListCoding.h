#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace dv {

// One ascending list of entry numbers (below `entryCount`) in bytes, in the
// shorter of two forms, told apart by the first byte:
//   PostingGaps:   a byte k (0 to 31), then the gaps (each number less the
//                  one before, less one; the first number as it is) in
//                  Rice code: gap >> k as that many 0 bits and a 1 bit, then
//                  the k low bits of the gap, low bit first; bits fill each
//                  byte from its lowest, the last byte padded with 0 bits;
//   PostingBitmap: one bit per entry, entry i in bit i % 8 of byte i / 8.
// The gaps win for the many short lists (k is chosen from the list's length
// and span), the bitmap for lists naming about a third of all entries or
// more. An empty list takes no bytes at all. Which form, and which k, depend
// only on the list's length, its last entry and the entry count, so that a
// list has one encoding however it was made.
enum : std::uint8_t { PostingGaps = 0, PostingBitmap = 1 };

inline constexpr std::uint32_t PostingBitmapBytes(std::uint32_t entryCount)
{
    return std::uint32_t((std::uint64_t(entryCount) + 7) / 8);
}

// The bits of `count` gaps adding up to `sum` in Rice code with parameter k,
// at most (each gap >> k rounds down at most as far as their sum does).
inline constexpr std::uint64_t PostingGapBitsBound(std::uint64_t count, std::uint64_t sum, int k)
{
    return count * std::uint64_t(k + 1) + (sum >> k);
}

// The k that makes that bound smallest (the bound falls, then rises, in k).
inline int PostingRiceParameter(std::uint64_t count, std::uint64_t sum)
{
    int k = 0;
    while (k < 31 && PostingGapBitsBound(count, sum, k + 1) < PostingGapBitsBound(count, sum, k))
        ++k;
    return k;
}

// At most the bytes of a list of gaps after its first byte (k and the bits).
inline std::uint64_t PostingGapBytesBound(std::uint64_t count, std::uint64_t sum)
{
    return 1 + (PostingGapBitsBound(count, sum, PostingRiceParameter(count, sum)) + 7) / 8;
}

// Writes one gap at bit `at` of `bits` (whose bits from `at` on are 0);
// returns the bit after it.
inline std::uint64_t PutPostingGap(std::uint8_t* bits, std::uint64_t at, std::uint32_t gap, int k)
{
    at += gap >> k;
    bits[at / 8] |= std::uint8_t(1u << (at % 8));
    ++at;
    std::uint32_t low = k == 0 ? 0 : gap & ((1u << k) - 1);
    for (int left = k; left > 0;) {
        const int shift = int(at % 8), take = std::min(8 - shift, left);
        bits[at / 8] |= std::uint8_t((low & ((1u << take) - 1)) << shift);
        low >>= take;
        at += std::uint64_t(take);
        left -= take;
    }
    return at;
}

// The same bits as PutPostingGap for k up to 31, put with one 8-byte read
// and write: the 8 bytes from the byte of the gap's 1 bit on must be there,
// and no other thread may write them meanwhile (the bits past the gap are
// OR-ed with 0).
inline std::uint64_t PutPostingGapWide(std::uint8_t* bits, std::uint64_t at, std::uint32_t gap, int k)
{
    static_assert(std::endian::native == std::endian::little);
    at += gap >> k;
    const std::uint64_t low = k == 0 ? 0 : gap & ((std::uint32_t(1) << k) - 1);
    std::uint8_t* const word = bits + at / 8;
    std::uint64_t w;
    std::memcpy(&w, word, 8);
    w |= (1 | (low << 1)) << (at % 8);
    std::memcpy(word, &w, 8);
    return at + 1 + std::uint64_t(k);
}

// Appends `list` (ascending, below entryCount) in its shorter form.
void AppendPostingList(std::span<const std::uint32_t> list, std::uint32_t entryCount, std::vector<std::uint8_t>& out);

// Calls `take(entry)` for each entry of the list in `bytes`, ascending. False
// as soon as the bytes are not such a list: an unknown form or k, a gap cut
// short, a number not below `entryCount`, padding of a whole byte or more,
// a bitmap of the wrong size, an empty list of either form (an encoder never
// writes those).
template <class Take>
bool ForEachPosting(std::span<const std::uint8_t> bytes, std::uint32_t entryCount, const Take& take)
{
    // Eight bytes at a time read as one little-endian word.
    static_assert(std::endian::native == std::endian::little);
    if (bytes.empty())
        return true;
    if (bytes[0] == PostingGaps) {
        if (bytes.size() < 3 || bytes[1] > 31)
            return false;
        const int k = bytes[1];
        const std::uint8_t* const bits = bytes.data() + 2;
        const size_t size = bytes.size() - 2;
        const std::uint64_t total = std::uint64_t(size) * 8;
        // At least 57 bits from `at` (0 bits past the end).
        const auto window = [&](std::uint64_t at) {
            const size_t byte = size_t(at / 8);
            std::uint64_t w = 0;
            if (size - byte >= 8)
                std::memcpy(&w, bits + byte, 8); // one load, not a call
            else
                std::memcpy(&w, bits + byte, size - byte);
            return w >> (at % 8);
        };
        std::uint64_t at = 0, next = 0; // next: the smallest number the next gap may name
        bool any = false;
        for (;;) {
            std::uint64_t high = 0, w;
            while ((w = window(at)) == 0) {
                if (total - at <= 57) // no 1 bit left: the end, padding only
                    return high == 0 && total - at < 8 && any;
                at += 56;
                high += 56;
            }
            const int zeros = std::countr_zero(w);
            high += std::uint64_t(zeros);
            at += std::uint64_t(zeros) + 1;
            if (total - at < std::uint64_t(k))
                return false;
            const std::uint64_t low = k == 0 ? 0 : window(at) & ((std::uint64_t(1) << k) - 1);
            at += std::uint64_t(k);
            if (high >= entryCount)
                return false;
            next += (high << k) | low;
            if (next >= entryCount)
                return false;
            take(std::uint32_t(next));
            ++next;
            any = true;
        }
    }
    const std::uint8_t* p = bytes.data() + 1;
    const std::uint8_t* const end = bytes.data() + bytes.size();
    if (bytes[0] != PostingBitmap || std::uint32_t(end - p) != PostingBitmapBytes(entryCount))
        return false;
    // Bits past the last entry must be clear, and some bit set.
    if (entryCount % 8 != 0 && (end[-1] >> (entryCount % 8)) != 0)
        return false;
    bool any = false;
    std::uint32_t base = 0;
    for (; end - p >= 8; p += 8, base += 64) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        any = any || word != 0;
        for (; word != 0; word &= word - 1)
            take(base + std::uint32_t(std::countr_zero(word)));
    }
    for (; p != end; ++p, base += 8) {
        any = any || *p != 0;
        for (unsigned bits = *p; bits != 0; bits &= bits - 1)
            take(base + std::uint32_t(std::countr_zero(bits)));
    }
    return any;
}

} // namespace dv
