#pragma once

#include "RecordIndexEntry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace dv {

// The squares and pieces of the loaded index turned around: for each piece
// on each square, a bitmap of the entries that have it there in some
// position of some line. A squares-only search then looks only at the
// entries that may hold every piece of its board (or of the board's mirror
// image) instead of at every entry; each of them still goes through the
// record test, so the answers are the same.
class TSquarePieceIndex {
public:
    using TPieces = std::vector<std::pair<std::uint8_t, std::uint8_t>>; // square, piece code

    // Replays every entry's lines, on `threads` threads.
    void Build(const TIndexEntries& entries, int threads);
    // The bit of a piece code on a square among the 14 x 90; -1 when the
    // code is none of the fourteen pieces.
    static int Bit(int square, std::uint8_t code)
    {
        const int colour = code >> 4, kind = code & 15;
        if (colour < 1 || colour > 2 || kind < 1 || kind > 7)
            return -1;
        return square * 14 + (colour - 1) * 7 + kind - 1;
    }
    void Clear();
    // Made for a list of this many entries (and not cleared since).
    bool Holds(size_t entryCount) const { return m_built && m_count == entryCount; }

    // Calls visit(i) in ascending order for the entries i = first, first +
    // step, ... that may hold all `pieces`, or all `mirrored` when that is not
    // null. False (visiting nothing) when a piece code is none of the
    // fourteen pieces: then every entry must be looked at.
    template <class Visit>
    bool ForEachCandidate(const TPieces& pieces, const TPieces* mirrored, size_t first, size_t step,
                          Visit visit) const;

    size_t MemoryBytes() const;

private:
    // The bitmap of one square and piece; null when no entry has it.
    const std::uint64_t* bitmap(int square, std::uint8_t code, bool& valid) const;

    bool m_built = false;
    size_t m_count = 0;
    size_t m_words = 0;
    std::vector<std::vector<std::uint64_t>> m_bits; // by Bit(); empty when no entry has it
};

template <class Visit>
bool TSquarePieceIndex::ForEachCandidate(const TPieces& pieces, const TPieces* mirrored, size_t first, size_t step,
                                         Visit visit) const
{
    bool valid = true;
    auto maps = [&](const TPieces& list, std::vector<const std::uint64_t*>& out) {
        for (const auto& [square, code] : list)
            out.push_back(bitmap(square, code, valid));
    };
    std::vector<const std::uint64_t*> direct, mirror;
    maps(pieces, direct);
    if (mirrored)
        maps(*mirrored, mirror);
    if (!valid)
        return false;
    // A piece no entry has anywhere rules its side out at once.
    const bool directPossible = std::find(direct.begin(), direct.end(), nullptr) == direct.end();
    const bool mirrorPossible = mirrored && std::find(mirror.begin(), mirror.end(), nullptr) == mirror.end();
    auto all = [](const std::vector<const std::uint64_t*>& list, size_t w) {
        std::uint64_t word = ~std::uint64_t(0);
        for (const std::uint64_t* bits : list)
            word &= bits[w];
        return word;
    };
    for (size_t w = 0; w < m_words; ++w) {
        std::uint64_t word = (directPossible ? all(direct, w) : 0) | (mirrorPossible ? all(mirror, w) : 0);
        while (word != 0) {
            const size_t i = w * 64 + size_t(std::countr_zero(word));
            word &= word - 1;
            if (i % step == first)
                visit(i);
        }
    }
    return true;
}

} // namespace dv
