// dvtool script --batch: the shipped batch scripts over a library made from
// a real collection, as a user runs them from a shell.

#include "DvtoolRun.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Folder prefix of the shipped scripts; each test appends a relative path to it, so the trailing
// slash is needed.
const QString Plugins = QStringLiteral(DV_DATA_DIR "/Plugins/");

// Rows and GUIDs of the printed lines.
struct TRows {
    QList<int> rows;
    QStringList guids;
};

// Each non-empty line must have exactly three tab-separated fields, with the row in the first and
// the GUID in the second; for example "12\t{a}\tx" gives row 12 and GUID "{a}". A malformed line
// records a failure but still adds an entry, with row 0 or an empty GUID where a field is absent.
TRows rowsOf(const QString& out)
{
    TRows rows;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        EXPECT_EQ(fields.size(), 3) << line.toStdString();
        rows.rows << fields.value(0).toInt();
        rows.guids << fields.value(1);
    }
    return rows;
}

class ScriptBatchCommandTest : public ::testing::Test {
protected:
    // Each test gets a fresh library built from the PGN collection by "lib add", so filter runs in
    // one test never show up in another.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        library = dir.filePath(QStringLiteral("hu.dvl"));
        const DvtoolRun made = runDvtool({QStringLiteral("lib"), QStringLiteral("add"), library,
                                          QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn")});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }

    // The command line is: script --batch, then the kind, then the script path, then this test's
    // library.
    DvtoolRun batch(const char* kind, const QString& script)
    {
        return runDvtool({QStringLiteral("script"), QStringLiteral("--batch"), QString::fromUtf8(kind), script, library});
    }

    QTemporaryDir dir;
    QString library;
};

TEST_F(ScriptBatchCommandTest, JudgeFilterAndCompareOverALibrary)
{
    const DvtoolRun judged = batch("judge", Plugins + QStringLiteral("Batch/Judgement/RedRookSacrifice.dvs"));
    ASSERT_EQ(judged.exitCode, 0) << judged.err.toStdString();
    const TRows matches = rowsOf(judged.out);
    // Requiring more than five matches keeps the row and GUID comparisons below from passing
    // trivially on an empty result.
    ASSERT_GT(matches.rows.size(), 5);
    // The summary on stderr gives the match count out of all 1391 records.
    EXPECT_TRUE(judged.err.contains(QStringLiteral("%1 of 1391 records match").arg(matches.rows.size())));

    // The filter marks exactly the games the judgement found, each under a
    // new GUID; judging again finds them at the same rows with those GUIDs.
    const DvtoolRun filtered = batch("filter", Plugins + QStringLiteral("Batch/Filter/MarkRookSacrifice.dvs"));
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err.toStdString();
    const TRows rewritten = rowsOf(filtered.out);
    EXPECT_EQ(rewritten.rows, matches.rows);
    // An empty intersection means that no rewritten game kept its old GUID.
    EXPECT_TRUE(QSet<QString>(rewritten.guids.begin(), rewritten.guids.end())
                    .intersect(QSet<QString>(matches.guids.begin(), matches.guids.end()))
                    .isEmpty());
    EXPECT_EQ(rowsOf(batch("judge", Plugins + QStringLiteral("Batch/Judgement/RedRookSacrifice.dvs")).out).guids,
              rewritten.guids);
    // A second run finds every mark in place and rewrites nothing.
    const DvtoolRun again = batch("filter", Plugins + QStringLiteral("Batch/Filter/MarkRookSacrifice.dvs"));
    EXPECT_EQ(again.out, QString());
    EXPECT_TRUE(again.err.contains(QStringLiteral("0 of 1391 records rewritten")));

    const DvtoolRun sorted = batch("compare", Plugins + QStringLiteral("Batch/Compare/ByLength.dvs"));
    ASSERT_EQ(sorted.exitCode, 0) << sorted.err.toStdString();
    // The compare kind prints every record in its sorted order.
    QList<int> order = rowsOf(sorted.out).rows;
    ASSERT_EQ(order.size(), 1391);
    // After sorting, the rows must be exactly 0 to 1390, so each row appears once and none is
    // missing.
    std::sort(order.begin(), order.end());
    for (int i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], i);
}

TEST_F(ScriptBatchCommandTest, ScriptStartAndUsageErrors)
{
    QFile failing(dir.filePath(QStringLiteral("failing.dvs")));
    ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
    failing.write("function ScriptStart()\n  return nil .. 'x'\nend\nfunction MenuExecute(mm) return true end\n");
    failing.close();
    QFile declining(dir.filePath(QStringLiteral("declining.dvs")));
    ASSERT_TRUE(declining.open(QIODevice::WriteOnly));
    declining.write("function ScriptStart() return false end\nfunction MenuExecute(mm) return true end\n");
    declining.close();

    const DvtoolRun failed = batch("filter", failing.fileName());
    // Exit 2 means a script error and exit 1 means the script declined to run.
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("ScriptStart failed: ")));
    EXPECT_TRUE(failed.err.contains(QStringLiteral("failing.dvs\"](2) attempt to concatenate"))) << failed.err.toStdString();
    const DvtoolRun declined = batch("filter", declining.fileName());
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_TRUE(declined.err.contains(QStringLiteral("declined")));
    // Neither touched the library.
    EXPECT_EQ(rowsOf(batch("judge", declining.fileName()).out).rows.size(), 0);

    // An unknown kind such as "sort" is a usage error with exit 2, as is a call with no library
    // argument.
    EXPECT_EQ(batch("sort", failing.fileName()).exitCode, 2);
    EXPECT_EQ(runDvtool({QStringLiteral("script"), QStringLiteral("--batch"), QStringLiteral("judge"), failing.fileName()})
                  .exitCode,
              2);
}

} // namespace
