/*
 * Maps the pieces of a board to numbered slots of a full set and back, and derives a bitmask of
 * the filled slots.
 */
#include "PieceSlots.h"

namespace dv {

namespace {

constexpr std::array<TPiece, 33> makeSlots()
{
    constexpr TPieceKind back[9] = {pkRook, pkKnight, pkBishop, pkAdvisor, pkKing,
                                    pkAdvisor, pkBishop, pkKnight, pkRook};
    // Each colour takes sixteen slots from base: the nine back-rank pieces in file order, two
    // cannons at base+9 and base+10, then five pawns; red fills 1..16, black 17..32.
    std::array<TPiece, 33> s{};
    for (TPieceColor c : {pcRed, pcBlack}) {
        const int base = c == pcRed ? 1 : 17;
        for (int i = 0; i < 9; ++i)
            s[base + i] = {back[i], c};
        s[base + 9] = s[base + 10] = {pkCannon, c};
        for (int i = 11; i < 16; ++i)
            s[base + i] = {pkPawn, c};
    }
    return s;
}

} // namespace

constinit const std::array<TPiece, 33> PieceSlots = makeSlots();

TSlotGrid numberpieces(const TBoard& board)
{
    std::array<bool, 33> used{};
    TSlotGrid grid{};
    // Cells are stored file by file, which is exactly the visiting order.
    for (int i = 0; i < BoardCells; ++i) {
        const TPiece p = board.cells[i];
        if (isEmpty(p))
            continue;
        // Equal pieces are numbered in storage order, so the first red rook met takes slot 1
        // whichever file it stands on; a piece with no free matching slot keeps 0.
        for (int n = 1; n <= 32; ++n) {
            if (!used[n] && PieceSlots[n] == p) {
                used[n] = true;
                grid[i] = n;
                break;
            }
        }
    }
    return grid;
}

TBoard placepieces(const TSlotGrid& grid)
{
    TBoard board;
    for (int i = 0; i < BoardCells; ++i)
        board.cells[i] = (grid[i] >= 0 && grid[i] <= 32) ? PieceSlots[grid[i]] : NoPiece;
    return board;
}

std::uint32_t makeindex(const TBoard& board)
{
    std::uint32_t index = 0;
    for (int n : numberpieces(board))
        if (n >= 1)
            index |= 1u << (n - 1);
    return index;
}

} // namespace dv
