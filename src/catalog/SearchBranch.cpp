/*
 * Tallies the continuations played from a searched position by game result. Add turns square
 * indexes into coordinates and, when the position is not symmetric, flips a mirrored move back
 * into the searched orientation. It then adds to the matching entry's count or appends a new
 * entry. find matches a move exactly and, in a symmetric position, also its mirror across the
 * centre file (x becomes 8 - x), so a move and its mirror share one entry. Merge sums another
 * branch's entries by the same matching.
 */
#include "SearchBranch.h"

#include <algorithm>

namespace dv {

void TDVASearchBranch::SetPosition(const TBoard& board, bool symmetric)
{
    m_board = board;
    m_symmetric = symmetric;
}

TSearchBranchEntry* TDVASearchBranch::find(std::uint8_t fx, std::uint8_t fy, std::uint8_t tx, std::uint8_t ty)
{
    auto same = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        return std::find_if(m_entries.begin(), m_entries.end(), [&](const TSearchBranchEntry& e) {
            return e.fx == a && e.fy == b && e.tx == c && e.ty == d;
        });
    };
    auto it = same(fx, fy, tx, ty);
    if (it == m_entries.end() && m_symmetric)
        it = same(std::uint8_t(8 - fx), fy, std::uint8_t(8 - tx), ty);
    return it == m_entries.end() ? nullptr : &*it;
}

void TDVASearchBranch::Add(TBranchOrientation orientation, int fromSquare, int toSquare, int result)
{
    // Only results 1 to 3 are counted; anything else is dropped, so Add never touches count[0] or
    // count[4].
    if (result < 1 || result > 3)
        return;
    // Example: square 40 gives x = 4, y = 4, and square 9 gives x = 0, y = 1.
    auto fx = std::uint8_t(fromSquare % 9), fy = std::uint8_t(fromSquare / 9);
    auto tx = std::uint8_t(toSquare % 9), ty = std::uint8_t(toSquare / 9);
    // A symmetric position needs no flip, because find already matches the mirror image.
    if (!m_symmetric && orientation == TBranchOrientation::Mirrored) {
        fx = std::uint8_t(8 - fx);
        tx = std::uint8_t(8 - tx);
    }
    if (TSearchBranchEntry* e = find(fx, fy, tx, ty)) {
        ++e->count[result];
        return;
    }
    TSearchBranchEntry e;
    e.fx = fx;
    e.fy = fy;
    e.tx = tx;
    e.ty = ty;
    e.count[result] = 1;
    m_entries.push_back(e);
}

void TDVASearchBranch::Merge(const TDVASearchBranch& other)
{
    for (const TSearchBranchEntry& o : other.m_entries) {
        if (TSearchBranchEntry* e = find(o.fx, o.fy, o.tx, o.ty)) {
            for (int r = 0; r < 5; ++r)
                e->count[r] += o.count[r];
        } else {
            m_entries.push_back(o);
        }
    }
}

void TDVASearchBranch::Sort()
{
    // A stable sort, so entries with equal totals keep the order they were first added in.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const TSearchBranchEntry& a, const TSearchBranchEntry& b) { return a.total() > b.total(); });
}

} // namespace dv
