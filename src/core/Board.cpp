/*
 * Defines the empty and initial boards as compile-time constants, with whole-board operations and
 * square-index access built on them.
 */
#include "Board.h"

namespace dv {

namespace {

// Black's pieces stand on ranks 0, 2 and 3, and Red's mirror them on ranks 9, 7 and 6; pawns go on
// files 0, 2, 4, 6 and 8.
constexpr TBoard makeInitialBoard()
{
    // Back ranks in file order; the same kinds for both colours.
    constexpr TPieceKind back[BoardWidth] = {pkRook, pkKnight, pkBishop, pkAdvisor, pkKing,
                                             pkAdvisor, pkBishop, pkKnight, pkRook};
    TBoard b{};
    for (int x = 0; x < BoardWidth; ++x) {
        b.at(x, 0) = {back[x], pcBlack};
        b.at(x, 9) = {back[x], pcRed};
    }
    for (int x : {1, 7}) {
        b.at(x, 2) = {pkCannon, pcBlack};
        b.at(x, 7) = {pkCannon, pcRed};
    }
    for (int x = 0; x < BoardWidth; x += 2) {
        b.at(x, 3) = {pkPawn, pcBlack};
        b.at(x, 6) = {pkPawn, pcRed};
    }
    return b;
}

} // namespace

constinit const TBoard EmptyBoard{};
// constinit makes both boards constant-initialized, so they are ready before any dynamic
// initializer reads them.
constinit const TBoard InitialBoard = makeInitialBoard();

void clear(TBoard& board) { board = EmptyBoard; }
void start(TBoard& board) { board = InitialBoard; }
bool isempty(const TBoard& board) { return board == EmptyBoard; }
bool isstart(const TBoard& board) { return board == InitialBoard; }
bool equal(const TBoard& a, const TBoard& b) { return a == b; }
void copy(TBoard& destination, const TBoard& source) { destination = source; }

// Script indexes are row-major while cells are stored file by file: index 13 gives x 4 and y 1,
// which is element 41.
int getpiece(const TBoard& board, int index)
{
    if (index < 0 || index >= BoardCells)
        return 0;
    return pieceCode(board.at(squareX(index), squareY(index)));
}

void setpiece(TBoard& board, int index, int code)
{
    if (index < 0 || index >= BoardCells)
        return;
    board.at(squareX(index), squareY(index)) = pieceFromCode(code);
}

// File x takes file 8 - x, so the king's file 4 stays in place.
TBoard mirror(const TBoard& source)
{
    TBoard result;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            result.at(x, y) = source.at(BoardWidth - 1 - x, y);
    return result;
}

} // namespace dv
