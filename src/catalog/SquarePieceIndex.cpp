#include "SquarePieceIndex.h"

#include <algorithm>
#include <array>
#include <thread>

namespace dv {

namespace {

constexpr int SetBits = 90 * 14; // TSquarePieceSet: 14 pieces on 90 squares

} // namespace

void TSquarePieceIndex::Clear()
{
    m_built = false;
    m_count = 0;
    m_words = 0;
    m_bits.clear();
}

void TSquarePieceIndex::Build(const TIndexEntries& entries, int threads)
{
    Clear();
    m_count = entries.size();
    m_words = (m_count + 63) / 64;
    // Which bitmaps any entry needs, so that pieces never seen on a square cost nothing.
    std::array<std::uint64_t, 20> used{};
    for (const auto& e : entries)
        for (size_t k = 0; k < used.size(); ++k)
            used[k] |= e->squarePieces.bits[k];
    m_bits.resize(SetBits);
    for (int b = 0; b < SetBits; ++b)
        if (used[size_t(b / 64)] >> (b % 64) & 1)
            m_bits[size_t(b)].assign(m_words, 0);
    // Each thread fills whole words (64 entries each), so no two write the same word.
    auto fill = [&](size_t fromWord, size_t toWord) {
        for (size_t w = fromWord; w < toWord; ++w)
            for (size_t i = w * 64; i < std::min(m_count, w * 64 + 64); ++i) {
                const auto& set = entries[i]->squarePieces.bits;
                for (size_t k = 0; k < set.size(); ++k)
                    for (std::uint64_t word = set[k]; word != 0; word &= word - 1) {
                        const size_t b = k * 64 + size_t(std::countr_zero(word));
                        m_bits[b][w] |= std::uint64_t(1) << (i % 64);
                    }
            }
    };
    const size_t parts = std::clamp<size_t>(size_t(threads), 1, std::max<size_t>(1, m_words / 256));
    std::vector<std::thread> helpers;
    for (size_t p = 1; p < parts; ++p)
        helpers.emplace_back(fill, m_words * p / parts, m_words * (p + 1) / parts);
    fill(0, m_words / parts);
    for (std::thread& h : helpers)
        h.join();
    m_built = true;
}

const std::uint64_t* TSquarePieceIndex::bitmap(int square, std::uint8_t code, bool& valid) const
{
    const int b = TSquarePieceSet::bit(square, code);
    if (b < 0 || b >= SetBits) {
        valid = false;
        return nullptr;
    }
    const auto& bits = m_bits[size_t(b)];
    return bits.empty() ? nullptr : bits.data();
}

size_t TSquarePieceIndex::MemoryBytes() const
{
    size_t bytes = 0;
    for (const auto& bits : m_bits)
        bytes += bits.capacity() * sizeof(std::uint64_t);
    return bytes;
}

} // namespace dv
