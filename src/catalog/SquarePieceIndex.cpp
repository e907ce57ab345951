#include "SquarePieceIndex.h"

#include "ThreadSplit.h"

#include <algorithm>
#include <array>

namespace dv {

namespace {

constexpr int SetBits = 90 * 14; // 14 pieces on 90 squares
constexpr size_t SetWords = (SetBits + 63) / 64;

using TSquareSet = std::array<std::uint64_t, SetWords>;


// Which piece stood on which square in some position of the entry: those of
// the starting position, then the piece that arrives with each move. Lines
// come depth-first and share their beginnings, so the previous line is
// undone back to where the next one leaves it and each move of the tree is
// played once. A move off the board ends its line there.
TSquareSet squaresOf(const TRecordIndexEntry& e, std::vector<TPlayedMove>& path)
{
    TSquareSet set{};
    auto add = [&set](int square, std::uint8_t code) {
        const int b = TSquarePieceIndex::Bit(square, code);
        if (b >= 0)
            set[size_t(b / 64)] |= std::uint64_t(1) << (b % 64);
    };
    TPackedPosition pos = e.initial;
    for (int i = 0; i < BoardCells; ++i)
        add(i, pos[size_t(i)]);
    path.clear();
    ForEachIndexLine(e.lines, [&](int n, const std::uint8_t* moves) {
        const size_t common = MovesInPath(path, n, moves);
        for (; path.size() > common; path.pop_back()) {
            pos[path.back().from] = path.back().piece;
            pos[path.back().to] = path.back().captured;
        }
        for (size_t i = common; i < size_t(n); ++i) {
            const std::uint8_t from = moves[2 * i], to = moves[2 * i + 1];
            if (from >= BoardCells || to >= BoardCells)
                return;
            path.push_back({from, to, pos[from], pos[to]});
            pos[to] = pos[from];
            pos[from] = 0;
            add(to, pos[to]);
        }
    });
    return set;
}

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
    // Each part fills whole words (64 entries each) of bitmaps of its own,
    // made only for the pieces it meets on a square; they are put together
    // below, one bitmap at a time, so the memory never holds much more than
    // the bitmaps themselves.
    struct Part {
        size_t fromWord = 0, toWord = 0;
        std::vector<std::vector<std::uint64_t>> bits;
    };
    const size_t count = std::clamp<size_t>(size_t(threads), 1, std::max<size_t>(1, m_words / 256));
    std::vector<Part> parts(count);
    auto fill = [&](Part& part) {
        part.bits.resize(SetBits);
        std::vector<TPlayedMove> path;
        for (size_t w = part.fromWord; w < part.toWord; ++w)
            for (size_t i = w * 64; i < std::min(m_count, w * 64 + 64); ++i) {
                const TSquareSet set = squaresOf(*entries[i], path);
                for (size_t k = 0; k < set.size(); ++k)
                    for (std::uint64_t word = set[k]; word != 0; word &= word - 1) {
                        auto& bits = part.bits[k * 64 + size_t(std::countr_zero(word))];
                        if (bits.empty())
                            bits.assign(part.toWord - part.fromWord, 0);
                        bits[w - part.fromWord] |= std::uint64_t(1) << (i % 64);
                    }
            }
    };
    for (size_t p = 0; p < count; ++p) {
        parts[p].fromWord = m_words * p / count;
        parts[p].toWord = m_words * (p + 1) / count;
    }
    RunOnThreads(count, [&](size_t p) { fill(parts[p]); });
    m_bits.resize(SetBits);
    for (size_t b = 0; b < size_t(SetBits); ++b)
        for (Part& part : parts) {
            std::vector<std::uint64_t>& bits = part.bits[b];
            if (bits.empty())
                continue;
            if (m_bits[b].empty())
                m_bits[b].assign(m_words, 0);
            std::copy(bits.begin(), bits.end(), m_bits[b].begin() + std::ptrdiff_t(part.fromWord));
            std::vector<std::uint64_t>().swap(bits);
        }
    m_built = true;
}

const std::uint64_t* TSquarePieceIndex::bitmap(int square, std::uint8_t code, bool& valid) const
{
    const int b = Bit(square, code);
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
