// Combining many record files (a chosen set, a whole folder) into the open record.

#include "record/MoveManage.h"
#include "record/RecordCombination.h"

#include "support/QStringPrinter.h"

#include "core/Iccs.h"
#include "formats/XQDVRFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// A temporary folder holds three readable records, one record that starts with Black to move, and
// a damaged file; each test combines them into an empty open record.
class Combination : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        record.NewRecord();
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        // a.dvr and sub/c.dvr share the first move h2e2 and differ in Black's reply, while
        // sub/b.dvr starts with another move.
        save(QStringLiteral("a.dvr"), "h2e2 h9g7");
        save(QStringLiteral("sub/b.dvr"), "b0c2 b9c7");
        save(QStringLiteral("sub/c.dvr"), "h2e2 h7e7");
        // Another start: Black to move first.
        TMoveManage other;
        other.NewRecord();
        // Differs from a new record only in the side to move, which is enough for the combine to
        // refuse it.
        other.header.color = pcBlack;
        writeRecord(QStringLiteral("sub/other.dvr"), other);
        QFile damaged(dir.filePath(QStringLiteral("damaged.dvr")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // Has the record extension but contents that do not read as a record.
        damaged.write("DVR but not really");
    }

    void writeRecord(const QString& name, const TMoveManage& m)
    {
        ASSERT_EQ(TXQDVRFile().SaveToFile(dir.filePath(name), m.header, m.rootmovenode()), xrOK);
    }

    void save(const QString& name, const QString& line)
    {
        TMoveManage m;
        m.NewRecord();
        for (const QString& move : line.split(QLatin1Char(' '))) {
            int fx, fy, tx, ty;
            // Turns e.g. "h2e2" into "H2-E2", the form parseiccs reads; every move must be legal
            // in turn.
            ASSERT_TRUE(parseiccs(move.toUpper().insert(2, QLatin1Char('-')), fx, fy, tx, ty));
            ASSERT_TRUE(m.move(fx, fy, tx, ty));
        }
        writeRecord(name, m);
    }

    // Counts the distinct first moves in the open record's tree.
    int firstMoves() const { return int(record.rootmovenode().child.size()); }

    QTemporaryDir dir;
    TMoveManage record;
};

} // namespace

TEST_F(Combination, FolderIsOneEditWithFailuresListed)
{
    // A link back up the tree must not make the walk go round.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/loop"))));
    const QStringList files = RecordFilesBelow(dir.path());
    EXPECT_EQ(files.size(), 5);

    int notifications = 0;
    // Counts change notifications; the whole run must raise just one.
    record.OnChange = [&](TMoveManage&, bool) { ++notifications; };
    const TCombineOutcome outcome = CombineRecordFiles(record, files, {});
    EXPECT_EQ(outcome.combined, 3);
    EXPECT_EQ(outcome.unreadable, QStringList{dir.filePath(QStringLiteral("damaged.dvr"))});
    EXPECT_EQ(outcome.refused, QStringList{dir.filePath(QStringLiteral("sub/other.dvr"))});
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(firstMoves(), 2);                                    // 炮二平五 shared, 马八进七
    EXPECT_EQ(record.rootmovenode().child[0]->child.size(), 2u); // 马8进7 and 炮8平5
    // After merging, the result field reads 4, and Undo brings back 0.
    EXPECT_EQ(record.header.recordresult, 4);
    EXPECT_TRUE(record.modified());

    record.Undo(); // the whole run is one step
    EXPECT_EQ(firstMoves(), 0);
    EXPECT_EQ(record.header.recordresult, 0);
}

TEST_F(Combination, CancelKeepsWhatWasMergedAndAllFailingStillMarksTheResult)
{
    const QStringList files = RecordFilesBelow(dir.path());
    // The callback receives the file index and returns whether to go on; index 1 returns false, so
    // exactly one file is attempted.
    const TCombineOutcome outcome = CombineRecordFiles(record, files, {}, [](int index, int, int) { return index < 1; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.combined + outcome.failures(), 1);

    record.NewRecord();
    // Even when every file fails, one refused and one missing, the result field is still set to 4.
    const TCombineOutcome failing =
        CombineRecordFiles(record, {dir.filePath(QStringLiteral("sub/other.dvr")), dir.filePath(QStringLiteral("none.dvr"))}, {});
    EXPECT_EQ(failing.failures(), 2);
    EXPECT_EQ(record.header.recordresult, 4);

    // A read-only record takes nothing in.
    record.ReadOnly = true;
    EXPECT_EQ(CombineRecordFiles(record, files, {}).combined, 0);
}
