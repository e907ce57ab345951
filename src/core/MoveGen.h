#pragma once

#include "Board.h"

#include <cstdint>
#include <vector>

namespace dv {

struct TMove {
    std::uint8_t fx = 0, fy = 0, tx = 0, ty = 0;
    friend constexpr bool operator==(TMove, TMove) = default;
};

// The moves of `side` that canmove allows with checkself set, sources in
// storage order (file by file). Boards with undefined cells or several kings
// of one colour take the rule-by-rule path, so the answer is always exactly
// what canmove says.
std::vector<TMove> legalMoves(const TBoard& board, TPieceColor side);
int countLegalMoves(const TBoard& board, TPieceColor side);
bool hasLegalMove(const TBoard& board, TPieceColor side);

// Number of legal move sequences of the given depth.
std::uint64_t perft(const TBoard& board, TPieceColor side, int depth);

} // namespace dv
