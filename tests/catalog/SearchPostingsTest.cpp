// The posting lists of the search and their cache file beside the index:
// every entry holding a key is on its list; a cache file that is damaged,
// truncated, stale or of another layout is made again and never changes an
// answer; lists follow changed libraries.

#include "SearchCorpus.h"

#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/PositionPostings.h"
#include "catalog/PostingListCoding.h"
#include "catalog/SearchPostingsFile.h"
#include "catalog/ThreadSearchData.h"
#include "catalog/WordHash.h"
#include "core/Rules.h"
#include "formats/LittleEndian.h"
#include "library/DVLrw.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <set>

using namespace dv;
using namespace dv::test;

namespace {

// Bytes of a list of gaps: form, k and the bits in whole bytes.
constexpr size_t gapListBytes(size_t bits)
{
    return 2 + (bits + 7) / 8;
}

TEST(PostingListCoding, ListsComeBackAsTheyWentInTheShorterForm)
{
    constexpr std::uint32_t Big = UINT32_MAX;
    auto run = [](std::uint32_t from, std::uint32_t to) {
        std::vector<std::uint32_t> l(to - from);
        std::iota(l.begin(), l.end(), from);
        return l;
    };
    // Two hundred gaps of 0 (k = 0: one bit each) and one long gap: that
    // many 0 bits in a row, across the words the reader takes at a time.
    auto longGap = [&](std::uint32_t gap) {
        auto l = run(0, 200);
        l.push_back(200 + gap);
        return l;
    };
    struct Case {
        const char* name;
        std::vector<std::uint32_t> list;
        std::uint32_t entries;
        size_t bytes; // 0: no list at all
        std::uint8_t form;
    };
    const Case cases[] = {
        {"empty list", {}, 1000, 0, 0},
        {"every entry", run(0, 1000), 1000, 1 + 125, PostingBitmap},
        {"every entry of a count not a multiple of eight", run(0, 13), 13, 1 + 2, PostingBitmap},
        {"one entry of one", {0}, 1, 1 + 1, PostingBitmap},
        {"one entry (k = 1: 0 0 1 1)", {5}, 1000, gapListBytes(4), PostingGaps},
        {"one in eight (k = 2: 0 1 1 1 per gap)", {7, 15, 23, 31}, 32, gapListBytes(16), PostingGaps},
        {"every other entry: the bitmap wins", {0, 2, 4, 6, 8, 10, 12, 14, 16}, 17, 1 + 3, PostingBitmap},
        {"the last entry of the largest index (k = 30)", {0, Big - 2, Big - 1}, Big, gapListBytes(31 + 34 + 31),
         PostingGaps},
        {"a long gap of 55", longGap(55), 1000, gapListBytes(200 + 56), PostingGaps},
        {"a long gap of 56", longGap(56), 1000, gapListBytes(200 + 57), PostingGaps},
        {"a long gap of 57", longGap(57), 1000, gapListBytes(200 + 58), PostingGaps},
        {"a long gap of 64", longGap(64), 1000, gapListBytes(200 + 65), PostingGaps},
        {"a long gap of 120", longGap(120), 1000, gapListBytes(200 + 121), PostingGaps},
        {"a long gap of 500 at k = 2", [&] { auto l = run(0, 100); l.push_back(600); return l; }(), 1000,
         gapListBytes(100 * 3 + 125 + 3), PostingGaps},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{0xAB}; // appended after what is there
        AppendPostingList(c.list, c.entries, bytes);
        ASSERT_EQ(bytes.size(), 1 + c.bytes) << c.name;
        EXPECT_EQ(bytes[0], 0xAB) << c.name;
        if (c.bytes > 0) {
            EXPECT_EQ(bytes[1], c.form) << c.name;
        }
        std::vector<std::uint32_t> back;
        EXPECT_TRUE(ForEachPosting(std::span(bytes).subspan(1), c.entries, [&](std::uint32_t i) { back.push_back(i); }))
            << c.name;
        EXPECT_EQ(back, c.list) << c.name;
        if (!c.list.empty()) { // the last entry is one too many for an index one smaller
            EXPECT_FALSE(ForEachPosting(std::span(bytes).subspan(1), c.list.back(), [](std::uint32_t) {})) << c.name;
        }
    }

    // Bytes that are no list are refused.
    const std::vector<std::vector<std::uint8_t>> refused = {
        {PostingGaps},                                           // a form and nothing
        {PostingGaps, 0},                                        // no gap
        {PostingGaps, 32, 0x01},                                 // k out of range
        {PostingGaps, 0, 0x00},                                  // padding only
        {PostingGaps, 0, 0x01, 0x00},                            // padding of a whole byte
        {PostingGaps, 8, 0x01},                                  // low bits cut short
        {PostingGaps, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // a run of 0 bits never ended
        {PostingGaps, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}, // past the last of 100 entries (104)
        {PostingGaps, 31, 0x01, 0, 0, 0x40},                      // past it by the low bits
        {PostingBitmap, 0x01},                                   // a bitmap too short
        {PostingBitmap, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},     // an empty bitmap
        {PostingBitmap, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10}, // a bit past the last entry
        {2, 0x01},                                               // an unknown form
    };
    for (size_t k = 0; k < refused.size(); ++k)
        EXPECT_FALSE(ForEachPosting(refused[k], 100, [](std::uint32_t) {})) << "case " << k;
}

TEST(PositionPostings, EveryEntryHoldingAKeyIsOnItsListInOrder)
{
    std::mt19937 rng(7);
    std::vector<std::vector<std::uint32_t>> keys(3000);
    for (auto& k : keys) {
        for (int n = int(rng() % 40); n > 0; --n)
            k.push_back(rng() % 5000 + (rng() % 2 ? 0 : std::uint32_t(rng()))); // repeats and spread keys
        k.push_back(12345678); // a key every entry holds: a bitmap
    }
    TPositionPostings postings;
    postings.Build(std::uint32_t(keys.size()), [&](std::uint32_t i) -> const auto& { return keys[i]; });
    ASSERT_EQ(postings.ListBytes(12345678)[0], PostingBitmap);
    std::vector<std::uint32_t> list;
    size_t onLists = 0;
    for (std::uint32_t i = 0; i < keys.size(); ++i)
        for (const std::uint32_t key : keys[i]) {
            postings.Lookup(key, list);
            ASSERT_TRUE(std::is_sorted(list.begin(), list.end()));
            ASSERT_TRUE(std::adjacent_find(list.begin(), list.end()) == list.end());
            ASSERT_TRUE(std::binary_search(list.begin(), list.end(), i)) << "entry " << i << " key " << key;
            if (key != 12345678)
                onLists += list.size();
        }
    // The lists spare work: far fewer entries than all of them per key.
    EXPECT_LT(onLists / 30000, keys.size() / 20);
    postings.Lookup(12345678, list);
    EXPECT_EQ(list.size(), keys.size());

    // Lists read back are checked: each of these is refused.
    const auto offsets = postings.Offsets();
    const auto bytes = postings.Bytes();
    const int bits = postings.BucketBits();
    const std::uint64_t sized = postings.SizedFor();
    auto refused = [&](int b, std::vector<std::uint32_t> o, std::vector<std::uint8_t> p, std::uint32_t entries) {
        TPositionPostings copy;
        return !copy.Assign(b, entries, sized, std::move(o), std::move(p)) && copy.Empty();
    };
    const size_t gaps = [&] { // a list of gaps
        for (size_t b = 0; b + 1 < offsets.size(); ++b)
            if (offsets[b + 1] > offsets[b] && bytes[offsets[b]] == PostingGaps)
                return b;
        return size_t(0);
    }();
    auto withByte = [&](size_t at, std::uint8_t value) {
        auto p = bytes;
        p[at] = value;
        return p;
    };
    auto shorterOffsets = offsets;
    shorterOffsets.pop_back();
    auto descending = offsets;
    std::swap(descending[1], descending[2]);
    descending[1] = descending[2] + 1;
    EXPECT_TRUE(refused(bits, shorterOffsets, bytes, 3000));
    EXPECT_TRUE(refused(bits + 1, offsets, bytes, 3000));
    EXPECT_TRUE(refused(TPositionPostings::MaxBucketBits + 1, offsets, bytes, 3000));
    EXPECT_TRUE(refused(bits, descending, bytes, 3000));
    EXPECT_TRUE(refused(bits, offsets, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), 3000));
    TPositionPostings copy;
    EXPECT_TRUE(copy.Assign(bits, 3000, sized, offsets, bytes));
    EXPECT_EQ(copy.PostingCount(), postings.PostingCount());

    // A list is checked where it is read: taken with the others, but found
    // not well formed by a lookup and by a patch, which walks every list.
    const std::optional<std::uint32_t> keyOfGaps = [&]() -> std::optional<std::uint32_t> {
        for (const auto& k : keys)
            for (const std::uint32_t key : k)
                if (postings.ListBytes(key).data() == postings.Bytes().data() + offsets[gaps])
                    return key;
        return std::nullopt;
    }();
    ASSERT_TRUE(keyOfGaps);
    const std::uint32_t gapsKey = *keyOfGaps;
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t entries, key;
    };
    const Bad bad[] = {
        {"the bitmap names entry 2999", bytes, 2999, 12345678},
        {"no such form", withByte(offsets[gaps], 7), 3000, gapsKey},
        {"no such k", withByte(offsets[gaps] + 1, 32), 3000, gapsKey},
    };
    const std::vector<std::uint32_t> noKeys;
    for (const Bad& b : bad) {
        TPositionPostings taken;
        ASSERT_TRUE(taken.Assign(bits, b.entries, sized, offsets, b.bytes)) << b.what;
        if (b.key == gapsKey) {
            EXPECT_TRUE(taken.ListWellFormed(12345678)) << b.what << ": the other lists read as they are";
        }
        EXPECT_FALSE(taken.ListWellFormed(b.key)) << b.what;
        std::vector<std::uint32_t> found{1, 2};
        EXPECT_FALSE(taken.Lookup(b.key, found)) << b.what;
        EXPECT_TRUE(found.empty()) << b.what;
        std::vector<std::uint32_t> kept(b.entries);
        std::iota(kept.begin(), kept.end(), 0u);
        EXPECT_FALSE(taken.Patch(b.entries, kept, b.entries, [&](std::uint32_t) -> const auto& { return noKeys; }))
            << b.what;
    }
}

TEST(PostingListCoding, GapsPutEightBytesAtATimeAreTheSameBits)
{
    // Every k, the 1 bit at each place in a byte, gaps whose low bits are
    // all 0, all 1 or mixed, after bits already there.
    for (int k = 0; k <= 31; ++k)
        for (std::uint64_t at = 0; at < 16; ++at)
            for (const std::uint64_t high : {0, 1, 9, 70})
                for (const std::uint32_t low : {0u, 0xFFFFFFFFu, 0x5A5A5A5Au}) {
                    const std::uint64_t wide = (high << k) | (k == 0 ? 0 : low & ((std::uint64_t(1) << k) - 1));
                    if (wide > UINT32_MAX)
                        continue;
                    const auto gap = std::uint32_t(wide);
                    std::vector<std::uint8_t> one(32, 0), other(32, 0);
                    one[0] = other[0] = 0x01; // an earlier gap's bit
                    const std::uint64_t end = PutPostingGap(one.data(), at + 1, gap, k);
                    EXPECT_EQ(PutPostingGapWide(other.data(), at + 1, gap, k), end) << k << " " << at << " " << gap;
                    EXPECT_EQ(other, one) << "k " << k << " at " << at + 1 << " gap " << gap;
                }
}

TEST(PositionPostings, ListsAreTheSameBytesOnAnyNumberOfThreads)
{
    std::mt19937 rng(5);
    auto spread = [&](size_t entries, int perEntry, std::uint32_t common) {
        std::vector<std::vector<std::uint32_t>> keys(entries);
        for (auto& k : keys) {
            for (int n = int(rng() % std::uint32_t(perEntry + 1)); n > 0; --n)
                k.push_back(rng() % 7000 + (rng() % 3 ? 0 : std::uint32_t(rng())));
            if (common != 0 && rng() % 3 != 0)
                k.push_back(common); // on two in three entries: a bitmap
        }
        return keys;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint32_t>> keys;
    };
    const Case cases[] = {
        {"one entry, one key", {{42}}},
        {"entries without keys between others", {{}, {7, 7, 7}, {}, {}, {7, 9}, {}}},
        {"fewer buckets than threads", spread(40, 2, 0)},
        {"gaps and a bitmap", spread(2500, 30, 12345678)},
        {"many buckets", spread(6000, 60, 0)},
        {"buckets in several groups", spread(12000, 200, 0)},
    };
    for (const Case& c : cases) {
        TPositionPostings single;
        single.Build(std::uint32_t(c.keys.size()), [&](std::uint32_t i) -> const auto& { return c.keys[i]; }, 1);
        ASSERT_FALSE(single.Empty()) << c.name;
        for (const int threads : {2, 3, 8}) {
            TPositionPostings shared;
            shared.Build(std::uint32_t(c.keys.size()), [&](std::uint32_t i) -> const auto& { return c.keys[i]; },
                         threads);
            EXPECT_EQ(shared.BucketBits(), single.BucketBits()) << c.name << ", " << threads << " threads";
            EXPECT_EQ(shared.Offsets(), single.Offsets()) << c.name << ", " << threads << " threads";
            EXPECT_EQ(shared.Bytes(), single.Bytes()) << c.name << ", " << threads << " threads";
            EXPECT_EQ(shared.PostingCount(), single.PostingCount()) << c.name << ", " << threads << " threads";
            EXPECT_EQ(shared.SizedFor(), single.SizedFor()) << c.name << ", " << threads << " threads";
        }
        // And the lists are right: every entry holding a key is on its list
        // (one key in a few dozen looked up).
        std::vector<std::uint32_t> list;
        size_t n = 0;
        for (std::uint32_t i = 0; i < c.keys.size(); ++i)
            for (const std::uint32_t key : c.keys[i])
                if (n++ % 37 == 0) {
                    single.Lookup(key, list);
                    ASSERT_TRUE(std::binary_search(list.begin(), list.end(), i)) << c.name << ": entry " << i;
                }
    }
}

TEST(PositionPostings, PatchedListsEqualListsBuiltForTheChangedEntries)
{
    std::mt19937 rng(11);
    // Keys of some entries only: first in two in three of them (a bitmap),
    // then in one in a hundred (gaps).
    constexpr std::uint32_t Opening = 12345678, Later = 87654321;
    auto randomKeys = [&] {
        std::vector<std::uint32_t> k;
        for (int n = int(rng() % 40); n > 0; --n)
            k.push_back(rng() % 5000 + (rng() % 2 ? 0 : std::uint32_t(rng())));
        return k;
    };
    auto with = [&](std::uint32_t key) {
        auto k = randomKeys();
        k.push_back(key);
        return k;
    };
    std::vector<std::vector<std::uint32_t>> old(3000);
    for (size_t i = 0; i < old.size(); ++i)
        old[i] = i % 3 != 0 ? with(Opening) : i % 100 == 0 ? with(Later) : randomKeys();
    {
        TPositionPostings before;
        before.Build(std::uint32_t(old.size()), [&](std::uint32_t i) -> const auto& { return old[i]; });
        ASSERT_EQ(before.ListBytes(Opening)[0], PostingBitmap);
        ASSERT_EQ(before.ListBytes(Later)[0], PostingGaps);
    }
    struct Case {
        const char* name;
        std::function<bool(std::uint32_t)> leaves;
        int added;
        std::uint32_t addedKey; // a key every added entry holds, or 0
        std::uint32_t key;      // whose list then has
        std::uint8_t form;
    };
    const Case cases[] = {
        {"one library left, another came", [](std::uint32_t i) { return i >= 1000 && i < 1200; }, 250, 0, Later,
         PostingGaps},
        {"entries left all over", [](std::uint32_t i) { return i % 7 == 3; }, 0, 0, Opening, PostingBitmap},
        {"only new entries", [](std::uint32_t) { return false; }, 150, 0, Later, PostingGaps},
        {"the first and the last left", [](std::uint32_t i) { return i == 0 || i == 2999; }, 1, 0, Opening,
         PostingBitmap},
        {"every entry left", [](std::uint32_t) { return true; }, 2500, 0, Opening, PostingGaps},
        {"a dense list grown sparse", [](std::uint32_t i) { return i % 3 != 0 && i >= 400; }, 1000, 0, Opening,
         PostingGaps},
        {"a sparse list grown dense", [](std::uint32_t i) { return i >= 1500; }, 1500, Later, Later, PostingBitmap},
    };
    for (const Case& c : cases) {
        TPositionPostings patched;
        patched.Build(std::uint32_t(old.size()), [&](std::uint32_t i) -> const auto& { return old[i]; });
        std::vector<std::uint32_t> kept;
        std::vector<std::vector<std::uint32_t>> now;
        for (std::uint32_t i = 0; i < old.size(); ++i)
            if (!c.leaves(i)) {
                kept.push_back(i);
                now.push_back(old[i]);
            }
        for (int n = 0; n < c.added; ++n)
            now.push_back(c.addedKey != 0 ? with(c.addedKey) : randomKeys());
        ASSERT_TRUE(patched.Patch(std::uint32_t(old.size()), kept, std::uint32_t(now.size()),
                                  [&](std::uint32_t i) -> const auto& { return now[i]; }))
            << c.name;
        TPositionPostings built;
        built.Build(std::uint32_t(now.size()), [&](std::uint32_t i) -> const auto& { return now[i]; });
        ASSERT_EQ(patched.BucketBits(), built.BucketBits()) << c.name;
        EXPECT_EQ(patched.Offsets(), built.Offsets()) << c.name;
        EXPECT_EQ(patched.Bytes(), built.Bytes()) << c.name;
        EXPECT_EQ(patched.PostingCount(), built.PostingCount()) << c.name;
        EXPECT_EQ(patched.EntryCount(), now.size()) << c.name;
        ASSERT_FALSE(patched.ListBytes(c.key).empty()) << c.name;
        EXPECT_EQ(patched.ListBytes(c.key)[0], c.form) << c.name;
    }

    // Lists grown far beyond their table are refused and left alone: they are built anew.
    TPositionPostings small;
    small.Build(100, [&](std::uint32_t i) -> const auto& { return old[i]; });
    const auto before = small.Bytes();
    std::vector<std::uint32_t> all(100);
    std::iota(all.begin(), all.end(), 0u);
    EXPECT_FALSE(small.Patch(100, all, 3000, [&](std::uint32_t i) -> const auto& { return old[i]; }));
    EXPECT_EQ(small.Bytes(), before);
    // So are old numbers that do not ascend or do not exist, and another old count.
    auto oldKeys = [&](std::uint32_t i) -> const auto& { return old[i]; };
    EXPECT_FALSE(small.Patch(100, std::vector<std::uint32_t>{1, 0}, 2, oldKeys));
    EXPECT_FALSE(small.Patch(100, std::vector<std::uint32_t>{100}, 1, oldKeys));
    EXPECT_FALSE(small.Patch(101, std::vector<std::uint32_t>{0}, 1, oldKeys));
    EXPECT_EQ(small.Bytes(), before);
    EXPECT_EQ(small.EntryCount(), 100u);
}

TBoard played(std::initializer_list<std::array<int, 4>> moves)
{
    TBoard b = InitialBoard;
    for (const auto& m : moves)
        move(b, m[0], m[1], m[2], m[3]);
    return b;
}

// Entries with their keys derived again: the engine releases its own.
TIndexEntries keyedCopies(const TIndexEntries& entries)
{
    TIndexEntries copies;
    for (const auto& e : entries) {
        EXPECT_FALSE(e->keys.Held()) << "released once the lists hold them";
        copies.push_back(std::make_unique<TRecordIndexEntry>(*e));
        DerivePositions(*copies.back());
    }
    return copies;
}

// Libraries of master games below a temporary root, and the answers of a
// set of position and material searches over them.
class SearchPostingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        const auto games = ReadIccsGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
        auto records = MakeSearchCorpus(games, 600, 31);
        for (size_t i = 0; i < records.size(); ++i)
            records[i].header.guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i + 1, 8, 16, QLatin1Char('0')).toUpper();
        for (int lib = 0; lib < 3; ++lib) {
            TDVL library;
            library.FileName = QDir(root.path()).filePath(QStringLiteral("lib%1.dvl").arg(lib));
            ASSERT_EQ(library.Open(true), lsOK);
            for (size_t i = size_t(lib) * 200; i < size_t(lib + 1) * 200; ++i)
                ASSERT_TRUE(library.AddRecord(records[i].header, *records[i].root));
        }
    }

    QString cachePath() const { return SearchPostingsPath(root.path()); }

    static std::vector<TDVASearchData> queries()
    {
        std::vector<TDVASearchData> q(6);
        q[0].board = played({{{7, 7, 4, 7}}, {{7, 0, 6, 2}}}); // a common opening
        q[1].board = mirror(q[0].board);                        // found through the mirrored list
        q[2].board = played({{{2, 6, 2, 5}}, {{2, 3, 2, 4}}, {{1, 9, 2, 7}}});
        q[2].movecolor = 1;
        q[3].pieceonly = true;
        q[3].board = q[0].board;
        q[4].board = EmptyBoard; // no position: the full pass
        q[4].red = QStringLiteral("胡");
        q[5].ignoreother = true; // squares only: from the square-piece sets, made with or without the keys
        q[5].board = EmptyBoard;
        q[5].board.at(4, 7) = {pkCannon, pcRed};
        q[5].board.at(2, 2) = {pkKnight, pcBlack};
        return q;
    }

    // Result GUIDs, continuation counts and the counters of every query.
    QStringList answers(int workers = 2) const
    {
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, workers);
        engine.Initialize(root.path());
        return answers(engine);
    }

    static QStringList answers(TDVASearchImpl& engine)
    {
        QStringList all;
        for (const TDVASearchData& d : queries()) {
            engine.Search(d);
            QString info;
            engine.GetInfoText(info);
            all << info.section(QLatin1String("\r\n"), 1) << QString::number(engine.GetBranchCount());
            for (int i = 0; i < engine.GetResultCount(); ++i) {
                TDVASearchResult r;
                engine.GetResult(i, r);
                all << r.guid;
            }
        }
        return all;
    }

    QByteArray cacheBytes() const
    {
        QFile f(cachePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeCache(const QByteArray& bytes) const
    {
        QFile f(cachePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A file with a checksum that fits its (changed) bytes.
    static QByteArray withChecksum(QByteArray bytes)
    {
        TWordHash hash;
        hash.Add(reinterpret_cast<const std::uint32_t*>(bytes.constData()), size_t(bytes.size() - 8) / 4);
        PutI64(bytes.data() + bytes.size() - 8, std::int64_t(hash.Value()));
        return bytes;
    }

    QTemporaryDir root;
};

TEST_F(SearchPostingsFile, WrittenOnceAndReusedWhileTheIndexStays)
{
    const QStringList first = answers();
    ASSERT_GT(first.size(), 300);
    const QByteArray made = cacheBytes();
    ASSERT_GT(made.size(), 1000);

    TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 1);
    engine.Initialize(root.path());
    engine.LoadIndex();
    TSearchPostings read;
    EXPECT_TRUE(LoadSearchPostings(cachePath(), IndexPositionsDigest(engine.Entries()), 600, read));
    EXPECT_EQ(read.positions.Bytes(), engine.Postings().positions.Bytes());
    EXPECT_FALSE(LoadSearchPostings(cachePath(), IndexPositionsDigest(engine.Entries()) + 1, 600, read));
    EXPECT_TRUE(read.Empty());

    // Read back, not made again: a file made again would carry a new time.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile f(cachePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(answers(), first);
    EXPECT_EQ(QFileInfo(cachePath()).lastModified().toUTC(), old);
    EXPECT_EQ(cacheBytes(), made);
}

TEST_F(SearchPostingsFile, DamagedTruncatedOrStaleFilesAreMadeAgain)
{
    // Results come in worker order: one set of answers per worker count.
    const QStringList expected[] = {answers(1), answers(2), answers(3)};
    const QByteArray made = cacheBytes();
    ASSERT_GT(made.size(), 1000);
    // Where the file holds the lists of positions the first query reads
    // (of the position and of its mirror): the lists are checked as a
    // search reads them.
    qsizetype readLists[2] = {};
    {
        TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 1);
        engine.Initialize(root.path());
        engine.LoadIndex();
        const TPositionPostings& positions = engine.Postings().positions;
        const TThreadSearchData c = DeriveSearchData(queries()[0], [](const QString& s) { return s; });
        readLists[0] = positions.ListBytes(c.fingerprint).data() - positions.Bytes().data();
        readLists[1] = positions.ListBytes(c.mirrorFingerprint).data() - positions.Bytes().data();
    }
    std::mt19937 rng(2026);
    const auto at = [&](qsizetype size) { return qsizetype(rng() % std::uint32_t(size)); };
    for (int round = 0; round < 40; ++round) {
        QByteArray damaged = made;
        switch (round % 8) {
        case 0: damaged.truncate(at(made.size())); break;
        case 1: damaged[at(made.size())] ^= char(1 + rng() % 255); break;
        case 2: { // a list a search reads that is no list, the checksum made to fit
            const int bits = GetI32(damaged.constData() + 24);
            const qsizetype offsets = 40, lists = offsets + 4 * ((qsizetype(1) << bits) + 1);
            const qsizetype from = readLists[rng() % 2];
            qsizetype b = 0;
            while (GetI32(damaged.constData() + offsets + 4 * b) != from ||
                   GetI32(damaged.constData() + offsets + 4 * b + 4) == from)
                ++b;
            char& form = damaged[lists + from];
            if (rng() % 2)
                form = char(2 + rng() % 254); // no such form
            else if (form == char(PostingGaps))
                damaged[lists + from + 1] = char(32 + rng() % 224); // no such k
            else
                PutI32(damaged.data() + offsets + 4 * b + 4, std::int32_t(from + 1)); // a bitmap cut short
            damaged = withChecksum(damaged);
            break;
        }
        case 3: // a later version, or the earlier one of four bytes per posting, the checksum made to fit
            PutI32(damaged.data() + 4, std::int32_t(rng() % 2 ? SearchPostingsVersion + 1 : 1));
            damaged = withChecksum(damaged);
            break;
        case 4: damaged.append(QByteArray(1 + at(64), 'x')); break;
        case 5: // sizes that would ask for huge lists
            PutI32(damaged.data() + 24, std::int32_t(1 + rng() % 31));
            PutI32(damaged.data() + 28, std::int32_t(rng()));
            damaged = withChecksum(damaged);
            break;
        case 6: damaged.clear(); break;
        default: // made for other entries: another entry count, then another digest
            PutI32(damaged.data() + 16, std::int32_t(599 + 2 * (rng() % 2)));
            damaged = withChecksum(damaged);
            if (rng() % 2)
                PutI64(damaged.data() + 8, std::int64_t(rng()));
            break;
        }
        ASSERT_NE(damaged, made) << "round " << round;
        writeCache(damaged);
        ASSERT_EQ(answers(1 + round % 3), expected[round % 3]) << "round " << round;
        ASSERT_EQ(cacheBytes(), made) << "round " << round << ": made again, the same";
    }
}

TEST_F(SearchPostingsFile, ListsFollowAChangedLibrary)
{
    // A record reaching a position no other record reaches, added to a
    // library and announced: an exact search finds it at once and after a restart.
    TDVASearchData d;
    d.board = played({{{0, 9, 0, 8}}, {{0, 0, 0, 1}}, {{0, 8, 3, 8}}});
    TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    engine.Initialize(root.path());
    engine.Search(d);
    ASSERT_EQ(engine.GetResultCount(), 0);

    TCorpusRecord r;
    InitHeader(r.header);
    r.header.board = InitialBoard;
    r.header.recordresult = 1; // continuations count won, lost and drawn games
    r.header.guid = QStringLiteral("{0BADC0DE-0000-4000-8000-000000000000}");
    r.root = NewRootNode();
    TMoveNode* node = r.root.get();
    for (const TMove& m : {TMove{0, 9, 0, 8}, TMove{0, 0, 0, 1}, TMove{0, 8, 3, 8}, TMove{8, 0, 8, 1}})
        node = addMove(*node, m);
    {
        TDVL library;
        library.FileName = QDir(root.path()).filePath(QStringLiteral("lib1.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.AddRecord(r.header, *r.root));
    }
    engine.LibraryChanged(QDir(root.path()).filePath(QStringLiteral("lib1.dvl")));
    engine.Search(d);
    ASSERT_EQ(engine.GetResultCount(), 1);
    TDVASearchResult found;
    engine.GetResult(0, found);
    EXPECT_EQ(found.guid, r.header.guid);
    EXPECT_EQ(engine.GetBranchCount(), 1);
    // Patched for the library that changed: the lists made anew for the same entries.
    engine.FinishSaving(); // the keys are freed behind the search
    TSearchPostings made;
    BuildSearchPostings(keyedCopies(engine.Entries()), made);
    EXPECT_EQ(engine.Postings().entries, 601u);
    EXPECT_EQ(engine.Postings().positions.Bytes(), made.positions.Bytes());
    EXPECT_EQ(engine.Postings().positions.Offsets(), made.positions.Offsets());
    EXPECT_EQ(engine.Postings().material.Bytes(), made.material.Bytes());
    engine.FinishSaving();

    TDVASearchImpl again(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    again.Initialize(root.path());
    again.Search(d);
    EXPECT_EQ(again.GetResultCount(), 1);
    again.FinishSaving();
    TSearchPostings read;
    EXPECT_TRUE(LoadSearchPostings(cachePath(), IndexPositionsDigest(again.Entries()), 601, read));
}

} // namespace

namespace {

TEST_F(SearchPostingsFile, ListsMadeAnewWhenLibrariesGrowFarBeyondThem)
{
    // A small library alone while the engine first searches (the others
    // away): the lists are made for its records and their keys released.
    {
        const auto games = ReadIccsGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
        TDVL small;
        small.FileName = QDir(root.path()).filePath(QStringLiteral("a-small.dvl"));
        ASSERT_EQ(small.Open(true), lsOK);
        int n = 0;
        for (TCorpusRecord& r : MakeSearchCorpus(games, 20, 5)) {
            r.header.guid =
                QStringLiteral("{%1-0000-4000-8000-0000000000FF}").arg(++n, 8, 16, QLatin1Char('0')).toUpper();
            ASSERT_TRUE(small.AddRecord(r.header, *r.root));
        }
    }
    const QStringList names{QStringLiteral("lib0.dvl"), QStringLiteral("lib1.dvl"), QStringLiteral("lib2.dvl")};
    QTemporaryDir away;
    auto move = [&](const QString& from, const QString& to) {
        for (const QString& name : names)
            ASSERT_TRUE(QFile::rename(QDir(from).filePath(name), QDir(to).filePath(name)));
    };
    move(root.path(), away.path());
    TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), nullptr, false, 2);
    engine.Initialize(root.path());
    answers(engine);
    ASSERT_EQ(engine.EntryCount(), 20);
    const int smallTable = engine.Postings().positions.BucketBits();

    // Back and announced: too many for the old table, so the lists are made
    // anew from keys derived again, and answer as a fresh engine does.
    move(away.path(), root.path());
    for (const QString& name : names)
        engine.LibraryChanged(QDir(root.path()).filePath(name));
    const QStringList grown = answers(engine);
    EXPECT_GT(engine.Postings().positions.BucketBits(), smallTable + 1);
    EXPECT_EQ(engine.Postings().entries, 620u);
    EXPECT_EQ(grown, answers(2));
    engine.FinishSaving();
    TSearchPostings made;
    BuildSearchPostings(keyedCopies(engine.Entries()), made);
    EXPECT_EQ(engine.Postings().positions.Bytes(), made.positions.Bytes());
}

} // namespace
