#pragma once

#include "core/Board.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dv {

// A position as the search index keeps it: byte i (square index x + 9y) is
// colour * 16 + kind, 0 for an empty square; 96 bytes, the last six zero.
using TPackedPosition = std::array<std::uint8_t, 96>;

TPackedPosition packPosition(const TBoard& board);
TBoard unpackPosition(const TPackedPosition& packed);
// Left-right reflection: column x becomes 8 - x.
TPackedPosition mirrorPacked(const TPackedPosition& packed);
int occupiedCount(const TPackedPosition& packed);

// The material signature of makeindex, from the packed bytes.
std::uint32_t packedSignature(const TPackedPosition& packed);

// A 64-bit fingerprint of the 90 squares; equal positions have equal
// fingerprints. `squareFingerprint` is the share of one square, so that a
// line can be followed by updating the fingerprint instead of rehashing.
// The index keeps the 32-bit fold of it: a lookup only preselects records.
std::uint64_t positionFingerprint(const TPackedPosition& packed);
inline std::uint64_t squareFingerprint(int square, std::uint8_t code)
{
    // splitmix64 of square and code: a fixed, well-mixed table, the same in
    // every run. Inline, since a line's walk takes three per move.
    if (code == 0)
        return 0;
    std::uint64_t x = (std::uint64_t(square) << 8 | code) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
inline std::uint32_t foldFingerprint(std::uint64_t h) { return std::uint32_t(h ^ (h >> 32)); }

} // namespace dv
