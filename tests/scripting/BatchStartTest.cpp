// ScriptStart decides whether a batch operation runs; its failure is not
// its absence.

#include "BatchFixture.h"

namespace dv::test {
namespace {

class BatchStartTest : public BatchFixture {};

// Each row defines ScriptStart or leaves it out, then StartBatchScript's outcome and error text
// are checked. Returning 0 still goes ahead, because only nil and false are false in Lua, while
// returning false or nothing declines.
TEST_F(BatchStartTest, AbsentGoesAheadFalseOrNilDeclinesAnErrorStops)
{
    // With an empty error column the contains check passes for any text, so the emptiness check
    // after it is what requires the text to be empty.
    const struct {
        const char* script;
        TBatchEnd end;
        const char* error;
    } cases[] = {
        {"x = 1", TBatchEnd::Done, ""},
        {"function ScriptStart() return 0 end", TBatchEnd::Done, ""},
        {"function ScriptStart() return false end", TBatchEnd::Declined, ""},
        {"function ScriptStart() end", TBatchEnd::Declined, ""},
        {"function ScriptStart()\n local t = nil\n return t.library end", TBatchEnd::StartFailed,
         "(4) attempt to index local 't'"},
        {"function ScriptStart() return nil .. 'x' end", TBatchEnd::StartFailed, "(2) attempt to concatenate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Run(QString::fromUtf8(c.script));
        QString error;
        EXPECT_EQ(StartBatchScript(*state, error), c.end);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        // The error text is filled exactly when the start failed; Done and Declined leave it
        // empty.
        EXPECT_EQ(error.isEmpty(), c.end != TBatchEnd::StartFailed);
        // Clearing ScriptStart keeps one row's function from leaking into a later row that defines
        // none.
        Run(QStringLiteral("ScriptStart = nil"));
    }
}

TEST_F(BatchStartTest, AnOperationOnALibraryThatCannotOpenDoesNothing)
{
    TRecordingProgress progress;
    TBatchRun run = MakeRun(*state, progress);
    // The hook returns true for every record, so the counts below depend only on which libraries
    // open.
    Run(QStringLiteral("function MenuExecute(mm) return true end"));
    const QString missing = Folder() + QStringLiteral("missing.dvl");
    const QString library = MakeLibrary(QStringLiteral("wxf.dvl"), "wxf15-iccs.pgn");
    EXPECT_EQ(BatchDelete(run, {TBatchSource{missing, {}, true}}).end, TBatchEnd::OpenFailed);
    EXPECT_EQ(BatchCopy(run, {TBatchSource{library, {}, true}}, missing, TBatchOperation::Copy).end,
              TBatchEnd::OpenFailed);
    // The copy whose target could not open left the source with all 15 of its records.
    EXPECT_EQ(ReadAll(library).size(), 15u);

    // A folder operation warns and leaves the library out.
    QStringList warned;
    // From here a library that fails to open is passed to this callback, which collects its path.
    run.openFailed = [&](const QString& path) { warned << path; };
    WriteFile(QStringLiteral("broken.dvl"), "not a library");
    const TBatchResult result = BatchSelect(run, library, {0, 1, 2});
    EXPECT_EQ(result.rows, (QList<int>{0, 1, 2}));
    // Only wxf.dvl and broken.dvl exist in the folder; missing.dvl was never written.
    const std::vector<TBatchSource> sources = LibrariesBelow(Folder());
    ASSERT_EQ(sources.size(), 2u);
    const TBatchResult folder = BatchDelete(run, sources);
    EXPECT_EQ(folder.end, TBatchEnd::Done);
    EXPECT_EQ(warned, QStringList{Folder() + QStringLiteral("broken.dvl")});
    // Both counts come from wxf.dvl alone, because broken.dvl was warned about and left out.
    EXPECT_EQ(folder.total, 15);
    EXPECT_EQ(folder.changed, 15);
}

TEST_F(BatchStartTest, FolderCopyLeavesTheTargetInsideTheFolderOut)
{
    const QString a = MakeLibrary(QStringLiteral("a/one.dvl"), "wxf15-iccs.pgn");
    const QString target = MakeLibrary(QStringLiteral("a/b/target.dvl"), "wxf15-chinese.pgn");
    Run(QStringLiteral("function MenuExecute(mm) return true end"));
    TRecordingProgress progress;
    TBatchRun run = MakeRun(*state, progress);
    // Passing the target lists only one.dvl, even though target.dvl lies below the same folder.
    const std::vector<TBatchSource> sources = LibrariesBelow(Folder() + QStringLiteral("a"), target);
    ASSERT_EQ(sources.size(), 1u);
    const TBatchResult result = BatchCopy(run, sources, target, TBatchOperation::FolderCopy);
    EXPECT_EQ(result.end, TBatchEnd::Done);
    EXPECT_EQ(result.total, 15);
    // The 30 records are the target's own plus the 15 copied from one.dvl.
    EXPECT_EQ(ReadAll(target).size(), 30u);
    EXPECT_TRUE(progress.captions.back().startsWith(QStringLiteral("脚本合并复制棋谱 - s - 100%")));
}

} // namespace
} // namespace dv::test
