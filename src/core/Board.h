#pragma once

#include "Piece.h"

#include <array>

namespace dv {

inline constexpr int BoardWidth = 9;
inline constexpr int BoardHeight = 10;
inline constexpr int BoardCells = BoardWidth * BoardHeight;

// 9 files x 10 ranks stored file by file: cell (x, y) is element x*10 + y.
// x counts files from Red's left, y ranks from Black's back rank (top).
struct TBoard {
    std::array<TPiece, BoardCells> cells{};

    constexpr TPiece& at(int x, int y) { return cells[x * BoardHeight + y]; }
    constexpr TPiece at(int x, int y) const { return cells[x * BoardHeight + y]; }

    friend constexpr bool operator==(const TBoard& a, const TBoard& b) = default;
};
static_assert(sizeof(TBoard) == 180);

constexpr bool inRange(int x, int y) { return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight; }

// Square index as scripts see it: row-major, x + 9*y.
constexpr int squareIndex(int x, int y) { return x + BoardWidth * y; }
constexpr int squareX(int index) { return index % BoardWidth; }
constexpr int squareY(int index) { return index / BoardWidth; }

extern const TBoard EmptyBoard;
extern const TBoard InitialBoard;

void clear(TBoard& board);
void start(TBoard& board);
bool isempty(const TBoard& board);
bool isstart(const TBoard& board);
bool equal(const TBoard& a, const TBoard& b);
void copy(TBoard& destination, const TBoard& source);

// Piece code of a square index; 0 for an index outside the board.
int getpiece(const TBoard& board, int index);
// Writes the piece code without any rule check; ignores an index outside 0..89.
void setpiece(TBoard& board, int index, int code);

// Left-right reflection.
TBoard mirror(const TBoard& source);

} // namespace dv
