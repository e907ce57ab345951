// Whole-tree operations of the record manager on a large record: a line of
// 3,000 plies with six one-move variations beside every move (21,001 nodes).

#include "record/MoveManage.h"
#include "support/LargeRecord.h"

#include <benchmark/benchmark.h>

using namespace dv;

namespace {

void prepare(TMoveManage& m)
{
    m.UndoMaxNode = 100000;
    m.NewRecord();
    buildLargeRecord(m, 3000, 6);
}

void BM_ValidateTree(benchmark::State& state)
{
    TMoveManage m;
    prepare(m);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.ValidateTree());
    state.counters["nodes"] = m.NodeCount();
}
BENCHMARK(BM_ValidateTree)->Unit(benchmark::kMillisecond);

void BM_EditWithUndoSnapshot(benchmark::State& state)
{
    TMoveManage m;
    prepare(m);
    m.ValidateTree();
    m.gohere(1500);
    for (auto _ : state) {
        m.DeleteFromCurrent(); // snapshot of the whole tree first
        m.Undo();              // redo snapshot, then the tree back
    }
}
BENCHMARK(BM_EditWithUndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_NavigateWholeLine(benchmark::State& state)
{
    TMoveManage m;
    prepare(m);
    m.ValidateTree();
    for (auto _ : state) {
        m.Last();
        m.First();
    }
}
BENCHMARK(BM_NavigateWholeLine)->Unit(benchmark::kMicrosecond);

} // namespace
