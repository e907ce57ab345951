// Move generation figures: perft from the start position and the position
// operations that sit on hot paths (winner test, legal move lists).

#include "core/Fen.h"
#include "core/MoveGen.h"
#include "core/Rules.h"

#include <benchmark/benchmark.h>

using namespace dv;

namespace {

// Each iteration counts the leaf nodes of the full move tree from the initial board with red to
// move, at the depth given by the argument (3, 4 or 5).
void BM_PerftStart(benchmark::State& state)
{
    const int depth = int(state.range(0));
    std::uint64_t nodes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nodes = perft(InitialBoard, pcRed, depth));
    // nodes keeps the count of one pass, so times the iteration count it gives all nodes visited,
    // and kIsRate divides that by the elapsed time.
    state.counters["nodes/s"] = benchmark::Counter(double(nodes) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftStart)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

// The side to move and the two move numbers read from the FEN are dropped, so every benchmark
// below plays red.
TBoard middleGame()
{
    TBoard b;
    TPieceColor side;
    int n, m;
    FENToPosition(QStringLiteral("r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB1R w - - 0 1"),
                  b, side, n, m);
    return b;
}

void BM_LegalMoves(benchmark::State& state)
{
    const TBoard b = middleGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(legalMoves(b, pcRed));
}
BENCHMARK(BM_LegalMoves);

void BM_GetWinner(benchmark::State& state)
{
    const TBoard b = middleGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(getwinner(b));
}
BENCHMARK(BM_GetWinner);

// The rule-by-rule way to the same answer, for scale.
void BM_LegalMovesByCanMove(benchmark::State& state)
{
    const TBoard b = middleGame();
    for (auto _ : state) {
        // Every red piece is tried against all 90 squares; this position has 16 red pieces, so
        // each iteration makes 1,440 canmove calls.
        int count = 0;
        for (int fx = 0; fx < 9; ++fx)
            for (int fy = 0; fy < 10; ++fy)
                if (b.at(fx, fy).Color == pcRed)
                    for (int tx = 0; tx < 9; ++tx)
                        for (int ty = 0; ty < 10; ++ty)
                            count += canmove(b, fx, fy, tx, ty, true);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_LegalMovesByCanMove);

} // namespace
