#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace dv {

// One ascending list of entry numbers (below `entryCount`) in bytes, in the
// shorter of two forms, told apart by the first byte:
//   PostingGaps:   the gaps (each number less the one before, less one; the
//                  first number as it is), 7 bits a byte, low bits first,
//                  the high bit set on every byte but a gap's last;
//   PostingBitmap: one bit per entry, entry i in bit i % 8 of byte i / 8.
// The gaps win for short lists, the bitmap for lists naming more than about
// one entry in eight. An empty list takes no bytes at all.
enum : std::uint8_t { PostingGaps = 0, PostingBitmap = 1 };

inline constexpr std::uint32_t PostingBitmapBytes(std::uint32_t entryCount)
{
    return std::uint32_t((std::uint64_t(entryCount) + 7) / 8);
}

inline constexpr std::uint32_t PostingGapBytes(std::uint32_t gap)
{
    return gap < (1u << 7) ? 1 : gap < (1u << 14) ? 2 : gap < (1u << 21) ? 3 : gap < (1u << 28) ? 4 : 5;
}

inline std::uint8_t* PutPostingGap(std::uint8_t* out, std::uint32_t gap)
{
    for (; gap >= 0x80; gap >>= 7)
        *out++ = std::uint8_t(gap | 0x80);
    *out++ = std::uint8_t(gap);
    return out;
}

// Appends `list` (ascending, below entryCount) in its shorter form.
void AppendPostingList(std::span<const std::uint32_t> list, std::uint32_t entryCount, std::vector<std::uint8_t>& out);

// Calls `take(entry)` for each entry of the list in `bytes`, ascending. False
// as soon as the bytes are not such a list: an unknown form, a gap cut short
// or too long, a number not below `entryCount`, a bitmap of the wrong size or
// an empty one (an encoder never writes those).
template <class Take>
bool ForEachPosting(std::span<const std::uint8_t> bytes, std::uint32_t entryCount, const Take& take)
{
    if (bytes.empty())
        return true;
    const std::uint8_t* p = bytes.data() + 1;
    const std::uint8_t* const end = bytes.data() + bytes.size();
    if (bytes[0] == PostingGaps) {
        if (p == end)
            return false;
        std::uint64_t next = 0; // the smallest number the next gap may name
        while (p != end) {
            std::uint64_t gap = 0;
            for (int shift = 0;; shift += 7) {
                if (p == end || shift > 28)
                    return false;
                const std::uint8_t b = *p++;
                gap |= std::uint64_t(b & 0x7F) << shift;
                if (!(b & 0x80))
                    break;
            }
            next += gap;
            if (next >= entryCount)
                return false;
            take(std::uint32_t(next));
            ++next;
        }
        return true;
    }
    if (bytes[0] != PostingBitmap || std::uint32_t(end - p) != PostingBitmapBytes(entryCount))
        return false;
    // Bits past the last entry must be clear, and some bit set.
    if (entryCount % 8 != 0 && (end[-1] >> (entryCount % 8)) != 0)
        return false;
    // Eight bytes at a time read as one little-endian word.
    static_assert(std::endian::native == std::endian::little);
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
