// The engine's record test against the step-by-step reference, on master
// games with variations, for thousands of random criteria: same answers,
// same continuations in the same order.

#include "ReferenceRecordTest.h"
#include "SearchCorpus.h"

#include "app/ScriptConversion.h"
#include "catalog/RecordTest.h"

#include <gtest/gtest.h>

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

// entries[i] is derived from records[i]; the records stay alive alongside their entries for the
// length of the program.
struct Corpus {
    std::vector<TCorpusRecord> records;
    std::vector<TRecordIndexEntry> entries;
};

const Corpus& corpus()
{
    // The corpus is built once, on the first call, by a static initializer and is shared by every
    // query. DeriveIndexEntry uses the same simplified-character conversion that the test later
    // gives to both searches.
    static const Corpus c = [] {
        Corpus c;
        const auto& games = MasterGames();
        // A fixed seed gives the same 400 records on every run; the test asserts that count.
        c.records = MakeSearchCorpus(games, 400, 20261214);
        for (size_t i = 0; i < c.records.size(); ++i) {
            TRecordIndexEntry e = MakeIndexEntry(c.records[i].header, *c.records[i].root, 0);
            DeriveIndexEntry(e, [](const QString& s) { return ToSimplifiedChars(s); });
            c.entries.push_back(std::move(e));
        }
        return c;
    }();
    return c;
}

// A position some record reaches, after `ply` moves of one of its lines.
TBoard positionIn(const TRecordIndexEntry& e, std::mt19937& rng, int* plyOut)
{
    // The board is replayed by moving the piece at `from` to `to`, with no legality check, because
    // the lines come from stored records. ply is drawn from 0 to the line's size inclusive, so a
    // 30-move line can give any of 31 positions, from its start to its end.
    const auto lines = IndexLines(e);
    TBoard b = boardOfPacked(e.initial);
    // A record without moves gives its start position and ply 0.
    if (lines.empty()) {
        *plyOut = 0;
        return b;
    }
    const auto& line = lines[rng() % lines.size()];
    const int ply = int(rng() % (line.size() + 1));
    for (int i = 0; i < ply; ++i) {
        setpiece(b, line[size_t(i)].second, getpiece(b, line[size_t(i)].first));
        setpiece(b, line[size_t(i)].first, 0);
    }
    *plyOut = ply;
    return b;
}

TDVASearchData randomCriteria(std::mt19937& rng)
{
    const Corpus& c = corpus();
    TDVASearchData d;
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    const TRecordIndexEntry& source = c.entries[rng() % c.entries.size()];
    int ply = 0;
    const TBoard position = positionIn(source, rng, &ply);
    // The modes split roughly as follows: under 55 an exact position, 55 to 69 a partial board
    // with ignoreother, 70 to 79 pieceonly, 80 to 89 onlyinit with the initial or the empty board,
    // and 90 to 99 no position at all. Boards are mirrored 30% of the time so that mirrored
    // matches are exercised.
    const int mode = int(rng() % 100);
    if (mode < 55) {
        d.board = chance(30) ? mirror(position) : position;
    } else if (mode < 70) {
        d.ignoreother = true;
        TBoard part = EmptyBoard;
        // Each of the 90 squares keeps the position's piece with a 40% chance, giving a partial
        // board that the source position covers.
        for (int i = 0; i < 90; ++i)
            if (chance(40))
                setpiece(part, i, getpiece(position, i));
        d.board = chance(30) ? mirror(part) : part;
    } else if (mode < 80) {
        d.pieceonly = true;
        d.board = position;
    } else if (mode < 90) {
        d.onlyinit = true;
        d.board = chance(70) ? InitialBoard : EmptyBoard;
    } // else: no position, header and text criteria only
    d.movecolor = int(rng() % 3);
    // Zero (4 of 11 draws) sets no depth limit, and ±40, 25 and -60 are depth limits. Values from
    // 10000 upward ask for an exact ply of |step| - 10000, so 10000 + ply can hit the source
    // line's length, and the +1 variant asks for one ply more.
    const int steps[] = {0, 0, 0, 0, 40, -40, 25, -60, 10000 + ply, -(10000 + ply), 10000 + ply + 1};
    d.step = steps[rng() % std::size(steps)];
    // Each type and result flag stays on with an 85% chance, so most queries keep every type and
    // result.
    for (bool& t : d.type)
        t = !chance(15);
    for (bool& r : d.result)
        r = !chance(15);
    if (chance(10))
        d.red = source.Red().mid(int(rng() % 4), 3).toLower();
    if (chance(10))
        d.black = source.Black().mid(int(rng() % 4), 4).toUpper();
    if (chance(8)) {
        const char* texts[] = {"date:198", "注解", "Cup", "date:2001"};
        d.content = QString::fromUtf8(texts[rng() % std::size(texts)]);
    } else if (chance(6)) {
        d.isregexpr = true;
        // "(unclosed" is not a valid pattern, so the reference rejects every record for it; both
        // searches convert the pattern as well as the text before matching.
        const char* patterns[] = {"註解 \\d+ at move 1\\d\\b", "^name:.*cup", "(unclosed", "red:hu.*\\r\\nblack:"};
        d.content = QString::fromUtf8(patterns[rng() % std::size(patterns)]);
    }
    return d;
}

} // namespace

TEST(RecordTestEquivalence, SameAnswersAndContinuationsAsTheReference)
{
    const Corpus& c = corpus();
    ASSERT_EQ(c.entries.size(), 400u);
    const auto convert = [](const QString& s) { return ToSimplifiedChars(s); };
    std::mt19937 rng(7);
    int matchedQueries = 0, totalMatches = 0, withContinuations = 0;
    // 1500 queries from seed 7; each record's answer is compared one at a time, then the collected
    // continuations are compared in order.
    for (int q = 0; q < 1500; ++q) {
        const TDVASearchData d = randomCriteria(rng);
        const TThreadSearchData criteria = DeriveSearchData(d, convert);
        const ReferenceSearch reference{d, convert};
        TDVASearchBranch ours, theirs;
        // Both branch collections get the same position and symmetry flag from DeriveSearchData,
        // so only the way continuations are recorded can differ.
        ours.SetPosition(criteria.board, criteria.symmetric);
        theirs.SetPosition(criteria.board, criteria.symmetric);
        int matches = 0;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            // randomCriteria never sets files, so the fixed library path never filters a record.
            const bool expected = reference.matches(c.entries[i], QStringLiteral("/libs/a.dvl"), theirs);
            const bool actual = RecordMatches(criteria, c.entries[i], QStringLiteral("/libs/a.dvl"), ours);
            ASSERT_EQ(actual, expected) << "query " << q << " record " << i;
            matches += expected;
        }
        // Continuations build up across all 400 records of a query, so they are compared only
        // after the last record.
        ASSERT_EQ(ours.Count(), theirs.Count()) << "query " << q;
        for (int i = 0; i < ours.Count(); ++i) {
            const TSearchBranchEntry &a = ours.Get(i), &b = theirs.Get(i);
            ASSERT_TRUE(a.fx == b.fx && a.fy == b.fy && a.tx == b.tx && a.ty == b.ty) << "query " << q;
            ASSERT_TRUE(std::equal(std::begin(a.count), std::end(a.count), std::begin(b.count))) << "query " << q;
        }
        matchedQueries += matches > 0;
        totalMatches += matches;
        withContinuations += ours.Count() > 0;
    }
    // The random criteria must reach every outcome often enough to mean something.
    EXPECT_GT(matchedQueries, 500);
    EXPECT_GT(withContinuations, 100);
    // The printed counts show in the test log how widely the random criteria spread.
    std::printf("1500 queries over 400 records: %d with matches, %d matches, %d with continuations\n",
                matchedQueries, totalMatches, withContinuations);
}
