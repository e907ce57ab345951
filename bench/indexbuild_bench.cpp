// Building the search index from library files, part by part: reading the
// stored records (the disk), decoding them into index entries (one thread),
// the entries of every library on several threads, and the engine's whole
// build (entries, DVARecord.idx, posting lists). DV_BENCH_ROOT names a folder
// of libraries (bench_search makes one); index and cache files in it are
// replaced, and the squares-only search's bitmaps are made from the loaded
// entries. Times are wall time with the process's CPU time beside it: on a
// shared machine the wall time says little alone.

#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/IndexEntryBuilder.h"
#include "catalog/LibraryScan.h"
#include "catalog/ParallelIndexer.h"
#include "catalog/SquarePieceIndex.h"
#include "formats/XQDVRFile.h"
#include "library/DVLrw.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace dv;

namespace {

const QString& benchRoot()
{
    static const QString root = qEnvironmentVariable("DV_BENCH_ROOT");
    return root;
}

const QStringList& libraries()
{
    static const QStringList list = benchRoot().isEmpty() ? QStringList() : FindLibraryFiles(benchRoot());
    return list;
}

bool haveLibraries(benchmark::State& state)
{
    if (!libraries().isEmpty())
        return true;
    state.SkipWithError("set DV_BENCH_ROOT to a folder of libraries");
    return false;
}

void rates(benchmark::State& state, double records, double bytes = 0)
{
    state.counters["records"] = records;
    state.counters["records/s"] = benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate);
    if (bytes > 0)
        state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The stored records of the first `limit` libraries, as the disk gives them.
std::vector<QByteArray> storedRecords(int limit, std::int64_t* bytes = nullptr)
{
    std::vector<QByteArray> records;
    std::int64_t total = 0;
    for (const QString& path : libraries().mid(0, limit)) {
        TDVL library;
        library.FileName = path;
        library.ReadOnly = true;
        if (library.Open(false) != lsOK)
            continue;
        for (int i = 0; i < library.RecordCount(); ++i) {
            QByteArray dvr;
            if (library.ReadRecordBytes(i, dvr)) {
                total += dvr.size();
                records.push_back(std::move(dvr));
            }
        }
    }
    if (bytes)
        *bytes = total;
    return records;
}

// The disk: every stored record of every library, one thread.
void BM_IndexReadRecords(benchmark::State& state)
{
    if (!haveLibraries(state))
        return;
    std::int64_t bytes = 0;
    size_t count = 0;
    for (auto _ : state)
        count = storedRecords(int(libraries().size()), &bytes).size();
    rates(state, double(count), double(bytes));
}
BENCHMARK(BM_IndexReadRecords)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// Decoding alone, from memory, one thread: straight from the stored form
// (what the indexer does) and through a move tree (what it did before).
void BM_IndexDecodeRecords(benchmark::State& state)
{
    if (!haveLibraries(state))
        return;
    const bool throughTree = state.range(0) != 0;
    const std::vector<QByteArray> records = storedRecords(20);
    auto same = [](const QString& s) { return s; };
    for (auto _ : state)
        for (const QByteArray& dvr : records) {
            TRecordIndexEntry entry;
            if (throughTree) {
                TXQDataHeader header;
                auto root = NewRootNode();
                if (TXQDVRFile().LoadFromBytes(dvr, header, *root) != xrOK)
                    continue;
                entry = MakeIndexEntry(header, *root, 0);
            } else if (!MakeIndexEntryFromDvr(dvr, 0, entry)) {
                continue;
            }
            DeriveIndexTexts(entry, same);
            DerivePositions(entry);
            benchmark::DoNotOptimize(entry.keys.Fingerprints().data());
        }
    state.SetLabel(throughTree ? "through a move tree" : "from the stored form");
    rates(state, double(records.size()));
}
BENCHMARK(BM_IndexDecodeRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The entries of every library: reading and decoding on `range(0)` threads.
void BM_IndexEntries(benchmark::State& state)
{
    if (!haveLibraries(state))
        return;
    size_t count = 0;
    for (auto _ : state) {
        TParallelIndexer indexer(std::make_shared<TDVLSearchAccess>(), [](const QString& s) { return s; },
                                 int(state.range(0)), libraries());
        count = 0;
        for (const QString& path : libraries())
            count += indexer.Take(path, {})->entries.size();
    }
    rates(state, double(count));
}
BENCHMARK(BM_IndexEntries)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The engine's whole build with no index file: entries, DVARecord.idx and
// the posting lists with their file; `range(0)` threads. "searchable s" is
// the wall time until the search can answer (entries and lists in memory),
// the files still being written behind it.
void BM_IndexBuild(benchmark::State& state)
{
    if (!haveLibraries(state))
        return;
    int count = 0;
    double searchable = 0;
    for (auto _ : state) {
        QFile::remove(QDir(benchRoot()).filePath(QStringLiteral("DVARecord.idx")));
        QElapsedTimer timer;
        timer.start();
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, int(state.range(0)));
        engine.Initialize(benchRoot());
        engine.LoadIndex();
        searchable = double(timer.nsecsElapsed()) / 1e9;
        count = engine.EntryCount();
        engine.FinishSaving();
    }
    rates(state, double(count));
    state.counters["searchable s"] = searchable;
    state.counters["searchable records/s"] = searchable > 0 ? count / searchable : 0;
}
BENCHMARK(BM_IndexBuild)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The squares-only search's bitmaps, made from the loaded entries (at the
// first squares-only search after the index changed).
void BM_SquarePieceIndexBuild(benchmark::State& state)
{
    if (!haveLibraries(state))
        return;
    TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    engine.Initialize(benchRoot());
    engine.LoadIndex();
    TSquarePieceIndex squares;
    for (auto _ : state)
        squares.Build(engine.Entries(), 2);
    state.counters["records"] = engine.EntryCount();
    state.counters["MB"] = double(squares.MemoryBytes()) / 1e6;
}
BENCHMARK(BM_SquarePieceIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
