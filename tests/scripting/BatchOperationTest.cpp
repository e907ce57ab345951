// Batch scripts over a library made from a real collection: each kind's
// result held against the same criterion computed in C++ from the stored
// records.

#include "BatchFixture.h"

#include <QSet>

#include <algorithm>

#include <sys/resource.h>
#include <csignal>

namespace dv::test {
namespace {

// Each test gets a fresh copy of the imported collection and the stored indexes of the records
// where Red sacrifices a rook. Scripts' results are held against those indexes.
class BatchOperationTest : public BatchFixture {
protected:
    void SetUp() override
    {
        BatchFixture::SetUp();
        // The collection is imported once; each test works on its own copy.
        static QTemporaryDir cache;
        // The static lambda runs only on the first SetUp. The slow import is paid once, and later
        // tests copy the file cached in the static temporary folder.
        static const QString made = [&] {
            const QString path = MakeLibrary(QStringLiteral("hu.dvl"), "hu-ronghua-1391-iccs.pgn");
            const QString kept = cache.path() + QStringLiteral("/hu.dvl");
            EXPECT_TRUE(QFile::copy(path, kept));
            return kept;
        }();
        library = Folder() + QStringLiteral("hu-copy.dvl");
        // QFile::copy does not overwrite an existing file, so the copy left by the previous test
        // is removed first.
        QFile::remove(library);
        ASSERT_TRUE(QFile::copy(made, library));
        // Owner read and write are set so that the batch operations can write to the copy whatever
        // permissions it carried over.
        QFile::setPermissions(library, QFile::ReadOwner | QFile::WriteOwner);
        before = ReadAll(library);
        for (size_t i = 0; i < before.size(); ++i)
            if (RookSacrifice(*before[i].record) > 0)
                sacrifices << int(i);
        // The criterion must split the collection, or the checks prove little.
        ASSERT_GT(sacrifices.size(), 5);
        ASSERT_LT(sacrifices.size(), qsizetype(before.size()) / 2);
    }

    QString library;
    std::vector<TStoredRecord> before;
    QList<int> sacrifices; // stored indexes
};

TEST_F(BatchOperationTest, JudgementSelectsCopiesAndDeletesWhatTheCriterionMatches)
{
    TScriptSet set;
    TScriptState& script = LoadBatch(set, "Batch/Judgement");
    EXPECT_EQ(set.Name(0), QStringLiteral("红方弃车的对局"));
    TRecordingProgress progress;
    TBatchRun run = MakeRun(script, progress);

    QList<int> all;
    for (int i = 0; i < int(before.size()); ++i)
        all << i;
    // Selecting over all rows must visit every record and return exactly the matching indexes in
    // stored order.
    const TBatchResult selected = BatchSelect(run, library, all);
    EXPECT_EQ(selected.end, TBatchEnd::Done);
    EXPECT_EQ(selected.rows, sacrifices);
    EXPECT_EQ(selected.visited, int(before.size()));
    EXPECT_EQ(progress.infos.front(), QStringLiteral("正在为脚本选择棋谱准备数据..."));
    // 1391 is the size of the imported collection.
    EXPECT_TRUE(progress.infos.back().startsWith(QStringLiteral("脚本选择棋谱进行中 - [ 总计:1391 / 进度:")));

    const QString target = Folder() + QStringLiteral("target.dvl");
    {
        TDVL created;
        created.FileName = target;
        // The enclosing block closes the new empty target before BatchCopy opens it.
        ASSERT_EQ(created.Open(true), lsOK);
    }
    // The copied guids must be the matching ones in stored order.
    const TBatchResult copied = BatchCopy(run, {TBatchSource{library, {}, true}}, target, TBatchOperation::Copy);
    EXPECT_EQ(copied.end, TBatchEnd::Done);
    EXPECT_EQ(copied.changed, sacrifices.size());
    QStringList expected;
    for (const int i : sacrifices)
        expected << before[size_t(i)].guid;
    QStringList got;
    for (const TStoredRecord& r : ReadAll(target))
        got << r.guid;
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ReadAll(library).size(), before.size()); // the source is only read

    const TBatchResult deleted = BatchDelete(run, {TBatchSource{library, {}, true}});
    EXPECT_EQ(deleted.end, TBatchEnd::Done);
    // Deletion leaves the non-matching records in their original order.
    EXPECT_EQ(deleted.changed, sacrifices.size());
    QStringList left;
    for (const TStoredRecord& r : ReadAll(library))
        left << r.guid;
    QStringList kept;
    for (int i = 0; i < int(before.size()); ++i)
        if (!sacrifices.contains(i))
            kept << before[size_t(i)].guid;
    EXPECT_EQ(left, kept);
}

// Filter rewrites each matching record under a new guid in the same position and leaves unmatched
// records with their stored guid. The rewrite must keep the line length and the sacrifice ply.
TEST_F(BatchOperationTest, FilterRewritesMatchesUnderNewGuidsAndLeavesTheRestAsStored)
{
    TScriptSet set;
    TScriptState& script = LoadBatch(set, "Batch/Filter");
    TRecordingProgress progress;
    TBatchRun run = MakeRun(script, progress);
    const TBatchResult result = BatchFilter(run, {TBatchSource{library, {}, true}});
    EXPECT_EQ(result.end, TBatchEnd::Done);
    EXPECT_EQ(result.changed, sacrifices.size());

    const std::vector<TStoredRecord> after = ReadAll(library);
    ASSERT_EQ(after.size(), before.size());
    QSet<QString> oldGuids;
    for (const TStoredRecord& r : before)
        oldGuids << r.guid;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const bool marked = sacrifices.contains(int(i));
        // A replacement takes its old version's place in the library.
        EXPECT_EQ(after[i].guid == before[i].guid, !marked);
        EXPECT_EQ(oldGuids.contains(after[i].guid), !marked);
        const int ply = RookSacrifice(*after[i].record);
        EXPECT_EQ(ply, RookSacrifice(*before[i].record));
        EXPECT_EQ(Line(*after[i].record).size(), Line(*before[i].record).size());
        if (marked) {
            // The ply counts from 1, so the sacrificing move is at index ply-1 of the line.
            EXPECT_EQ(Line(*after[i].record)[size_t(ply - 1)]->comment, QStringLiteral("红方弃车"));
        }
    }
}

TEST_F(BatchOperationTest, CompareSortsStablyByTheScriptsKey)
{
    TScriptSet set;
    TScriptState& script = LoadBatch(set, "Batch/Compare");
    TRecordingProgress progress;
    TBatchRun run = MakeRun(script, progress);
    QList<int> rows;
    for (int i = 0; i < int(before.size()); ++i)
        rows << i;
    const TBatchResult result = BatchSort(run, library, rows);
    EXPECT_EQ(result.end, TBatchEnd::Done);

    std::vector<int> expected(rows.begin(), rows.end());
    // The expected order is a stable sort of stored order by record count, so ties keep their
    // stored order.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        return before[size_t(a)].record->count() < before[size_t(b)].record->count();
    });
    EXPECT_EQ(std::vector<int>(result.rows.begin(), result.rows.end()), expected);
    // Every record's handle is gone with the sort.
    EXPECT_EQ(script.Handles().LiveCount(), 0);
}

TEST_F(BatchOperationTest, ContradictoryCompareStillGivesEveryRowOnce)
{
    // The comparator answers -1 or 1 at random, returns a non-number, or raises an error. The sort
    // must still return each row exactly once, which is checked by sorting the result back.
    const QString file = WriteFile(QStringLiteral("Compare/Random.dvs"),
                                   "function MenuExecute(a, b) local r = dva.Random()\n"
                                   " if r < 0.3 then return -1 elseif r < 0.6 then return 1\n"
                                   " elseif r < 0.8 then return 'x' else error('no') end end\n");
    TScriptSet set;
    set.Load(*host, Folder() + QStringLiteral("Compare"));
    ASSERT_EQ(set.Count(), 1);
    TRecordingProgress progress;
    TBatchRun run = MakeRun(set.State(0), progress);
    QList<int> rows;
    for (int i = 0; i < int(before.size()); ++i)
        rows << i;
    TBatchResult result = BatchSort(run, library, rows);
    std::sort(result.rows.begin(), result.rows.end());
    EXPECT_EQ(result.rows, rows);
}

TEST_F(BatchOperationTest, CancelStopsAfterTheCurrentRecordAndKeepsWhatWasDone)
{
    TScriptSet set;
    TScriptState& script = LoadBatch(set, "Batch/Judgement");
    TRecordingProgress progress;
    // Cancelled is false for asks 0 to stopAt-1 and true on ask stopAt. If sacrifices[2] is 40,
    // records 0 to 40 are handled, and the three matches among them are deleted.
    const int stopAt = sacrifices[2] + 1; // three matches visited
    progress.cancelAt = stopAt;
    TBatchRun run = MakeRun(script, progress);
    const TBatchResult result = BatchDelete(run, {TBatchSource{library, {}, true}});
    EXPECT_EQ(result.end, TBatchEnd::Cancelled);
    EXPECT_EQ(result.visited, stopAt);
    EXPECT_EQ(result.changed, 3);
    EXPECT_EQ(ReadAll(library).size(), before.size() - 3);
}

TEST_F(BatchOperationTest, FailedRewriteLeavesTheLibraryWholeAndCountsTheChangedRecords)
{
    // Each match gets a large comment; the process may not grow files much
    // beyond the library's size, so the library refuses a write part-way.
    const QString file = WriteFile(QStringLiteral("Filter/Big.dvs"),
                                   "big = 'x' for i = 1, 16 do big = big .. big end\n" // 64 KiB
                                   "function MenuExecute(mm)\n"
                                   " local root = dva.GetMoveManageData(mm, 'rootmovenode')\n"
                                   " dva.SetMoveNodeData(root, 'comment', big) return true end\n");
    TScriptSet set;
    set.Load(*host, Folder() + QStringLiteral("Filter"));
    ASSERT_EQ(set.Count(), 1);
    TRecordingProgress progress;
    TBatchRun run = MakeRun(set.State(0), progress);

    const qint64 size = QFileInfo(library).size();
    // SIGXFSZ is ignored so that going past the file size limit fails the write instead of killing
    // the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    // The limit allows the current size, plus five times twice the comment's length, plus 4096
    // bytes. It is restored right after the run so the reads below are not limited.
    limited.rlim_cur = rlim_t(size + 5 * 65536 * 2 + 4096);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const TBatchResult result = BatchFilter(run, {TBatchSource{library, {}, true}});
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(result.end, TBatchEnd::WriteFailed);
    EXPECT_EQ(result.error, library);
    EXPECT_GT(result.changed, 0);
    EXPECT_LT(result.changed, 20);
    const std::vector<TStoredRecord> after = ReadAll(library);
    ASSERT_EQ(after.size(), before.size());
    int rewritten = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        // Only a rewritten record carries the 65536-character comment, since 'x' is doubled 16
        // times.
        const bool changed = after[i].record->rootmovenode().comment.size() == 65536;
        rewritten += changed ? 1 : 0;
        // The first `changed` records, and no other, are the new versions.
        EXPECT_EQ(changed, int(i) < result.changed) << i;
        EXPECT_EQ(after[i].guid == before[i].guid, !changed) << i;
    }
    EXPECT_EQ(rewritten, result.changed);
}

} // namespace
} // namespace dv::test
