// The search page's batch over selected results, headless: the texts each
// batch shows in both interfaces, the library order and cancel, and the three
// operations (delete, copy, combine) over real libraries and the real engine.

#include "LibraryFolderFixture.h"

#include "app/ScriptConversion.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "catalog/SearchResultBatch.h"
#include "catalog/SearchResultCombination.h"
#include "catalog/SearchResultCopy.h"
#include "catalog/SearchResultDeletion.h"
#include "core/MoveGen.h"
#include "library/DVLReaders.h"
#include "library/TransferProgress.h"

#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"

using namespace dv;
using namespace dv::test;

namespace {

// What a progress window would have shown, and a user who cancels when
// asked for the (cancelAt + 1)-th time.
class RecordedProgress : public TTransferProgress {
public:
    void SetCaption(const QString& caption) override { captions << caption; }
    void SetInfo(const QString& info) override { infos << info; }
    void SetMaximum(int maximum) override { maxima << maximum; }
    void SetPosition(int position) override { positions << position; }
    // With cancelAt negative this never cancels. Otherwise the post-increment answers false to the
    // first cancelAt questions and true to every later one: with cancelAt 2, asked goes 0 and 1
    // (false), then 2 (true), so the third question cancels.
    bool Cancelled() override { return cancelAt >= 0 && asked++ >= cancelAt; }

    QStringList captions, infos;
    QList<int> maxima, positions;
    int cancelAt = -1;
    int asked = 0;
};

class SearchResultBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a.dvl: three records; sub/b.dvl: two. Each plays one opening move,
        // so that a combination has something to merge.
        aGuids = lineLibrary(QStringLiteral("a.dvl"), {{7, 7, 4, 7}, {1, 7, 4, 7}, {7, 9, 6, 7}});
        bGuids = lineLibrary(QStringLiteral("sub/b.dvl"), {{1, 9, 2, 7}, {6, 6, 6, 5}});
        engine = std::make_unique<TDVASearchImpl>(std::make_shared<TDVLSearchAccess>(), nullptr, false, 1);
        engine->Initialize(folder.Root());
        // An empty search data matches all five records, so each test can address any record
        // through its row in this result list.
        engine->Search(TDVASearchData{});
        ASSERT_EQ(engine->GetResultCount(), 5);
    }
    void TearDown() override { engine->Finalize(); }

    // Makes the file's folders, opens the library with Open(true) and adds one record per move,
    // named "Game i" with a fresh guid. It returns the guids in the order they were added.
    QStringList lineLibrary(const QString& relative, const std::vector<TMove>& moves)
    {
        const QString path = folder.Path(relative);
        // Without this, sub/b.dvl would have no folder to be opened in.
        QDir().mkpath(QFileInfo(path).absolutePath());
        TDVL library;
        library.FileName = path;
        EXPECT_EQ(library.Open(true), lsOK);
        QStringList guids;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            TMoveManage record;
            record.KeepsUndo = false;
            record.NewRecord();
            record.header.name = QStringLiteral("Game %1").arg(i);
            EXPECT_TRUE(record.move(moves[i].fx, moves[i].fy, moves[i].tx, moves[i].ty));
            // The guid is made after the move and before it is read back into the returned list.
            newguid(record.header);
            guids << record.header.guid;
            EXPECT_TRUE(library.AddRecord(record.header, record.rootmovenode()));
        }
        return guids;
    }

    // Scans the current results linearly, so rows shift as deletions shrink the list. An unknown
    // guid gives -1, which rows() passes on unchanged.
    int row(const QString& guid) const
    {
        for (int i = 0; i < engine->GetResultCount(); ++i) {
            TDVASearchResult r;
            engine->GetResult(i, r);
            if (r.guid == guid)
                return i;
        }
        return -1;
    }
    QList<int> rows(const QStringList& guids) const
    {
        QList<int> found;
        for (const QString& guid : guids)
            found << row(guid);
        return found;
    }
    // Lists the guids in the engine's present row order; the deletion test uses it to see which
    // rows survived.
    QStringList resultGuids() const
    {
        QStringList guids;
        for (int i = 0; i < engine->GetResultCount(); ++i) {
            TDVASearchResult r;
            engine->GetResult(i, r);
            guids << r.guid;
        }
        return guids;
    }

    LibraryFolder folder;
    std::unique_ptr<TDVASearchImpl> engine;
    QStringList aGuids, bGuids;
};

} // namespace

TEST_F(SearchResultBatchTest, EachBatchShowsItsTextsInBothInterfaces)
{
    // The expectations below run texts through the script conversion, which needs the tables.
    ASSERT_TRUE(ScriptTablesLoaded());
    struct TCase {
        TResultBatchKind kind;
        TLanguage language;
        const char* name;
        const char* processing;
        const char* sorting;
        const char* caption; // after the first of three records
        const char* running; // after the first of three records, which failed
    };
    const TCase cases[] = {
        {TResultBatchKind::Combine, lgSimplified, "合并棋谱", "处理待合并的棋谱", "排序待合并的棋谱", "合并棋谱 - 33%",
         "正在合并棋谱 - [ 总计:3 / 进度:1 / 失败:1 ]"},
        {TResultBatchKind::Combine, lgTraditional, "合並棋譜", "處理待合並的棋譜", "排序待合並的棋譜", "合並棋譜 - 33%",
         "正在合並棋譜 - [ 總計:3 / 進度:1 / 失敗:1 ]"},
        {TResultBatchKind::Copy, lgSimplified, "复制棋谱", "处理待复制的棋谱", "排序待复制的棋谱", "复制棋谱 - 33%",
         "正在复制棋谱 - [ 总计:3 / 进度:1 / 失败:1 ]"},
        {TResultBatchKind::Copy, lgTraditional, "復制棋譜", "處理待復制的棋譜", "排序待復制的棋譜", "復制棋譜 - 33%",
         "正在復制棋譜 - [ 總計:3 / 進度:1 / 失敗:1 ]"},
        {TResultBatchKind::Delete, lgSimplified, "删除棋谱", "处理待删除的棋谱", "排序待删除的棋谱", "删除棋谱 - 33%",
         "正在删除棋谱 - [ 总计:3 / 进度:1 / 失败:1 ]"},
        {TResultBatchKind::Delete, lgTraditional, "刪除棋譜", "處理待刪除的棋譜", "排序待刪除的棋譜", "刪除棋譜 - 33%",
         "正在刪除棋譜 - [ 總計:3 / 進度:1 / 失敗:1 ]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedProgress progress;
        TResultBatch batch;
        batch.kind = c.kind;
        batch.language = c.language;
        // Every step fails, so after the first of three records the running text reads 进度:1 and
        // 失败:1. The caption's 33% is 1 of 3.
        batch.step = [](TDVL*, const TDVASearchResult&) { return false; };
        // A b.dvl row comes before the two a.dvl rows here, but only the count and texts are
        // checked, not the order.
        const TResultBatchOutcome outcome = RunResultBatch(*engine, rows({bGuids[0], aGuids[0], aGuids[1]}), batch, progress);
        EXPECT_EQ(outcome.visited, 3);
        EXPECT_EQ(progress.captions, (QStringList{QString::fromUtf8(c.name), QString::fromUtf8(c.caption)}));
        EXPECT_EQ(progress.infos, (QStringList{QString::fromUtf8(c.processing), QString::fromUtf8(c.sorting),
                                               QString::fromUtf8(c.running)}));
        EXPECT_EQ(progress.maxima, QList<int>{3});
        // The maximum is set once to the item count, and the position advances by one per record
        // visited.
        EXPECT_EQ(progress.positions, (QList<int>{1, 2, 3}));
        // The window converts what it shows to the interface's script: the
        // texts already are in it, so they stay as they are.
        for (const QString& shown : progress.captions + progress.infos)
            EXPECT_EQ(c.language == lgTraditional ? ToTraditionalChars(shown) : ToSimplifiedChars(shown), shown);
    }
    // The single texts are the simplified ones converted.
    EXPECT_EQ(ResultBatchTexts(TResultBatchKind::Combine, lgTraditional).name, ToTraditionalChars(QStringLiteral("合并棋谱")));
    EXPECT_EQ(ResultBatchTexts(TResultBatchKind::Delete, lgTraditional).name, ToTraditionalChars(QStringLiteral("删除棋谱")));
}

TEST_F(SearchResultBatchTest, ResultsGoInLibraryOrderEachLibraryOpenedOnceUntilTheUserCancels)
{
    QStringList seen, opened;
    TResultBatch batch;
    // Called with the library's path as each library is opened; the expectation below shows one
    // call per library.
    batch.opened = [&](const QString& library) { opened << library; };
    batch.step = [&](TDVL* library, const TDVASearchResult& result) {
        // The step gets an open library in read-only mode, not one opened for writing.
        EXPECT_TRUE(library && library->Active() && library->ReadOnly);
        seen << result.guid;
        return true;
    };
    // Within a library the records arrive in guid order, and a.dvl's come before sub/b.dvl's,
    // whatever order the rows were given in.
    QStringList byGuid = aGuids;
    std::sort(byGuid.begin(), byGuid.end());
    QStringList bSorted = bGuids;
    std::sort(bSorted.begin(), bSorted.end());

    RecordedProgress all;
    // Rows 7 and -1 lie outside the five results and are dropped, so the reversed list still
    // yields all five records once.
    const TResultBatchOutcome outcome = RunResultBatch(*engine, {4, 3, 2, 1, 0, 7, -1}, batch, all);
    EXPECT_EQ(outcome.total, 5) << "rows outside the results are left out";
    EXPECT_EQ(seen, byGuid + bSorted);
    EXPECT_EQ(opened, (QStringList{folder.Path(QStringLiteral("a.dvl")), folder.Path(QStringLiteral("sub/b.dvl"))}));
    EXPECT_EQ(outcome.failed(), 0);

    seen.clear();
    RecordedProgress cancelling;
    // The first two questions answer false and the third true, so two records are handled before
    // the batch stops and both are counted as done.
    cancelling.cancelAt = 2;
    const TResultBatchOutcome stopped = RunResultBatch(*engine, {0, 1, 2, 3, 4}, batch, cancelling);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(seen, byGuid.mid(0, 2));
    EXPECT_EQ(stopped.done.size(), 2u);

    // An item that raises an error ends the batch.
    seen.clear();
    // The exception ends the batch after the first record, and its what() text becomes the
    // outcome's error.
    batch.step = [&](TDVL*, const TDVASearchResult& result) -> bool {
        seen << result.guid;
        throw std::runtime_error("disk gone");
    };
    RecordedProgress failing;
    const TResultBatchOutcome broken = RunResultBatch(*engine, {0, 1, 2}, batch, failing);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(broken.error, QStringLiteral("disk gone"));
}

TEST_F(SearchResultBatchTest, DeletingRemovesTheRecordsAndOnlyTheirRowsAnnouncingEachLibraryBeforeItChanges)
{
    const QString a = folder.Path(QStringLiteral("a.dvl"));
    const QString b = folder.Path(QStringLiteral("sub/b.dvl"));
    // The library's identity changes with its first change: an
    // announcement that sees the old one came before it.
    const QUuid aBefore = ReadLibraryGuid(a), bBefore = ReadLibraryGuid(b);
    QStringList announced;
    QList<QUuid> identitiesWhenAnnounced;
    const auto announce = [&](const QString& library) {
        announced << library;
        identitiesWhenAnnounced << ReadLibraryGuid(library);
    };
    RecordedProgress progress;
    // Deletion goes in library order, with a.dvl's two records first, so the third deletion hits
    // one of b.dvl's records and the fourth is cancelled. Which b record survives depends on guid
    // order, so only counts are checked for b.dvl.
    progress.cancelAt = 3; // three records go, then the user stops
    const TResultDeletion deletion =
        DeleteSearchResults(*engine, rows({aGuids[0], bGuids[1], aGuids[2], bGuids[0]}), lgSimplified, progress, announce);
    EXPECT_TRUE(deletion.cancelled);
    EXPECT_EQ(deletion.deleted, 3);
    EXPECT_EQ(deletion.failed, 1) << "the row a cancel left alone stays";
    // One announcement per library, in the order the libraries are reached.
    EXPECT_EQ(announced, (QStringList{a, b}));
    EXPECT_EQ(identitiesWhenAnnounced, (QList<QUuid>{aBefore, bBefore}));
    EXPECT_NE(ReadLibraryGuid(a), aBefore);
    EXPECT_NE(ReadLibraryGuid(b), bBefore);
    EXPECT_EQ(StoredGuids(a), QStringList{aGuids[1]});
    EXPECT_EQ(StoredGuids(b).size(), 1);
    // Only the deleted rows leave the results: aGuids[1] and the surviving b.dvl record remain.
    EXPECT_EQ(resultGuids().size(), 2);
    EXPECT_TRUE(resultGuids().contains(aGuids[1]));
}

TEST_F(SearchResultBatchTest, CopyingTakesTheStoredRecordsAndNeverCopiesTheTargetOntoItself)
{
    const QString b = folder.Path(QStringLiteral("sub/b.dvl"));
    RecordedProgress progress;
    // All five rows are copied into sub/b.dvl. The three from a.dvl are added, and b.dvl's own two
    // are counted as failed rather than copied again.
    const TResultCopy copy = CopySearchResults(*engine, {0, 1, 2, 3, 4}, b, lgSimplified, progress);
    EXPECT_TRUE(copy.targetOpened);
    EXPECT_EQ(copy.copied, 3);
    EXPECT_EQ(copy.failed, 2) << "the target's own records count as failed";
    QStringList expected = bGuids + aGuids;
    QStringList stored = StoredGuids(b);
    // The stored order is not asserted, so both lists are sorted before comparing.
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(StoredGuids(folder.Path(QStringLiteral("a.dvl"))), aGuids) << "the sources stay";

    // A target that does not open: nothing is tried.
    folder.File(QStringLiteral("broken.dvl"));
    RecordedProgress none;
    const TResultCopy refused = CopySearchResults(*engine, {0}, folder.Path(QStringLiteral("broken.dvl")), lgSimplified, none);
    EXPECT_FALSE(refused.targetOpened);
    // With the target refused, no progress caption was ever set, so the batch never started.
    EXPECT_TRUE(none.captions.isEmpty());
}

TEST_F(SearchResultBatchTest, CombiningMergesEveryReadableRecordAsOneUndoStep)
{
    // One record of b.dvl vanishes behind the results' back.
    {
        TDVL library;
        library.FileName = folder.Path(QStringLiteral("sub/b.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        ASSERT_TRUE(library.DeleteRecordByGuid(bGuids[1], true));
    }
    TMoveManage record;
    record.NewRecord();
    ASSERT_TRUE(record.move(7, 7, 4, 7)); // 炮二平五, one of a.dvl's lines already
    const int before = record.NodeCount();
    int notices = 0;
    record.OnChange = [&](TMoveManage&, bool) { ++notices; };
    RecordedProgress progress;
    TCombineOptions options;
    options.annotate = true;
    // Five rows minus the vanished one give four combined records. The missing one is reported in
    // unreadable with its guid.
    const TCombineOutcome outcome = CombineSearchResults(record, *engine, {0, 1, 2, 3, 4}, options, progress);
    EXPECT_EQ(outcome.combined, 4);
    EXPECT_EQ(outcome.unreadable.size(), 1);
    EXPECT_TRUE(outcome.unreadable.front().contains(bGuids[1]));
    // The four readable records open with 炮二平五 (twice, and already in the record), (1,7,4,7),
    // (7,9,6,7) and (1,9,2,7). That makes three new first moves.
    EXPECT_EQ(record.NodeCount(), before + 3) << "three new first moves, the existing one merged";
    // The whole combination raises a single change notice, not one per merged record.
    EXPECT_EQ(notices, 1);
    // A library entry's note names no file: "合并来源：" and seven lines.
    const QString note = record.rootmovenode().child[1]->comment;
    EXPECT_TRUE(note.contains(QStringLiteral("合并来源："))) << note.toStdString();
    EXPECT_EQ(note.count(QStringLiteral("\r\n")), 8) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("文件：")));

    record.Undo();
    EXPECT_EQ(record.NodeCount(), before) << "one undo takes the whole combination back";
}
