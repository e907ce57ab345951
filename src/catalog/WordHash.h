#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dv {

// A fast 64-bit hash of a stream of 32-bit words, for telling whether a file
// of our own or a set of records is still the one it was made from. Not meant
// to withstand a deliberate forgery: a damaged file is what it catches. Four
// independent lanes keep the multiplications from waiting on each other.
class TWordHash {
public:
    void Add(const std::uint32_t* words, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            std::uint64_t& lane = m_lanes[m_count++ & 3];
            lane = (std::rotl(lane, 29) ^ words[i]) * 0x9E3779B97F4A7C15ull;
        }
    }
    void Add(std::uint32_t word) { Add(&word, 1); }
    // Bytes in whole words, the last one padded with zeros, and their count.
    void AddBytes(const void* bytes, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (; size >= 4; p += 4, size -= 4) {
            std::uint32_t w;
            std::memcpy(&w, p, 4);
            Add(w);
        }
        std::uint32_t tail = 0;
        std::memcpy(&tail, p, size);
        Add(tail);
        Add(std::uint32_t(size));
    }
    std::uint64_t Value() const
    {
        std::uint64_t h = m_count;
        for (const std::uint64_t lane : m_lanes) {
            h = (h ^ lane) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        return h;
    }

private:
    std::uint64_t m_lanes[4] = {1, 2, 3, 4};
    std::uint64_t m_count = 0;
};

} // namespace dv
