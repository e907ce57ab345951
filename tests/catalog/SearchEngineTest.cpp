// The search engine over real library files: the index, its file, the
// worker order, cumulative searches and changed libraries.

#include "ReferenceRecordTest.h"
#include "SearchCorpus.h"

#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/SearchIndexFile.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"
#include "library/DVLReaders.h"
#include "library/DVLrw.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Counts how often libraries are opened, to tell the index file from a rebuild.
class CountingAccess : public TDVLSearchAccess {
public:
    std::unique_ptr<TSearchLibraryReader> Open(const QString& path) override
    {
        ++opens;
        return TDVLSearchAccess::Open(path);
    }
    int opens = 0;
};

class SearchEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("sub"));
        records = MakeSearchCorpus(MasterGames(), 120, 99);
        // Three libraries: 50, 40 and 30 records; the second one in a subfolder with an upper-case name.
        addLibrary(QStringLiteral("a.dvl"), 0, 50);
        addLibrary(QStringLiteral("sub/B.DVL"), 50, 90);
        addLibrary(QStringLiteral("c.dvl"), 90, 120);
    }

    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }

    void addLibrary(const QString& name, size_t first, size_t last)
    {
        TDVL library;
        library.FileName = path(name);
        ASSERT_EQ(library.Open(true), lsOK);
        for (size_t i = first; i < last; ++i)
            ASSERT_TRUE(library.AddRecord(records[i].header, *records[i].root));
    }

    std::unique_ptr<TDVASearchImpl> engine(int threads, std::shared_ptr<CountingAccess> access = nullptr)
    {
        if (!access)
            access = std::make_shared<CountingAccess>();
        auto e = std::make_unique<TDVASearchImpl>(access, nullptr, false, threads);
        e->Initialize(root.path());
        return e;
    }

    static QStringList resultGuids(const TDVASearch& e)
    {
        QStringList guids;
        for (int i = 0; i < e.GetResultCount(); ++i) {
            TDVASearchResult r;
            e.GetResult(i, r);
            guids << r.guid;
        }
        return guids;
    }

    QTemporaryDir root;
    std::vector<TCorpusRecord> records;
};

TDVASearchData everything()
{
    return TDVASearchData{};
}

} // namespace

TEST_F(SearchEngine, ResultsComeInWorkerOrder)
{
    auto e = engine(2);
    e->Search(everything());
    ASSERT_EQ(e->GetResultCount(), 120);
    // Libraries in name order (a.dvl, c.dvl, sub/B.DVL), records in library order;
    // worker 0 holds entries 0, 2, 4 ... and comes first.
    std::vector<size_t> order;
    for (size_t i = 0; i < 50; ++i) order.push_back(i);
    for (size_t i = 90; i < 120; ++i) order.push_back(i);
    for (size_t i = 50; i < 90; ++i) order.push_back(i);
    QStringList expected;
    for (size_t k = 0; k < order.size(); k += 2) expected << records[order[k]].header.guid;
    for (size_t k = 1; k < order.size(); k += 2) expected << records[order[k]].header.guid;
    EXPECT_EQ(resultGuids(*e), expected);
    TBoard board;
    e->GetSearchBoard(board);
    EXPECT_TRUE(isempty(board)) << "no position: no continuation";
    EXPECT_EQ(e->GetBranchCount(), 0);
}

TEST_F(SearchEngine, EngineEqualsTheReferenceOverLibraries)
{
    auto e = engine(3);
    TBoard afterCannon = InitialBoard;
    move(afterCannon, 7, 7, 4, 7); // 炮二平五, also found as 炮八平五 (mirrored)
    TDVASearchData queries[3];
    queries[0].board = InitialBoard;
    queries[1].board = afterCannon;
    queries[2].board = afterCannon;
    queries[2].movecolor = pcBlack;
    queries[2].step = 80;
    for (const TDVASearchData& d : queries) {
        e->Search(d);
        const QStringList actual = resultGuids(*e);

        std::vector<TRecordIndexEntry> entries;
        for (const QString& lib : {QStringLiteral("a.dvl"), QStringLiteral("c.dvl"), QStringLiteral("sub/B.DVL")}) {
            TDVL library;
            library.FileName = path(lib);
            library.ReadOnly = true;
            ASSERT_EQ(library.Open(false), lsOK);
            for (int i = 0; i < library.RecordCount(); ++i) {
                TXQDataHeader h;
                auto tree = NewRootNode();
                ASSERT_TRUE(library.ReadRecord(i, h, *tree));
                entries.push_back(MakeIndexEntry(h, *tree, 0));
            }
        }
        // The reference over the same entries in the same worker partition.
        const ReferenceSearch reference{d, [](const QString& s) { return s; }};
        QStringList expected;
        TDVASearchBranch merged;
        merged.SetPosition(d.board, d.board == mirror(d.board));
        for (int t = 0; t < 3; ++t) {
            TDVASearchBranch mine;
            mine.SetPosition(d.board, d.board == mirror(d.board));
            for (size_t i = size_t(t); i < entries.size(); i += 3)
                if (reference.matches(entries[i], QString(), mine))
                    expected << GuidBytesToText(QByteArrayView(entries[i].guid, 16));
            merged.Merge(mine);
        }
        merged.Sort();
        EXPECT_EQ(actual, expected);
        ASSERT_EQ(e->GetBranchCount(), merged.Count());
        for (int i = 0; i < merged.Count(); ++i) {
            TSearchBranchEntry got;
            e->GetBranch(i, got);
            EXPECT_EQ(got.total(), merged.Get(i).total());
            EXPECT_TRUE(got.fx == merged.Get(i).fx && got.tx == merged.Get(i).tx && got.ty == merged.Get(i).ty);
        }
    }
}

TEST_F(SearchEngine, IndexFileIsReusedAndRebuiltWhenNeeded)
{
    auto access = std::make_shared<CountingAccess>();
    {
        auto e = engine(2, access);
        e->Search(everything());
        EXPECT_EQ(access->opens, 3);
    }
    const QString index = path(QStringLiteral("DVARecord.idx"));
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    EXPECT_EQ(GetI32(bytes.constData()), 2);

    // A new run reads the index file and opens no library.
    access->opens = 0;
    auto e = engine(2, access);
    e->Search(everything());
    EXPECT_EQ(access->opens, 0);
    EXPECT_EQ(e->GetResultCount(), 120);

    // An index of another version is ignored and replaced.
    QByteArray old = bytes;
    PutI32(old.data(), 1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    access->opens = 0;
    auto again = engine(2, access);
    again->Search(everything());
    EXPECT_EQ(access->opens, 3);
    again->FinishSaving();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes) << "the rebuilt index is the same file";
}

// A library whose full path does not fit the index file's path field is
// found in the index again at the next start, named there by its path below
// the library folder, or by its GUID when even that is too long.
TEST_F(SearchEngine, LibrariesWithLongPathsAreFoundAgain)
{
    const QString near = QString(120, u'n') + u'/' + QString(120, u'e') + QStringLiteral("/near.dvl");
    const QString far = QString(200, u'f') + u'/' + QString(200, u'a') + QStringLiteral("/far.dvl");
    ASSERT_GT(path(near).size(), SearchIndexPathChars);
    ASSERT_LE(near.size(), SearchIndexPathChars);
    for (const QString& lib : {near, far})
        ASSERT_TRUE(QDir(root.path()).mkpath(QFileInfo(lib).path()));
    addLibrary(near, 0, 10);
    addLibrary(far, 10, 30);
    const QUuid farGuid = ReadLibraryGuid(path(far));

    auto foundPerLibrary = [](const TDVASearch& e) {
        std::map<QString, int> found;
        for (int i = 0; i < e.GetResultCount(); ++i) {
            TDVASearchResult r;
            e.GetResult(i, r);
            ++found[r.library];
        }
        return found;
    };
    std::map<QString, int> expected{{path(QStringLiteral("a.dvl")), 50}, {path(QStringLiteral("sub/B.DVL")), 40},
                                    {path(QStringLiteral("c.dvl")), 30}, {path(near), 10}, {path(far), 20}};
    auto access = std::make_shared<CountingAccess>();
    for (const int opens : {5, 0}) { // the first run builds the index, the second reads it alone
        access->opens = 0;
        auto e = engine(2, access);
        e->Search(everything());
        EXPECT_EQ(access->opens, opens);
        EXPECT_EQ(foundPerLibrary(*e), expected);
    }
    std::vector<QString> names;
    TSearchIndexReader reader;
    reader.group = [&](const QString& name, const QUuid&) {
        names.push_back(name);
        return 0;
    };
    reader.entry = [](std::unique_ptr<TRecordIndexEntry>) {};
    LoadSearchIndex(path(QStringLiteral("DVARecord.idx")), reader);
    EXPECT_EQ(names, (std::vector<QString>{path(QStringLiteral("a.dvl")), path(QStringLiteral("c.dvl")),
                                           farGuid.toString(QUuid::WithBraces).toUpper(), near,
                                           path(QStringLiteral("sub/B.DVL"))}));

    // Changed by another program, the one named by its GUID is read again;
    // a deleted one is gone.
    {
        TDVL library;
        library.FileName = path(far);
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.DeleteRecord(0, true));
    }
    ASSERT_NE(ReadLibraryGuid(path(far)), farGuid);
    ASSERT_TRUE(QFile::remove(path(near)));
    expected.erase(path(near));
    expected[path(far)] = 19;
    access->opens = 0;
    auto e = engine(2, access);
    e->Search(everything());
    EXPECT_EQ(access->opens, 1);
    EXPECT_EQ(foundPerLibrary(*e), expected);
}

TEST_F(SearchEngine, ChangedAndDeletedLibraries)
{
    auto access = std::make_shared<CountingAccess>();
    auto e = engine(2, access);
    e->Search(everything());
    ASSERT_EQ(e->GetResultCount(), 120);

    // A record added and announced is found by the next search.
    auto extra = MakeSearchCorpus(MasterGames(), 121, 5);
    extra.back().header.guid = QStringLiteral("{ABCDEF00-0000-4000-8000-000000000000}");
    {
        TDVL library;
        library.FileName = path(QStringLiteral("c.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.AddRecord(extra.back().header, *extra.back().root));
    }
    access->opens = 0;
    e->LibraryChanged(path(QStringLiteral("C.DVL"))); // announced in another case
    e->Search(everything());
    EXPECT_EQ(access->opens, 1);
    EXPECT_EQ(e->GetResultCount(), 121);
    EXPECT_TRUE(resultGuids(*e).contains(extra.back().header.guid));

    // Changed by another program while we were not running: the GUID tells.
    e.reset();
    {
        TDVL library;
        library.FileName = path(QStringLiteral("a.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.DeleteRecord(0, true)); // a marking delete gives the library a new GUID
    }
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("sub/B.DVL"))));
    access->opens = 0;
    e = engine(2, access);
    e->Search(everything());
    EXPECT_EQ(access->opens, 1) << "only the changed library is read again";
    EXPECT_EQ(e->GetResultCount(), 121 - 1 - 40);

    // A change that keeps the GUID (a plain delete), announced but not yet
    // searched when the program closes, is still read at the next start.
    {
        TDVL library;
        library.FileName = path(QStringLiteral("c.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.DeleteRecord(0, false));
    }
    e->LibraryChanged(path(QStringLiteral("c.dvl")));
    e.reset();
    access->opens = 0;
    e = engine(2, access);
    e->Search(everything());
    EXPECT_EQ(access->opens, 1);
    EXPECT_EQ(e->GetResultCount(), 121 - 1 - 40 - 1);
}

// Changes that keep the library's GUID (a plain delete) announced before the
// index was loaded in this run: at the first search, or in a run that never
// searched, they are not lost.
TEST_F(SearchEngine, ChangesAnnouncedBeforeTheIndexLoadsAreRead)
{
    auto e = engine(2);
    e->Search(everything());
    ASSERT_EQ(e->GetResultCount(), 120);
    e.reset(); // the index file now holds every library
    auto deleteFirst = [&](const QString& name) {
        TDVL library;
        library.FileName = path(name);
        EXPECT_EQ(library.Open(false), lsOK);
        const QString guid = library.RecordGuid(0);
        EXPECT_TRUE(library.DeleteRecord(0, false));
        return guid;
    };

    // Announced in a run that searches later.
    const QString first = deleteFirst(QStringLiteral("a.dvl"));
    e = engine(2);
    e->LibraryChanged(path(QStringLiteral("a.dvl")));
    e->Search(everything());
    EXPECT_EQ(e->GetResultCount(), 119);
    EXPECT_FALSE(resultGuids(*e).contains(first));
    e.reset();

    // Announced in a run that never searches: the next run reads it.
    const QString second = deleteFirst(QStringLiteral("c.dvl"));
    e = engine(2);
    e->LibraryChanged(path(QStringLiteral("c.dvl")));
    e.reset();
    auto access = std::make_shared<CountingAccess>();
    e = engine(2, access);
    e->Search(everything());
    EXPECT_EQ(e->GetResultCount(), 118);
    EXPECT_FALSE(resultGuids(*e).contains(second));
    EXPECT_EQ(access->opens, 1) << "only the announced library is read again";
    e->FinishSaving();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("DVARecord.pending"))));

    // Once read, it is not read again.
    e.reset();
    access->opens = 0;
    e = engine(2, access);
    e->Search(everything());
    EXPECT_EQ(access->opens, 0);
    EXPECT_EQ(e->GetResultCount(), 118);
}

TEST_F(SearchEngine, CumulativeSearchesAndSearchWithinResults)
{
    auto e = engine(2);
    TDVASearchData none;
    e->SearchFromResult(none);
    EXPECT_EQ(e->GetResultCount(), 0) << "nothing to search within yet";

    TDVASearchData reds;
    reds.result[0] = reds.result[2] = reds.result[3] = reds.result[4] = false; // red wins only
    e->Search(reds);
    const int redWins = e->GetResultCount();
    ASSERT_GT(redWins, 0);

    TDVASearchData more = reds;
    more.cumulative = true;
    more.result[1] = false;
    more.result[2] = true; // now black wins, added to the list
    e->Search(more);
    const int both = e->GetResultCount();
    EXPECT_GT(both, redWins);
    e->Search(more); // the same again adds nothing: listed records are not examined again
    EXPECT_EQ(e->GetResultCount(), both);
    QString text;
    e->GetInfoText(text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("总共搜索到符合条件的棋谱 %1 局").arg(both))) << text.toStdString();
    EXPECT_EQ(e->GetBranchCount(), 0);

    // Within the results: only the black wins stay.
    TDVASearchData blacks = more;
    blacks.cumulative = false;
    e->SearchFromResult(blacks);
    EXPECT_EQ(e->GetResultCount(), both - redWins);
    e->DeleteResult(0);
    EXPECT_EQ(e->GetResultCount(), both - redWins - 1);
    // A deleted result is not added back by a cumulative search, but a new
    // search finds it again.
    TDVASearchData moreBlacks = blacks;
    moreBlacks.cumulative = true;
    e->Search(moreBlacks);
    EXPECT_EQ(e->GetResultCount(), both - redWins - 1);
    e->Search(blacks);
    EXPECT_EQ(e->GetResultCount(), both - redWins);
    e->ClearResult();
    EXPECT_EQ(e->GetResultCount(), 0);
}

TEST_F(SearchEngine, AStoppedSearchLeavesNoPartOfAnAnswer)
{
    auto e = engine(2);
    TDVASearchData start;
    start.board = InitialBoard; // every record passes through it: continuations too
    e->Search(start);
    ASSERT_EQ(e->GetResultCount(), 120);
    ASSERT_GT(e->GetBranchCount(), 0);
    EXPECT_FALSE(e->LastSearchStopped());

    // Asked to stop (by a search that replaces it), whatever kind it is.
    for (const bool within : {false, true}) {
        e->SetStopRequested(true);
        if (within)
            e->SearchFromResult(start);
        else
            e->Search(start);
        EXPECT_TRUE(e->LastSearchStopped()) << within;
        EXPECT_EQ(e->GetResultCount(), 0) << within;
        EXPECT_EQ(e->GetBranchCount(), 0) << within;
        e->SetStopRequested(false);
        e->Search(start);
    }
    EXPECT_FALSE(e->LastSearchStopped());
    EXPECT_EQ(e->GetResultCount(), 120) << "withdrawn, the next search is whole";
    EXPECT_GT(e->GetBranchCount(), 0);
}

TEST(SearchEngineLarge, IndexBuiltAndLoadedOnSeveralThreadsGivesTheSameSearches)
{
    // One library large enough that its positions are derived on several threads.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    {
        TDVL library;
        library.FileName = QDir(root.path()).filePath(QStringLiteral("big.dvl"));
        ASSERT_EQ(library.Open(true), lsOK);
        library.SetNameListMode(true);
        int n = 0;
        for (unsigned copy = 0; copy < 4; ++copy)
            for (TCorpusRecord& r : MakeSearchCorpus(MasterGames(), MasterGames().size(), copy + 7)) {
                r.header.guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(++n, 8, 16, QLatin1Char('0')).toUpper();
                ASSERT_TRUE(library.AddRecord(r.header, *r.root));
            }
    }
    TBoard afterCannon = InitialBoard;
    move(afterCannon, 7, 7, 4, 7);
    TDVASearchData d;
    d.board = afterCannon;
    auto run = [&](int workers) {
        TDVASearchImpl e(std::make_shared<TDVLSearchAccess>(), nullptr, false, workers);
        e.Initialize(root.path());
        e.Search(d);
        QStringList guids;
        for (int i = 0; i < e.GetResultCount(); ++i) {
            TDVASearchResult r;
            e.GetResult(i, r);
            guids << r.guid;
        }
        guids.sort();
        return std::pair(guids, e.GetBranchCount());
    };
    const auto built = run(2); // builds the index, positions on two threads
    ASSERT_GT(built.first.size(), 1000);
    const auto loaded = run(2); // loads the index file, positions on two threads
    QFile::remove(QDir(root.path()).filePath(QStringLiteral("DVARecord.idx")));
    const auto single = run(1); // one thread from scratch
    EXPECT_EQ(built, single);
    EXPECT_EQ(loaded, single);
}
