// The library file at the size of a large collection: 100,000 records.
//   AddRecords         adding them all to a new library (name-list mode on or off)
//   OpenLibrary        opening the full library read-only
//   LookupGuids        10,000 GUID lookups right after opening (the name index is built by the first)
//   LookupGuidsIndexed the same lookups once the index exists
//   LookupScan*        the same lookups as the plain scans the lookup could be: one thread, and one thread
//                      per processor over interleaved positions (the reference)
//   Compact30Percent   compacting after 30% of the records were deleted
// Every record is an 80-ply game with comments (about 3 KB of DVR, one block);
// copies differ in their GUID. DV_BENCH_RECORDS changes the count.

#include "support/LargeRecord.h"

#include "library/DVLrw.h"

#include "formats/GuidBytes.h"
#include "formats/XQDVRFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <thread>

using namespace dv;

namespace {

int recordCount()
{
    const int n = qEnvironmentVariableIntValue("DV_BENCH_RECORDS");
    return n > 0 ? n : 100000;
}

// DVR bytes of one game; next() gives a copy with a fresh GUID.
class RecordSource {
public:
    RecordSource()
    {
        TMoveManage game;
        game.KeepsUndo = false;
        game.NewRecord();
        buildLargeRecord(game, 80, 0);
        game.ValidateTree();
        int ply = 0;
        ForEachNode(game.rootmovenode(), [&](TMoveNode& node) {
            if (++ply % 10 == 0)
                node.comment = QStringLiteral("第%1手的评注").arg(ply);
        });
        newguid(game.header);
        game.header.name = QStringLiteral("基准棋谱");
        m_template = TXQDVRFile().SaveToBytes(game.header, game.rootmovenode());
    }
    QByteArray next()
    {
        QByteArray bytes = m_template;
        NewGuidBytes(bytes.data() + 20); // the GUID opens the header block
        return bytes;
    }

private:
    QByteArray m_template;
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

bool fill(const QString& path, int count, bool nameList)
{
    QFile::remove(path);
    TDVL library;
    library.FileName = path;
    if (library.Open(true) != lsOK)
        return false;
    library.SetNameListMode(nameList);
    RecordSource source;
    for (int i = 0; i < count; ++i)
        if (!library.AddRecordBytes(source.next()))
            return false;
    return true;
}

// The full library, built once.
const QString& corpus()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("corpus.dvl"));
        if (!fill(p, recordCount(), true))
            qFatal("cannot build the benchmark library");
        return p;
    }();
    return path;
}

void openCorpus(TDVL& library)
{
    library.FileName = corpus();
    library.ReadOnly = true;
    if (library.Open(false) != lsOK)
        qFatal("cannot open the benchmark library");
}

// 10,000 GUIDs of the library, half of them in lower case.
QStringList targets(TDVL& library, int count)
{
    QRandomGenerator random(17);
    QStringList guids;
    for (int i = 0; i < count; ++i) {
        const QString guid = library.RecordGuid(random.bounded(library.RecordCount()));
        guids.append(i % 2 ? guid.toLower() : guid);
    }
    return guids;
}

void AddRecords(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("add.dvl"));
    for (auto _ : state)
        if (!fill(path, recordCount(), state.range(0) != 0))
            state.SkipWithError("adding failed");
    state.SetItemsProcessed(state.iterations() * recordCount());
    QFile::remove(path);
}
BENCHMARK(AddRecords)->ArgName("nameList")->Arg(1)->Arg(0)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void OpenLibrary(benchmark::State& state)
{
    corpus();
    for (auto _ : state) {
        TDVL library;
        openCorpus(library);
        benchmark::DoNotOptimize(library.RecordCount());
    }
}
BENCHMARK(OpenLibrary)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int Lookups = 10000;

void LookupGuids(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TDVL library;
        openCorpus(library);
        const QStringList guids = targets(library, Lookups);
        state.ResumeTiming();
        for (const QString& guid : guids)
            if (library.IndexOfGuid(guid) < 0)
                state.SkipWithError("a GUID was not found");
    }
    state.SetItemsProcessed(state.iterations() * Lookups);
}
BENCHMARK(LookupGuids)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same once the name index exists: the cost of a lookup alone.
void LookupGuidsIndexed(benchmark::State& state)
{
    TDVL library;
    openCorpus(library);
    const QStringList guids = targets(library, Lookups);
    library.IndexOfGuid(guids.front());
    for (auto _ : state)
        for (const QString& guid : guids)
            benchmark::DoNotOptimize(library.IndexOfGuid(guid));
    state.SetItemsProcessed(state.iterations() * Lookups);
}
BENCHMARK(LookupGuidsIndexed)->UseRealTime()->Unit(benchmark::kMillisecond);

// The reference scans compare the stored texts without regard to case, as
// the lookup does; the texts are taken out of the entries beforehand.
struct ScanData {
    QStringList names;
    QStringList guids;
    ScanData()
    {
        TDVL library;
        openCorpus(library);
        for (int i = 0; i < library.RecordCount(); ++i)
            names.append(library.RecordGuid(i));
        guids = targets(library, 200);
    }
};

const ScanData& scanData()
{
    static const ScanData data;
    return data;
}

void LookupScanOneThread(benchmark::State& state)
{
    const ScanData& data = scanData();
    for (auto _ : state)
        for (const QString& guid : data.guids) {
            qsizetype found = -1;
            for (qsizetype i = 0; i < data.names.size() && found < 0; ++i)
                if (data.names[i].compare(guid, Qt::CaseInsensitive) == 0)
                    found = i;
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(state.iterations() * data.guids.size());
}
BENCHMARK(LookupScanOneThread)->UseRealTime()->Unit(benchmark::kMillisecond);

void LookupScanThreadPerProcessor(benchmark::State& state)
{
    const ScanData& data = scanData();
    const int workers = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<qsizetype> found(static_cast<std::size_t>(workers), -1);
    const QString* target = nullptr;
    std::atomic<bool> stop{false};
    std::barrier start(workers + 1), done(workers + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < workers; ++t)
        threads.emplace_back([&, t] {
            for (;;) {
                start.arrive_and_wait();
                if (stop)
                    return;
                found[size_t(t)] = -1;
                for (qsizetype i = t; i < data.names.size(); i += workers)
                    if (data.names[i].compare(*target, Qt::CaseInsensitive) == 0) {
                        found[size_t(t)] = i;
                        break;
                    }
                done.arrive_and_wait();
            }
        });
    for (auto _ : state)
        for (const QString& guid : data.guids) {
            target = &guid;
            start.arrive_and_wait();
            done.arrive_and_wait();
            benchmark::DoNotOptimize(found.front());
        }
    stop = true;
    start.arrive_and_wait();
    for (std::thread& t : threads)
        t.join();
    state.SetItemsProcessed(state.iterations() * data.guids.size());
}
BENCHMARK(LookupScanThreadPerProcessor)->UseRealTime()->Unit(benchmark::kMillisecond);

void Compact30Percent(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("compact.dvl"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(corpus(), path);
        TDVL library;
        library.FileName = path;
        if (library.Open(false) != lsOK)
            state.SkipWithError("cannot open the copy");
        // Every third-or-so record from the end, so that the list shifts little.
        QRandomGenerator random(5);
        for (int i = library.RecordCount() - 1; i >= 0; --i)
            if (random.bounded(10) < 3)
                library.DeleteRecord(i, true);
        state.ResumeTiming();
        if (!library.Compact())
            state.SkipWithError("compaction failed");
    }
    QFile::remove(path);
}
BENCHMARK(Compact30Percent)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
