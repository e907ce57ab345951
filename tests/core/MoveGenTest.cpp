#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/MoveGen.h"
#include "core/Rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace dv;

namespace {

// The definition the generator must meet: every move of `side` that canmove
// allows with the self-check rule. canmove(true) is canmove(false) plus the
// self-check test, so the cheap test runs first.
std::vector<TMove> byDefinition(const TBoard& b, TPieceColor side)
{
    std::vector<TMove> moves;
    for (int fx = 0; fx < BoardWidth; ++fx)
        for (int fy = 0; fy < BoardHeight; ++fy)
            if (b.at(fx, fy).Color == side)
                for (int tx = 0; tx < BoardWidth; ++tx)
                    for (int ty = 0; ty < BoardHeight; ++ty)
                        if (canmove(b, fx, fy, tx, ty, false) && canmove(b, fx, fy, tx, ty, true))
                            moves.push_back({uint8_t(fx), uint8_t(fy), uint8_t(tx), uint8_t(ty)});
    return moves;
}

std::string describe(const TBoard& b, TPieceColor side)
{
    return PositionToFEN(b, side, 0, 1).toStdString();
}

void expectSameMoves(const TBoard& b, TPieceColor side)
{
    std::vector<TMove> fast = legalMoves(b, side);
    std::vector<TMove> slow = byDefinition(b, side);
    // Both list sources file by file; targets may come in another order.
    auto key = [](TMove m) { return std::tuple(m.fx, m.fy, m.tx, m.ty); };
    auto less = [&](TMove a, TMove c) { return key(a) < key(c); };
    std::sort(fast.begin(), fast.end(), less);
    std::sort(slow.begin(), slow.end(), less);
    ASSERT_EQ(fast, slow) << describe(b, side);
    ASSERT_EQ(hasLegalMove(b, side), !slow.empty()) << describe(b, side);
}

// Boards no game reaches: any piece on any cell, kings anywhere (also facing,
// also missing or doubled), pawns behind their start, bishops across the river.
TBoard randomBoard(std::mt19937& rng)
{
    TBoard b = EmptyBoard;
    std::uniform_int_distribution<int> cellDist(0, BoardCells - 1), kindDist(1, 7), colourDist(1, 2);
    const int pieces = std::uniform_int_distribution<int>(2, 40)(rng);
    for (int i = 0; i < pieces; ++i) {
        const int c = cellDist(rng);
        TPieceKind kind = TPieceKind(kindDist(rng));
        if (kind == pkKing)
            kind = pkRook; // kings are placed below, so that most boards have one each
        b.cells[c] = {kind, TPieceColor(colourDist(rng))};
    }
    for (TPieceColor c : {pcRed, pcBlack}) {
        const int kings = std::discrete_distribution<int>({2, 20, 1})(rng);
        for (int k = 0; k < kings; ++k) {
            // Mostly inside the palace, sometimes anywhere.
            if (std::uniform_int_distribution<int>(0, 4)(rng) == 0) {
                b.cells[cellDist(rng)] = {pkKing, c};
            } else {
                const int x = std::uniform_int_distribution<int>(3, 5)(rng);
                const int y = std::uniform_int_distribution<int>(0, 2)(rng) + (c == pcRed ? 7 : 0);
                b.at(x, y) = {pkKing, c};
            }
        }
    }
    return b;
}

} // namespace

TEST(MoveGen, PerftFromTheStart)
{
    const std::uint64_t expected[] = {44, 1920, 79666, 3290240};
    for (int depth = 1; depth <= 4; ++depth)
        EXPECT_EQ(perft(InitialBoard, pcRed, depth), expected[depth - 1]) << "depth " << depth;
}

TEST(MoveGen, PerftOfAnOddBoardTakesTheRuleByRulePath)
{
    // Two red kings: the fast path does not model it; counts still follow canmove.
    TBoard b;
    TPieceColor side;
    int n, m;
    ASSERT_TRUE(FENToPosition(QStringLiteral("4k4/9/9/9/9/9/9/9/3K5/4K4 w"), b, side, n, m));
    std::uint64_t nodes = 0;
    for (const TMove& mv : byDefinition(b, pcRed)) {
        TBoard c = b;
        move(c, mv.fx, mv.fy, mv.tx, mv.ty);
        nodes += byDefinition(c, pcBlack).size();
    }
    EXPECT_EQ(perft(b, pcRed, 2), nodes);
}

TEST(MoveGen, EqualsTheRulesOnRandomBoards)
{
    std::mt19937 rng(20261214);
    for (int i = 0; i < 3000; ++i) {
        const TBoard b = randomBoard(rng);
        expectSameMoves(b, pcRed);
        expectSameMoves(b, pcBlack);
    }
}

TEST(MoveGen, EqualsTheRulesAlongRandomGames)
{
    std::mt19937 rng(7);
    for (int game = 0; game < 40; ++game) {
        TBoard b = InitialBoard;
        TPieceColor side = pcRed;
        for (int ply = 0; ply < 150; ++ply) {
            expectSameMoves(b, side);
            const std::vector<TMove> moves = legalMoves(b, side);
            if (moves.empty())
                break;
            const TMove m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
            move(b, m.fx, m.fy, m.tx, m.ty);
            side = opponent(side);
        }
    }
}

TEST(MoveGen, ColourlessCellsCountAsEmpty)
{
    TBoard b;
    TPieceColor side;
    int n, m;
    ASSERT_TRUE(FENToPosition(QStringLiteral("4k4/9/9/9/9/9/9/9/9/R3K4 w"), b, side, n, m));
    b.at(0, 5) = {pkCannon, pcNone}; // no colour: the rook passes and may land on it
    expectSameMoves(b, pcRed);
    b.at(0, 5) = {pkCannon, TPieceColor(3)}; // an undefined colour blocks and may be taken
    expectSameMoves(b, pcRed);
    b.at(0, 5) = {pkNone, pcBlack}; // a coloured cell of no kind is asked to attack: internal error
    EXPECT_THROW(byDefinition(b, pcRed), EInternalError);
    EXPECT_THROW(legalMoves(b, pcRed), EInternalError);
}
