// Combining the 1391 master games (one PGN collection) into one record: the
// time of the whole run (read, check and merge every game as one edit) and
// the memory the record and the run keep.

#include "record/RecordCombination.h"

#include <QFile>

#include <benchmark/benchmark.h>

using namespace dv;

namespace {

const QString MasterGames = QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn");

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void CombineMasterGames(benchmark::State& state)
{
    TCombineOptions options;
    options.everyGame = true;
    options.annotate = state.range(0) != 0;
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        TMoveManage record;
        record.NewRecord();
        const TCombineOutcome outcome = CombineRecordFiles(record, {MasterGames}, options);
        if (outcome.combined != 1391)
            state.SkipWithError("not every game was combined");
        state.counters["nodes"] = record.NodeCount();
        // Later runs reuse the memory the earlier ones freed: keep the largest.
        grown = std::max(grown, residentKilobytes() - before);
    }
    state.counters["residentMB"] = double(grown) / 1024;
}
BENCHMARK(CombineMasterGames)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
