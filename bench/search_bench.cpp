// The search over a large index in library files, engine against the
// step-by-step reference scan: the same answers, different speed. The corpus
// is the 1391 master games of the test data, stored several times with
// different random variations (DV_BENCH_COPIES, default 8).

#include "catalog/ReferenceRecordTest.h"
#include "catalog/SearchCorpus.h"

#include "catalog/RecordTest.h"
#include "core/Rules.h"

#include <benchmark/benchmark.h>

using namespace dv;
using namespace dv::test;

namespace {

TBoard played(std::initializer_list<std::array<int, 4>> moves)
{
    TBoard b = InitialBoard;
    for (const auto& m : moves)
        move(b, m[0], m[1], m[2], m[3]);
    return b;
}

TDVASearchData query(int which)
{
    TDVASearchData d;
    switch (which) {
    case 0: // 炮二平五 马８进７: very common
        d.board = played({{{7, 7, 4, 7}}, {{7, 0, 6, 2}}});
        break;
    case 1: // a position of one game only, deep in the middle game
        d.board = played({{{2, 6, 2, 5}}, {{2, 3, 2, 4}}, {{1, 9, 2, 7}}, {{1, 0, 2, 2}}, {{6, 9, 4, 7}}});
        break;
    case 2: // two rooks and the kings somewhere: material only, rare
        d.pieceonly = true;
        d.board = EmptyBoard;
        d.board.at(4, 9) = {pkKing, pcRed};
        d.board.at(4, 0) = {pkKing, pcBlack};
        d.board.at(0, 9) = {pkRook, pcRed};
        d.board.at(0, 0) = {pkRook, pcBlack};
        break;
    case 4: // a pawn of each side taken, the rest as at the start: material only, common
        d.pieceonly = true;
        d.board = InitialBoard;
        d.board.at(2, 6) = {};
        d.board.at(2, 3) = {};
        break;
    default: // red's central cannon and a black knight on c7: squares only
        d.ignoreother = true;
        d.board = EmptyBoard;
        d.board.at(4, 7) = {pkCannon, pcRed};
        d.board.at(2, 2) = {pkKnight, pcBlack};
        break;
    }
    return d;
}

const char* const Names[] = {"common", "rare", "pieceonly", "ignoreother", "pieceonly common"};

} // namespace

// --- the whole engine over library files ---------------------------------------

#include "catalog/DVASearchImpl.h"
#include "catalog/SearchIndexImage.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/SearchPostingsFile.h"
#include "library/DVLrw.h"

#include <QSet>

#include <QDir>
#include <QTemporaryDir>


namespace {

// One variation in about this many plies (DV_BENCH_VARIATION_EVERY, default 12).
int variationEvery()
{
    const int every = qEnvironmentVariableIntValue("DV_BENCH_VARIATION_EVERY");
    return every > 0 ? every : 12;
}

// Libraries of 1,000 records each below a temporary root (DV_BENCH_ROOT, or a
// temporary folder), made once.
const QString& libraryRoot()
{
    static QTemporaryDir temporary;
    static const QString root = [] {
        const QString given = qEnvironmentVariable("DV_BENCH_ROOT");
        const QString folder = given.isEmpty() ? temporary.path() : given;
        if (!given.isEmpty() && !QDir(given).entryList({QStringLiteral("*.dvl")}).isEmpty())
            return folder; // made by an earlier run
        QDir().mkpath(folder);
        const auto games = ReadIccsGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
        const int copies = qEnvironmentVariableIntValue("DV_BENCH_COPIES") > 0
                               ? qEnvironmentVariableIntValue("DV_BENCH_COPIES")
                               : 8;
        int n = 0;
        std::unique_ptr<TDVL> library;
        for (int copy = 0; copy < copies; ++copy)
            for (TCorpusRecord& r : MakeSearchCorpus(games, games.size(), unsigned(copy + 1), variationEvery())) {
                if (n % 1000 == 0) {
                    library = std::make_unique<TDVL>();
                    library->FileName = QDir(folder).filePath(QStringLiteral("lib%1.dvl").arg(n / 1000, 4, 10, QLatin1Char('0')));
                    library->Open(true);
                    library->SetNameListMode(true);
                }
                r.header.guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 16, QLatin1Char('0')).toUpper();
                library->AddRecord(r.header, *r.root);
                ++n;
            }
        return folder;
    }();
    return root;
}

void BM_EngineBuildIndex(benchmark::State& state)
{
    const QString root = libraryRoot();
    for (auto _ : state) {
        QFile::remove(QDir(root).filePath(QStringLiteral("DVARecord.idx")));
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 0);
        engine.Initialize(root);
        engine.LoadIndex();
        state.counters["records"] = engine.EntryCount();
    }
}
BENCHMARK(BM_EngineBuildIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory is best read from a fresh process:
// /usr/bin/time -v dvtool search ROOT --fen ... (maximum resident set size).
// Arg 0: the entries taken from their image beside the index; arg 1: read
// from the index file (the image removed first; it is written again behind
// the load, and waited for before the next round's timing starts).
void BM_EngineLoadIndexFile(benchmark::State& state)
{
    const QString root = libraryRoot();
    std::unique_ptr<TDVASearchImpl> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();
        if (state.range(0) == 1)
            QFile::remove(SearchIndexImagePath(QDir(root).filePath(QStringLiteral("DVARecord.idx"))));
        state.ResumeTiming();
        engine = std::make_unique<TDVASearchImpl>(std::make_shared<TDVLSearchAccess>(), nullptr, false, 0);
        engine->SetScriptName(QStringLiteral("as stored"));
        engine->Initialize(root);
        engine->LoadIndex();
    }
    state.counters["records"] = engine->EntryCount();
    state.counters["plies"] = double(engine->IndexedPlies());
}
BENCHMARK(BM_EngineLoadIndexFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

TDVASearchImpl& loadedEngine()
{
    static TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 0);
    static const bool loaded = [] {
        engine.SetScriptName(QStringLiteral("as stored"));
        engine.Initialize(libraryRoot());
        engine.LoadIndex();
        engine.FinishSaving(); // nothing written behind what is measured
        return true;
    }();
    (void)loaded;
    return engine;
}

// CPU time is the whole process's, all workers together. The first search
// after the index changes makes the search's own tables (measured below).
void BM_EngineSearch(benchmark::State& state)
{
    TDVASearchImpl& engine = loadedEngine();
    const TDVASearchData d = query(int(state.range(0)));
    engine.Search(d);
    for (auto _ : state)
        engine.Search(d);
    state.SetLabel(Names[state.range(0)]);
    state.counters["results"] = engine.GetResultCount();
    state.counters["continuations"] = engine.GetBranchCount();
    state.counters["workers"] = engine.WorkerCount();
    const TSearchPostings& postings = engine.Postings();
    state.counters["postingsMB"] = double(postings.positions.MemoryBytes() + postings.material.MemoryBytes()) / 1e6;
}
BENCHMARK(BM_EngineSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Where the entries' memory goes: packed lines and texts, and how often the
// header texts repeat (what a shared table of names would save).
void BM_EngineEntryMemory(benchmark::State& state)
{
    const TIndexEntries& entries = loadedEngine().Entries();
    double lines = 0, texts = 0;
    double fieldChars[4] = {};
    QSet<QString> distinct[3];
    for (auto _ : state) {
        for (const auto& e : entries) {
            lines += double(e->lines.MemoryBytes());
            texts += double(e->texts.MemoryBytes());
            const QString fields[4] = {e->Title(), e->Red(), e->Black(), e->Text()};
            for (int f = 0; f < 4; ++f)
                fieldChars[f] += double(fields[f].size());
            for (int f = 0; f < 3; ++f)
                distinct[f].insert(fields[f]);
        }
    }
    const double n = double(entries.size()) * double(state.iterations());
    state.counters["entries"] = double(entries.size());
    state.counters["linesB/entry"] = lines / n;
    state.counters["textsB/entry"] = texts / n;
    const char* const names[4] = {"titleChars", "redChars", "blackChars", "textChars"};
    for (int f = 0; f < 4; ++f)
        state.counters[names[f]] = fieldChars[f] / n;
    state.counters["titles"] = double(distinct[0].size());
    state.counters["names"] = double(distinct[1].size() + distinct[2].size());
}
BENCHMARK(BM_EngineEntryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the first search after a change of the index makes: the table of
// what a search reads of every entry, and the squares-only bitmaps (made by
// replaying every line of every entry).
void BM_EngineSearchTables(benchmark::State& state)
{
    const TIndexEntries& entries = loadedEngine().Entries();
    TSearchEntryTable table;
    TSquarePieceIndex squares;
    for (auto _ : state) {
        if (state.range(0) == 0)
            table.Build(entries);
        else
            squares.Build(entries, loadedEngine().WorkerCount());
    }
    state.SetLabel(state.range(0) == 0 ? "entry table" : "square bitmaps");
    state.counters["MB"] = double(state.range(0) == 0 ? table.MemoryBytes() : squares.MemoryBytes()) / 1e6;
    if (state.range(0) == 0)
        state.counters["starts"] = double(table.StartCount());
}
BENCHMARK(BM_EngineSearchTables)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

// The keys of the loaded entries, derived again: the engine releases them
// once its lists hold them.
const TIndexEntries& keyedEntries()
{
    static const TIndexEntries keyed = [] {
        TIndexEntries copies;
        for (const auto& e : loadedEngine().Entries()) {
            copies.push_back(std::make_unique<TRecordIndexEntry>());
            copies.back()->initial = e->initial;
            copies.back()->lines = e->lines;
            copies.back()->library = e->library;
            DerivePositions(*copies.back());
        }
        return copies;
    }();
    return keyed;
}

// The posting lists made from the loaded entries on `range(0)` threads,
// against reading them back from their file (with the digest of the entries
// that says whether it holds).
void BM_EnginePostingsBuild(benchmark::State& state)
{
    const TIndexEntries& entries = keyedEntries();
    TSearchPostings postings;
    for (auto _ : state)
        BuildSearchPostings(entries, postings, int(state.range(0)));
    state.counters["postings"] = double(postings.positions.PostingCount() + postings.material.PostingCount());
    state.counters["listsMB"] = double(postings.positions.MemoryBytes() + postings.material.MemoryBytes()) / 1e6;
    state.counters["tablesMB"] =
        double((postings.positions.Offsets().size() + postings.material.Offsets().size()) * sizeof(std::uint32_t)) / 1e6;
}
BENCHMARK(BM_EnginePostingsBuild)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

// One library of the loaded index changed: its entries leave and come back
// at the end. The lists patched for that (both lists, one after the other)
// against making them anew above.
void BM_EnginePostingsPatch(benchmark::State& state)
{
    const TIndexEntries& entries = keyedEntries();
    const TSearchPostings& made = loadedEngine().Postings();
    const auto count = std::uint32_t(entries.size());
    std::vector<std::uint32_t> kept, order; // order: the old number of each entry after the change
    for (std::uint32_t i = 0; i < count; ++i)
        if (entries[i]->library != entries.front()->library)
            kept.push_back(i);
    order = kept;
    for (std::uint32_t i = 0; i < count; ++i)
        if (entries[i]->library == entries.front()->library)
            order.push_back(i);
    for (auto _ : state) {
        state.PauseTiming();
        TSearchPostings postings = made;
        state.ResumeTiming();
        auto fingerprints = [&](std::uint32_t i) { return entries[order[i]]->keys.Fingerprints(); };
        auto signatures = [&](std::uint32_t i) { return entries[order[i]]->keys.Signatures(); };
        const bool patched = postings.positions.Patch(count, kept, count, fingerprints) &&
                             postings.material.Patch(count, kept, count, signatures);
        if (!patched)
            state.SkipWithError("the lists could not be patched");
    }
    state.counters["changed"] = double(count - kept.size());
}
BENCHMARK(BM_EnginePostingsPatch)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

void BM_EnginePostingsFileLoad(benchmark::State& state)
{
    const TIndexEntries& entries = loadedEngine().Entries();
    const QString path = SearchPostingsPath(libraryRoot());
    TSearchPostings postings;
    for (auto _ : state)
        if (!LoadSearchPostings(path, IndexPositionsDigest(entries), std::uint32_t(entries.size()), postings))
            state.SkipWithError("no postings file for the loaded index");
}
BENCHMARK(BM_EnginePostingsFileLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

// The reference scan over the same index, one thread.
void BM_ReferenceSearch(benchmark::State& state)
{
    const TIndexEntries& entries = loadedEngine().Entries();
    const TDVASearchData d = query(int(state.range(0)));
    const ReferenceSearch reference{d, [](const QString& s) { return s; }};
    int matches = 0;
    for (auto _ : state) {
        TDVASearchBranch branches;
        branches.SetPosition(d.board, d.board == mirror(d.board));
        matches = 0;
        for (const auto& e : entries)
            matches += reference.matches(*e, QString(), branches);
    }
    state.SetLabel(Names[state.range(0)]);
    state.counters["results"] = matches;
}
BENCHMARK(BM_ReferenceSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
