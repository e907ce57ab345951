// The whole engine against a step-by-step reference engine over more than
// 20,000 records in library files: for hundreds of searches (every mode,
// side to move, step and exact ply, texts, players, types and results,
// cumulative series and searches within results) and 1 to 8 workers, the
// same results in the same order, the same counts and continuations.

#include "ReferenceRecordTest.h"
#include "SearchCorpus.h"

#include "app/ScriptConversion.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/SearchInfoText.h"
#include "formats/GuidBytes.h"
#include "library/DVLrw.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace dv;
using namespace dv::test;

namespace {

const Convert toSimplified = [](const QString& s) { return ToSimplifiedChars(s); };

// The engine's worker loop and result handling, written out plainly.
class ReferenceEngine {
public:
    // One found flag per entry, all false at first, and one default worker per thread the engine
    // is given.
    ReferenceEngine(std::vector<TRecordIndexEntry> entries, std::vector<QString> libraries, int workers)
        : m_entries(std::move(entries)), m_libraries(std::move(libraries)), m_workers(size_t(workers)),
          m_found(m_entries.size(), false)
    {
    }

    // Empties the merged continuations, each worker's results, counts and continuations, and every
    // found flag, so the next search starts from nothing.
    void clearResult()
    {
        m_merged.Clear();
        for (Worker& w : m_workers) {
            w.results.clear();
            std::fill(std::begin(w.counts), std::end(w.counts), 0);
            w.branches.Clear();
        }
        std::fill(m_found.begin(), m_found.end(), false);
    }

    // A plain search starts from nothing. A cumulative one keeps the earlier results and flags, so
    // records already found are skipped and new matches are added after them. A search within
    // results re-tests only each worker's own earlier results.
    void search(const TDVASearchData& d, bool withinResults)
    {
        const ReferenceSearch test{d, toSimplified};
        // The board counts as symmetric when it equals its mirror, and both the workers and the
        // merged list are told so.
        const bool symmetric = d.board == mirror(d.board);
        if (!withinResults && !d.cumulative)
            clearResult();
        const size_t T = m_workers.size();
        for (size_t t = 0; t < T; ++t) {
            Worker& w = m_workers[t];
            w.branches.SetPosition(d.board, symmetric);
            // Results outside 0..4 are still kept and marked found, but no count slot is raised
            // for them.
            auto keep = [&](size_t i) {
                w.results.push_back(i);
                m_found[i] = true;
                if (m_entries[i].result >= 0 && m_entries[i].result <= 4)
                    ++w.counts[m_entries[i].result];
            };
            // Each earlier result's flag is cleared before the re-test, so a record that no longer
            // matches stops being found. The counts and continuations restart from the records
            // that pass again.
            if (withinResults) {
                const std::vector<size_t> previous = w.results;
                for (size_t i : previous)
                    m_found[i] = false;
                w.results.clear();
                std::fill(std::begin(w.counts), std::end(w.counts), 0);
                w.branches.Clear();
                for (size_t i : previous)
                    if (test.matches(m_entries[i], m_libraries[size_t(m_entries[i].library)], w.branches))
                        keep(i);
            } else {
                // Worker t takes entries t, t+T, t+2T and so on; with T = 2, worker 0 looks at 0,
                // 2, 4 and worker 1 at 1, 3, 5. The found check matters only in a cumulative
                // series, where earlier hits are still flagged.
                for (size_t i = t; i < m_entries.size(); i += T)
                    if (!m_found[i] && test.matches(m_entries[i], m_libraries[size_t(m_entries[i].library)], w.branches))
                        keep(i);
            }
        }
        // The merged list is rebuilt for the new board every time. In a cumulative search no
        // worker's continuations are merged into it.
        m_merged.Clear();
        m_merged.SetPosition(d.board, symmetric);
        if (!d.cumulative)
            for (const Worker& w : m_workers)
                m_merged.Merge(w.branches);
        m_merged.Sort();
    }

    // Worker by worker, then in the order each worker found them; with two workers, all of worker
    // 0's hits come before worker 1's. The engine's results must come in this same order.
    QStringList guids() const
    {
        QStringList list;
        for (const Worker& w : m_workers)
            for (size_t i : w.results)
                list << GuidBytesToText(QByteArrayView(m_entries[i].guid, GuidSize));
        return list;
    }

    // Sums the five per-worker result counts; out must hold at least five ints.
    void counts(int out[5]) const
    {
        std::fill(out, out + 5, 0);
        for (const Worker& w : m_workers)
            for (int r = 0; r < 5; ++r)
                out[r] += w.counts[r];
    }

    const TDVASearchBranch& branches() const { return m_merged; }

private:
    // Each worker's share of one search: the entry indices it kept in order, a count per result
    // value 0..4, and the continuations it gathered.
    struct Worker {
        std::vector<size_t> results;
        int counts[5] = {};
        TDVASearchBranch branches;
    };
    std::vector<TRecordIndexEntry> m_entries;
    std::vector<QString> m_libraries;
    std::vector<Worker> m_workers;
    // Shared by all workers. The loop runs them one after another, so a record kept by one is
    // visible to the next without any locking.
    std::vector<bool> m_found;
    TDVASearchBranch m_merged;
};

// The temporary directory holds the library files, and the entries and paths keep the same library
// order.
struct Library {
    QTemporaryDir root;
    std::vector<TRecordIndexEntry> entries; // in the engine's order: libraries by name, records in order
    std::vector<QString> paths;
};

const Library& library()
{
    // Built once per process on the first call, then shared by every test.
    static const Library lib = [] {
        Library l;
        const auto& games = MasterGames();
        int n = 0;
        // Fifteen libraries, each a corpus of all the master games with its own seed (copy + 100).
        // The names are zero-padded, lib00 to lib14, so sorting by name matches copy order.
        for (unsigned copy = 0; copy < 15; ++copy) {
            TDVL dvl;
            dvl.FileName = QDir(l.root.path()).filePath(QStringLiteral("lib%1.dvl").arg(copy, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(dvl.Open(true), lsOK);
            dvl.SetNameListMode(true);
            for (TCorpusRecord& r : MakeSearchCorpus(games, games.size(), copy + 100)) {
                // GUIDs count on across all libraries as eight uppercase hex digits, so each is
                // unique; n = 26 gives {0000001A-0000-4000-8000-000000000000}.
                r.header.guid =
                    QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(++n, 8, 16, QLatin1Char('0')).toUpper();
                if (copy % 3 == 1) // some names in traditional characters
                    r.header.red = ToTraditionalChars(QStringLiteral("胡荣华")) + r.header.red;
                EXPECT_TRUE(dvl.AddRecord(r.header, *r.root));
            }
            l.paths.push_back(dvl.FileName);
            // Entries are made from the records read back from the file, so the reference sees
            // what was stored, tagged with the library's number.
            for (int i = 0; i < dvl.RecordCount(); ++i) {
                TXQDataHeader h;
                auto tree = NewRootNode();
                EXPECT_TRUE(dvl.ReadRecord(i, h, *tree));
                l.entries.push_back(MakeIndexEntry(h, *tree, std::int32_t(copy)));
            }
        }
        return l;
    }();
    return lib;
}

// Criteria drawn from positions the records reach.
TDVASearchData randomCriteria(std::mt19937& rng, const std::vector<TRecordIndexEntry>& entries, const QString& oneFile)
{
    TDVASearchData d;
    // True about percent times in a hundred.
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    const TRecordIndexEntry& source = entries[rng() % entries.size()];
    const auto lines = IndexLines(source);
    TBoard position = boardOfPacked(source.initial);
    int ply = 0;
    if (!lines.empty()) {
        const auto& line = lines[rng() % lines.size()];
        // Mostly the opening (many hits), sometimes deep in a game (few).
        ply = chance(60) ? int(rng() % std::min<size_t>(line.size() + 1, 8)) : int(rng() % (line.size() + 1));
        for (int i = 0; i < ply; ++i) {
            // Each move carries the piece from the first square to the second; the source square
            // is read before it is emptied.
            setpiece(position, line[size_t(i)].second, getpiece(position, line[size_t(i)].first));
            setpiece(position, line[size_t(i)].first, 0);
        }
    }
    // 0-54 is the whole position (30% mirrored); 55-69 copies about a quarter of its squares with
    // ignoreother; 70-77 is pieceonly; 78-87 is onlyinit on the initial or empty board. For 88-99
    // the board is left as constructed.
    const int mode = int(rng() % 100);
    if (mode < 55) {
        d.board = chance(30) ? mirror(position) : position;
    } else if (mode < 70) {
        d.ignoreother = true;
        for (int i = 0; i < 90; ++i)
            if (chance(25))
                setpiece(d.board, i, getpiece(position, i));
    } else if (mode < 78) {
        d.pieceonly = true;
        d.board = position;
    } else if (mode < 88) {
        d.onlyinit = true;
        d.board = chance(70) ? InitialBoard : EmptyBoard;
    }
    // Side to move is drawn from 0, 1 or 2.
    d.movecolor = int(rng() % 3);
    // Zero is four of the eleven choices. The last three follow the drawn ply: ply 5 gives 10005,
    // 10006 or -10005.
    const int steps[] = {0, 0, 0, 0, 40, -40, 90, -60, 10000 + ply, 10000 + ply + 1, -(10000 + ply)};
    d.step = steps[rng() % std::size(steps)];
    // Each type and result flag stays on nine times in ten.
    for (bool& t : d.type)
        t = !chance(10);
    for (bool& r : d.result)
        r = !chance(10);
    if (chance(10))
        d.red = chance(50) ? QStringLiteral("胡荣") : QStringLiteral("HU rong");
    // The first three characters of the source's black name, so the source itself can still match.
    if (chance(5))
        d.black = source.Black().mid(0, 3);
    if (chance(6))
        d.content = QStringLiteral("date:199");
    else if (chance(5)) {
        d.isregexpr = true;
        d.content = chance(50) ? QStringLiteral("注解 \\d+ at move [1-3]\\d\\b") : QStringLiteral("name:.*cup");
    }
    // Now and then the search is limited to a single library file.
    if (chance(5))
        d.files = oneFile;
    return d;
}

// Compares the GUIDs in order, then the info text after its first CRLF-separated line, then each
// continuation's squares and counts. The expected text is built with the engine's own
// LastSearchMs, so the timing cannot differ. ASSERT only leaves this function, which is why
// callers wrap it in ASSERT_NO_FATAL_FAILURE.
void expectSame(const TDVASearchImpl& engine, const ReferenceEngine& reference, int movecolor, int step)
{
    QStringList actual;
    for (int i = 0; i < engine.GetResultCount(); ++i) {
        TDVASearchResult r;
        engine.GetResult(i, r);
        actual << r.guid;
    }
    ASSERT_EQ(actual, reference.guids()) << "search " << step;
    int counts[5];
    reference.counts(counts);
    QString info;
    engine.GetInfoText(info);
    // The identity conversion is passed, so the text is compared as it stands.
    const QString expected = SearchInfoText(counts, engine.LastSearchMs(), movecolor, false, [](const QString& s) { return s; });
    ASSERT_EQ(info.section(QLatin1String("\r\n"), 1), expected.section(QLatin1String("\r\n"), 1)) << "search " << step;
    ASSERT_EQ(engine.GetBranchCount(), reference.branches().Count()) << "search " << step;
    for (int i = 0; i < engine.GetBranchCount(); ++i) {
        TSearchBranchEntry got;
        engine.GetBranch(i, got);
        const TSearchBranchEntry& want = reference.branches().Get(i);
        ASSERT_TRUE(got.fx == want.fx && got.fy == want.fy && got.tx == want.tx && got.ty == want.ty)
            << "search " << step << " continuation " << i;
        // All result counts of a continuation must agree, element by element.
        ASSERT_TRUE(std::equal(std::begin(got.count), std::end(got.count), std::begin(want.count)));
    }
}

} // namespace

TEST(SearchEquivalence, EngineEqualsTheReferenceEngine)
{
    const Library& lib = library();
    ASSERT_GE(lib.entries.size(), 20000u);
    // A fixed seed makes the series repeatable. The generator runs on across worker counts, so
    // each count meets different criteria.
    std::mt19937 rng(42);
    int searches = 0, withResults = 0, withContinuations = 0;
    for (int workers : {1, 2, 5, 8}) {
        // Each worker count gets a fresh engine and reference over the same files, and both start
        // with no results.
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), toSimplified, false, workers);
        engine.Initialize(lib.root.path());
        ReferenceEngine reference(lib.entries, lib.paths, workers);
        for (int q = 0; q < 130; ++q) {
            TDVASearchData d = randomCriteria(
                rng, lib.entries, QDir::cleanPath(QDir(lib.root.path()).filePath(QStringLiteral("lib03.dvl"))));
            // Out of ten draws, one is cumulative, one narrows the last results, and eight are
            // plain searches.
            const int kind = int(rng() % 10);
            if (kind == 0) { // a cumulative series
                d.cumulative = true;
            } else if (kind == 1) { // narrow the last results down
                engine.SearchFromResult(d);
                reference.search(d, true);
                expectSame(engine, reference, d.movecolor, searches++);
                continue;
            }
            engine.Search(d);
            reference.search(d, false);
            ASSERT_NO_FATAL_FAILURE(expectSame(engine, reference, d.movecolor, searches++));
            withResults += engine.GetResultCount() > 0;
            withContinuations += engine.GetBranchCount() > 0;
        }
    }
    // Four worker counts at 130 searches each come to 520.
    EXPECT_GE(searches, 500);
    EXPECT_GT(withResults, 200);
    EXPECT_GT(withContinuations, 50);
    std::printf("%d searches over %zu records: %d with results, %d with continuations\n", searches,
                lib.entries.size(), withResults, withContinuations);
}

TEST(SearchEquivalence, SquaresOnlySearchesEqualTheReferenceEngine)
{
    // Squares-only searches look only at the records that may hold every
    // piece (or every mirrored piece): the same answers as looking at all.
    const Library& lib = library();
    std::mt19937 rng(7);
    int searches = 0, withResults = 0, mirroredOnly = 0;
    for (int workers : {1, 2, 5, 8}) {
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), toSimplified, false, workers);
        engine.Initialize(lib.root.path());
        ReferenceEngine reference(lib.entries, lib.paths, workers);
        for (int q = 0; q < 12; ++q) {
            TDVASearchData d = randomCriteria(
                rng, lib.entries, QDir::cleanPath(QDir(lib.root.path()).filePath(QStringLiteral("lib03.dvl"))));
            // The other modes are turned off, so every search here is squares only.
            d.pieceonly = d.onlyinit = false;
            d.ignoreother = true;
            // A few pieces of a position some record reaches, often mirrored.
            const TBoard source = d.board == EmptyBoard ? InitialBoard : d.board;
            d.board = EmptyBoard;
            // The bound 1 + rng() % 5 is drawn again on each pass. Up to 90 random squares are
            // tried, and only those holding a piece are copied.
            for (int i = 0, kept = 0; i < 90 && kept < 1 + int(rng() % 5); ++i) {
                const int square = int(rng() % 90);
                if (getpiece(source, square) != 0) {
                    setpiece(d.board, square, getpiece(source, square));
                    ++kept;
                }
            }
            // Searches 0, 3, 6 and 9 use the mirrored pieces.
            if (q % 3 == 0)
                d.board = mirror(d.board);
            // Searches 3 and 10 are cumulative.
            d.cumulative = q % 7 == 3;
            engine.Search(d);
            reference.search(d, false);
            ASSERT_NO_FATAL_FAILURE(expectSame(engine, reference, d.movecolor, searches++));
            // The square index is checked against the engine's entry count after every search.
            ASSERT_TRUE(engine.SquarePieces().Holds(size_t(engine.EntryCount())));
            withResults += engine.GetResultCount() > 0;
            mirroredOnly += q % 3 == 0 && engine.GetResultCount() > 0;
        }
        // A piece no record ever has on its square finds nothing.
        TDVASearchData never;
        never.ignoreother = true;
        // A red king on square (0, 0), searched with ignoreother and default criteria otherwise.
        never.board.at(0, 0) = {pkKing, pcRed};
        engine.Search(never);
        reference.search(never, false);
        ASSERT_NO_FATAL_FAILURE(expectSame(engine, reference, 0, searches++));
        EXPECT_EQ(engine.GetResultCount(), 0);
    }
    // There are 48 random searches and four empty ones in all.
    EXPECT_GT(withResults, 24);
    EXPECT_GT(mirroredOnly, 6);
}

// Libraries changed between searches (one written again with records left
// out and others added, one deleted, one new): the engine patches its lists
// and answers as the reference does over the entries as they now are, the
// changed libraries last in the order they were announced.
TEST(SearchEquivalence, EngineEqualsTheReferenceAfterLibrariesChange)
{
    const auto& games = MasterGames();
    std::mt19937 rng(77);
    int searches = 0, withResults = 0;
    for (int workers : {1, 2, 5, 8}) {
        QTemporaryDir root;
        std::vector<QString> paths;
        int guid = 0;
        // Writes a library of the records of `seed` for which `take(i)` holds; their entries as library `number`.
        auto write = [&](int file, unsigned seed, size_t count, int number, const std::function<bool(size_t)>& take) {
            const QString path = QDir(root.path()).filePath(QStringLiteral("lib%1.dvl").arg(file));
            QFile::remove(path);
            TDVL dvl;
            dvl.FileName = path;
            EXPECT_EQ(dvl.Open(true), lsOK);
            auto records = MakeSearchCorpus(games, count, seed);
            std::vector<TRecordIndexEntry> entries;
            for (size_t i = 0; i < records.size(); ++i) {
                if (!take(i))
                    continue;
                records[i].header.guid =
                    QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(++guid, 8, 16, QLatin1Char('0')).toUpper();
                EXPECT_TRUE(dvl.AddRecord(records[i].header, *records[i].root));
                entries.push_back(MakeIndexEntry(records[i].header, *records[i].root, number));
            }
            if (paths.size() <= size_t(number))
                paths.resize(size_t(number) + 1);
            paths[size_t(number)] = path;
            return entries;
        };
        auto all = [](size_t) { return true; };
        std::vector<TRecordIndexEntry> before;
        // Three libraries of 400 records each, seeds 300 to 302, numbered 0 to 2: 1200 entries.
        for (int lib = 0; lib < 3; ++lib)
            for (TRecordIndexEntry& e : write(lib, unsigned(300 + lib), 400, lib, all))
                before.push_back(std::move(e));

        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), toSimplified, false, workers);
        engine.Initialize(root.path());
        // With plainFirst set, the first search is always plain, so the engine's results match the
        // reference's fresh, empty ones before any search within results. Later searches narrow
        // earlier results about one time in ten, and about a tenth of the rest are cumulative.
        auto compare = [&](ReferenceEngine& reference, const std::vector<TRecordIndexEntry>& entries, int count,
                           bool plainFirst) {
            for (int q = 0; q < count; ++q) {
                TDVASearchData d = randomCriteria(rng, entries, paths[0]);
                const bool within = !(plainFirst && q == 0) && rng() % 10 == 1;
                d.cumulative = !within && rng() % 10 == 0;
                if (within)
                    engine.SearchFromResult(d);
                else
                    engine.Search(d);
                reference.search(d, within);
                ASSERT_NO_FATAL_FAILURE(expectSame(engine, reference, d.movecolor, searches++));
                withResults += engine.GetResultCount() > 0;
            }
        };
        {
            // The first reference only sees the libraries as first written.
            ReferenceEngine reference(before, paths, workers);
            ASSERT_NO_FATAL_FAILURE(compare(reference, before, 15, true));
        }

        // lib1 written again (every fifth record left out, 40 more), lib2
        // deleted, lib3 new: announced in this order, read in this order.
        std::vector<TRecordIndexEntry> after;
        // lib0 is untouched and keeps its 400 entries first.
        for (size_t i = 0; i < 400; ++i)
            after.push_back(before[i]);
        // Of 440 records, those with i % 5 == 2 are dropped, leaving 352, numbered 3 so they come
        // after lib0. paths[1] and paths[2] keep their old files, but no entry refers to them.
        for (TRecordIndexEntry& e : write(1, 301, 440, 3, [](size_t i) { return i % 5 != 2; }))
            after.push_back(std::move(e));
        ASSERT_TRUE(QFile::remove(paths[2]));
        // The new library is numbered 4 and comes last: 400 + 352 + 200 = 952 entries.
        for (TRecordIndexEntry& e : write(3, 303, 200, 4, all))
            after.push_back(std::move(e));
        // Announced as lib1, lib2, lib3, the same order as their numbers 3, (deleted), 4.
        for (int lib = 1; lib <= 3; ++lib)
            engine.LibraryChanged(QDir(root.path()).filePath(QStringLiteral("lib%1.dvl").arg(lib)));
        ReferenceEngine reference(after, paths, workers);
        ASSERT_NO_FATAL_FAILURE(compare(reference, after, 25, true));
        // The engine must hold exactly the 952 entries the reference searched.
        ASSERT_EQ(engine.EntryCount(), int(after.size()));
        ASSERT_EQ(engine.Postings().entries, after.size()); // the lists serve the searches
    }
    // Four worker counts at 15 + 25 searches each come to 160.
    EXPECT_GE(searches, 160);
    EXPECT_GT(withResults, 60);
}
