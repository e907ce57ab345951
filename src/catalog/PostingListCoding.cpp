/*
 * Appends one ascending entry list to a byte buffer in the gap form unless that form's byte bound
 * exceeds the bitmap's size; a bound equal to the bitmap's size still takes the gaps.
 */
#include "PostingListCoding.h"

namespace dv {

void AppendPostingList(std::span<const std::uint32_t> list, std::uint32_t entryCount, std::vector<std::uint8_t>& out)
{
    if (list.empty())
        return;
    const std::uint32_t bitmapBytes = PostingBitmapBytes(entryCount);
    // Example: for {3, 5, 9} the gaps 3, 1 and 3 add to 9 + 1 - 3 = 7, k comes out 1 and the bound
    // 3 bytes, and 8 bits are written, so the last resize drops one byte.
    const std::uint64_t count = list.size(), sum = std::uint64_t(list.back()) + 1 - count;
    const size_t start = out.size();
    if (PostingGapBytesBound(count, sum) > bitmapBytes) {
        out.resize(start + 1 + bitmapBytes, 0);
        out[start] = PostingBitmap;
        std::uint8_t* bits = out.data() + start + 1;
        for (const std::uint32_t n : list)
            bits[n / 8] |= std::uint8_t(1u << (n % 8));
        return;
    }
    const int k = PostingRiceParameter(count, sum);
    out.resize(start + 1 + size_t(PostingGapBytesBound(count, sum)), 0);
    out[start] = PostingGaps;
    out[start + 1] = std::uint8_t(k);
    std::uint64_t at = 0;
    std::uint32_t next = 0;
    for (const std::uint32_t n : list) {
        at = PutPostingGap(out.data() + start + 2, at, n - next, k);
        next = n + 1;
    }
    out.resize(start + 2 + size_t((at + 7) / 8)); // the bound may be a few bytes more
}

} // namespace dv
