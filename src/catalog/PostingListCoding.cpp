#include "PostingListCoding.h"

namespace dv {

void AppendPostingList(std::span<const std::uint32_t> list, std::uint32_t entryCount, std::vector<std::uint8_t>& out)
{
    if (list.empty())
        return;
    const std::uint32_t bitmapBytes = PostingBitmapBytes(entryCount);
    std::uint64_t gapBytes = 0;
    std::uint32_t next = 0;
    for (const std::uint32_t n : list) {
        gapBytes += PostingGapBytes(n - next);
        next = n + 1;
    }
    const size_t start = out.size();
    if (gapBytes > bitmapBytes) {
        out.resize(start + 1 + bitmapBytes, 0);
        out[start] = PostingBitmap;
        std::uint8_t* bits = out.data() + start + 1;
        for (const std::uint32_t n : list)
            bits[n / 8] |= std::uint8_t(1u << (n % 8));
        return;
    }
    out.resize(start + 1 + size_t(gapBytes));
    out[start] = PostingGaps;
    std::uint8_t* at = out.data() + start + 1;
    next = 0;
    for (const std::uint32_t n : list) {
        at = PutPostingGap(at, n - next);
        next = n + 1;
    }
}

} // namespace dv
