#pragma once

#include <cstdint>
#include <vector>

namespace dv {

// The counts of the packed index forms (lines, texts): seven bits a byte,
// the lowest first, the top bit set on every byte but the last.

// Into a buffer with room for five bytes; returns the end of the count.
inline std::uint8_t* WritePackedCount(std::uint8_t* out, std::uint32_t value)
{
    while (value >= 0x80) {
        *out++ = std::uint8_t(value | 0x80);
        value >>= 7;
    }
    *out++ = std::uint8_t(value);
    return out;
}

inline void AppendPackedCount(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t count[5];
    out.insert(out.end(), count, WritePackedCount(count, value));
}

// From bytes already checked to hold a whole count.
inline std::uint32_t ReadPackedCount(const std::uint8_t*& p)
{
    std::uint32_t value = *p & 0x7F;
    for (int shift = 7; *p++ & 0x80; shift += 7)
        value |= std::uint32_t(*p & 0x7F) << shift;
    return value;
}

// From bytes not checked yet: false when the count runs past `end` or does
// not fit in 32 bits (AppendPackedCount never writes such).
inline bool ReadPackedCount(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& value)
{
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (p == end)
            return false;
        const std::uint8_t b = *p++;
        if (shift == 28 && b > 0x0F)
            return false;
        value |= std::uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

} // namespace dv
