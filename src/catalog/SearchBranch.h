#pragma once

#include "core/Board.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dv {

// One continuation played from the searched position, with the games it was
// played in counted by result (only red win, black win and draw are
// counted). Squares are in the orientation of the searched position.
struct TSearchBranchEntry {
    std::uint8_t fx = 0, fy = 0, tx = 0, ty = 0;
    std::int32_t count[5] = {0, 0, 0, 0, 0};

    int total() const { return count[0] + count[1] + count[2] + count[3] + count[4]; }
};

enum class TBranchOrientation { AsSearched, Mirrored };

// Collects the continuations of one search worker, or merges them all. In a
// symmetric searched position a move and its mirror image share one entry.
class TDVASearchBranch {
public:
    void SetPosition(const TBoard& board, bool symmetric);
    const TBoard& Position() const { return m_board; }
    bool Symmetric() const { return m_symmetric; }

    // Counts one game; square indexes are x + 9y.
    void Add(TBranchOrientation orientation, int fromSquare, int toSquare, int result);
    void Merge(const TDVASearchBranch& other);
    // By total, largest first.
    void Sort();
    void Clear() { m_entries.clear(); }

    int Count() const { return int(m_entries.size()); }
    const TSearchBranchEntry& Get(int index) const { return m_entries.at(std::size_t(index)); }
    const std::vector<TSearchBranchEntry>& Entries() const { return m_entries; }

private:
    TSearchBranchEntry* find(std::uint8_t fx, std::uint8_t fy, std::uint8_t tx, std::uint8_t ty);

    std::vector<TSearchBranchEntry> m_entries;
    TBoard m_board = EmptyBoard;
    bool m_symmetric = false;
};

} // namespace dv
