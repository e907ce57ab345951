// The copy without duplicates at the size of a large collection: 100,000
// records of a source library into a library already holding 100,000.
//   DedupeCopy       the whole procedure (every record read and checked, grouped,
//                    one of each group copied); records/s of the source
//   GroupHashed      the grouping alone, as the procedure does it (one pass over a hash)
//   GroupPairwise    the grouping as the pending candidates compared with every later
//                    pending candidate (the reference), on DV_BENCH_PAIRWISE candidates
// Records are the 1391 games of the real ICCS collection, each cut at a
// pseudo-random move; at 100,000 records about one in three ends like an
// earlier one.
// DV_BENCH_RECORDS changes the count.

#include "library/CopyWithoutDuplicates.h"
#include "library/DVLrw.h"
#include "library/RecordImport.h"

#include "formats/FileCtrlManage.h"
#include "formats/XQDVRFile.h"
#include "record/MoveManage.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace dv;

namespace {

int envCount(const char* name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

struct Game {
    TXQDataHeader header;
    std::unique_ptr<TMoveNode> root;
    int plies = 0;
};

const std::vector<Game>& games()
{
    static const std::vector<Game> loaded = [] {
        std::vector<Game> list;
        const QString collection = folder().filePath(QStringLiteral("collection.dvl"));
        TDVL library;
        library.FileName = collection;
        library.Open(true);
        TFileCtrlManage registry;
        ImportRecordFiles(library, registry, {QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn")});
        for (int i = 0; i < library.RecordCount(); ++i) {
            Game g{{}, NewRootNode()};
            if (!library.ReadRecord(i, g.header, *g.root))
                continue;
            for (const TMoveNode* n = g.root.get(); !n->child.empty(); n = n->child.front().get())
                ++g.plies;
            list.push_back(std::move(g));
        }
        return list;
    }();
    return loaded;
}

// Record k of a corpus: a game cut after a pseudo-random number of plies,
// so that games repeat with the same cut now and then.
QByteArray corpusRecord(int k, int salt)
{
    const Game& g = games()[std::size_t(k) % games().size()];
    TXQDataHeader header = g.header;
    newguid(header);
    auto root = NewRootNode();
    CopyTree(*root, *g.root);
    const std::uint32_t mixed = (std::uint32_t(k) + std::uint32_t(salt) * 7919u) * 2654435761u;
    const int cut = int((mixed >> 8) % std::uint32_t(g.plies + 1));
    TMoveNode* n = root.get();
    for (int ply = 0; ply < cut && !n->child.empty(); ++ply)
        n = n->child.front().get();
    FreeSubtree(*n);
    return TXQDVRFile().SaveToBytes(header, *root);
}

QString corpus(const QString& name, int count, int salt)
{
    const QString path = folder().filePath(name);
    if (QFile::exists(path))
        return path;
    TDVL library;
    library.FileName = path;
    library.Open(true);
    library.SetNameListMode(true);
    for (int k = 0; k < count; ++k)
        library.AddRecordBytes(corpusRecord(k, salt));
    return path;
}

void DedupeCopy(benchmark::State& state)
{
    const int count = envCount("DV_BENCH_RECORDS", 100000);
    const QString source = corpus(QStringLiteral("source.dvl"), count, 0);
    const QString full = corpus(QStringLiteral("target.dvl"), count, 3);
    const QString target = folder().filePath(QStringLiteral("copy.dvl"));
    int copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        QFile::copy(full, target);
        state.ResumeTiming();
        copied = CopyWithoutDuplicates({source}, target).copied;
    }
    state.counters["records"] = count;
    state.counters["copied"] = copied;
    state.counters["records/s"] = benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DedupeCopy)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

std::vector<TCopySameItem> candidates(int count)
{
    std::vector<TCopySameItem> items;
    for (int k = 0; k < count; ++k) {
        const QByteArray dvr = corpusRecord(k, 0);
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        TXQFileResult r = TXQDVRFile().LoadFromBytes(dvr, record.header, record.rootmovenode());
        if (r == xrOK && record.ValidateTree())
            items.push_back(DescribeRecordEnd(record.header, record.rootmovenode()));
    }
    return items;
}

void GroupHashed(benchmark::State& state)
{
    const std::vector<TCopySameItem> items = candidates(envCount("DV_BENCH_PAIRWISE", 20000));
    int groups = 0;
    for (auto _ : state) {
        QHash<QByteArray, int> seen;
        groups = 0;
        for (const TCopySameItem& item : items) {
            QByteArray key(reinterpret_cast<const char*>(&item.ply), sizeof item.ply);
            key.append(reinterpret_cast<const char*>(item.lastMoves.data()), 20);
            key.append(reinterpret_cast<const char*>(item.position.data()), 90);
            if (!seen.contains(key)) {
                seen.insert(key, groups);
                ++groups;
            }
        }
        benchmark::DoNotOptimize(groups);
    }
    state.counters["candidates"] = double(items.size());
    state.counters["groups"] = groups;
}
BENCHMARK(GroupHashed)->UseRealTime()->Unit(benchmark::kMillisecond);

void GroupPairwise(benchmark::State& state)
{
    std::vector<TCopySameItem> items = candidates(envCount("DV_BENCH_PAIRWISE", 20000));
    int groups = 0;
    for (auto _ : state) {
        for (TCopySameItem& item : items)
            item.pending = true;
        groups = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!items[k].pending)
                continue;
            ++groups;
            for (std::size_t j = k + 1; j < items.size(); ++j)
                if (items[j].pending && items[j].SameEnd(items[k]))
                    items[j].pending = false;
        }
        benchmark::DoNotOptimize(groups);
    }
    state.counters["candidates"] = double(items.size());
    state.counters["groups"] = groups;
}
BENCHMARK(GroupPairwise)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
