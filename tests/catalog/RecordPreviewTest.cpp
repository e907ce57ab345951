// The record preview: which record it shows, when it reads again, its
// header rows and the state of its controls.

#include "LibraryFolderFixture.h"

#include "catalog/RecordPreview.h"

#include "app/InstallCoreServices.h"

#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Sample is the record file handed to MakeSampleLibrary; its path is built from the test data
// directory fixed at build time.
const QString Sample = QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr");

// Each test gets a new three-record library and a new preview. The fixture counts the preview's
// changed signal, so a test can check both what the preview shows and whether a request announced
// a new record.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installCoreServices();
        // The library sits in a subfolder so that the location row can be checked against the
        // "sub" folder and not against the test folder itself.
        library = folder.Path(QStringLiteral("sub/masters.dvl"));
        // guids holds the three record GUIDs in index order. The titles "Game 0" to "Game 2"
        // follow that order, so guids[i] and index i name the same record until the file is
        // changed.
        guids = MakeSampleLibrary(library, Sample, 3);
        // The lambda captures this, so it must not outlive the fixture; tests compare changes
        // before and after a call to prove that a repeated request emitted nothing.
        QObject::connect(&preview, &TRecordPreview::changed, [this] { ++changes; });
    }

    // Title reads the name from the header of the record the preview holds at the moment of the
    // call.
    QString Title() const { return preview.Record().header.name; }

    LibraryFolder folder;
    QString library;
    QStringList guids;
    TRecordPreview preview{lgSimplified};
    int changes = 0;
};

} // namespace

TEST_F(PreviewTest, ShowsARecordByIndexOrByGuid)
{
    preview.ShowRecord(library, 1);
    ASSERT_TRUE(preview.HasRecord());
    EXPECT_EQ(Title(), QStringLiteral("Game 1"));
    EXPECT_EQ(changes, 1);
    // The slider's maximum equals the record's count, and it is above 100 for the sample record.
    EXPECT_GT(preview.SliderMaximum(), 100);
    EXPECT_EQ(preview.SliderMaximum(), preview.Record().count());
    const TPropertyListModel& rows = preview.Properties();
    ASSERT_FALSE(rows.Rows().empty());
    // The order of the rows is checked as well as their values: the move row comes first and the
    // location row last.
    EXPECT_EQ(rows.Rows().front().caption, QStringLiteral("回合"));
    EXPECT_EQ(rows.ValueOf(QStringLiteral("标题")), QStringLiteral("Game 1"));
    // The file row holds only the file name of the library, while the location row holds its
    // folder.
    EXPECT_EQ(rows.ValueOf(QStringLiteral("棋库文件")), QStringLiteral("masters.dvl"));
    EXPECT_EQ(rows.ValueOf(QStringLiteral("所处位置")), folder.Path(QStringLiteral("sub")));
    EXPECT_EQ(rows.Rows().back().caption, QStringLiteral("所处位置"));

    // With index -1 the GUID alone picks the record, and Index then reports where that record was
    // found, here 2.
    preview.ShowRecord(library, -1, guids[2]);
    EXPECT_EQ(Title(), QStringLiteral("Game 2"));
    EXPECT_EQ(preview.Index(), 2);

    // Moving along the record updates the move row.
    preview.Last();
    EXPECT_FALSE(preview.CanGoForward());
    EXPECT_TRUE(preview.CanGoBack());
    const QString end = rows.Rows().front().value;
    // At the last move the move row reads as two equal numbers around a slash; after First the
    // number before the slash is 0.
    EXPECT_EQ(end.section(u'/', 0, 0), end.section(u'/', 1, 1));
    preview.First();
    EXPECT_TRUE(rows.Rows().front().value.startsWith(QStringLiteral("0/")));
    preview.GoTo(10);
    EXPECT_EQ(preview.SliderPosition(), 10);
}

TEST_F(PreviewTest, TheSameRecordAgainIsNotReadAgain)
{
    // Position 7 is the marker: if a later request read the record again, the slider position
    // would no longer be 7.
    preview.ShowRecord(library, 1, guids[1]);
    preview.GoTo(7);
    const int before = changes;
    // The same library in other letter case, the same record: nothing happens.
    preview.ShowRecord(library.toUpper(), 1, guids[1]);
    preview.ShowRecord(library, 1, guids[1].toLower());
    EXPECT_EQ(preview.SliderPosition(), 7);
    EXPECT_EQ(changes, before);
    // By index alone the same: the index decides.
    preview.ShowRecord(library, 2);
    preview.GoTo(5);
    preview.ShowRecord(library.toUpper(), 2);
    EXPECT_EQ(preview.SliderPosition(), 5);
    preview.ShowRecord(library, 0);
    EXPECT_EQ(Title(), QStringLiteral("Game 0"));
    // While updates are off nothing is shown.
    preview.SetUpdateEnabled(false);
    // While updates are off this request leaves the earlier record in place; the test does not
    // check what is shown after updates are turned back on.
    preview.ShowRecord(library, 1);
    EXPECT_EQ(Title(), QStringLiteral("Game 0"));
    preview.SetUpdateEnabled(true);
}

TEST_F(PreviewTest, ARenumberedListNeverShowsTheRecordThatMovedAway)
{
    // The list shows record 1 (Game 1); then records move so that index 1
    // holds Game 0, and the list asks for its row 1 again.
    preview.ShowRecord(library, 1, guids[1]);
    EXPECT_EQ(Title(), QStringLiteral("Game 1"));
    {
        // Each TDVL lives in its own scope, so the object is gone before the preview reads the
        // library again.
        TDVL file;
        file.FileName = library;
        ASSERT_EQ(file.Open(false), lsOK);
        // MoveRecords({1}, -1) moves record 1 one place up, so index 0 then holds Game 1 and index
        // 1 holds Game 0, as the next assertions confirm.
        ASSERT_TRUE(file.MoveRecords({1}, -1));
    }
    preview.ShowRecord(library, 1, guids[0]);
    EXPECT_EQ(Title(), QStringLiteral("Game 0"));
    EXPECT_EQ(preview.Record().header.guid, guids[0]);
    preview.ShowRecord(library, 0, guids[1]);
    EXPECT_EQ(Title(), QStringLiteral("Game 1"));
    // A deletion shifts the indexes the same way.
    {
        TDVL file;
        file.FileName = library;
        ASSERT_EQ(file.Open(false), lsOK);
        ASSERT_TRUE(file.DeleteRecordByGuid(guids[1], true));
    }
    // After Game 1 is deleted, Game 0 sits at index 0, where the preview last showed Game 1; the
    // GUID guids[0] forces a new read.
    preview.ShowRecord(library, 0, guids[0]);
    EXPECT_EQ(Title(), QStringLiteral("Game 0"));
}

// Each case first loads a good record so that the emptying can be seen. It then checks that the
// preview clears all of it: no rows, slider maximum 0, no moves, and a branch list holding only
// the start entry.
TEST_F(PreviewTest, WhatCannotBeShownEmptiesThePreview)
{
    const struct {
        const char* what;
        QString path;
        int index;
        QString guid;
    } cases[] = {
        {"no path", QString(), 1, QString()},
        {"no index, no GUID", library, -1, QString()},
        {"a GUID the library does not hold", library, 1, QStringLiteral("{00000000-0000-0000-0000-000000000001}")},
        {"an index past the end", library, 3, QString()},
        {"no library", folder.Path(QStringLiteral("missing.dvl")), 0, QString()},
    };
    for (const auto& c : cases) {
        preview.ShowRecord(library, 2, guids[2]);
        ASSERT_TRUE(preview.HasRecord());
        preview.ShowRecord(c.path, c.index, c.guid);
        EXPECT_FALSE(preview.HasRecord()) << c.what;
        EXPECT_TRUE(preview.Properties().Rows().empty()) << c.what;
        EXPECT_EQ(preview.SliderMaximum(), 0) << c.what;
        EXPECT_TRUE(preview.Record().rootmovenode().child.empty()) << c.what;
        int current = -1;
        EXPECT_EQ(preview.BranchEntries(current), QStringList{QStringLiteral("==开始==")}) << c.what;
    }
}

TEST_F(PreviewTest, TypesResultsAndTheVariationList)
{
    // A record of type 0 with a root comment and a variation at the first move.
    const QString path = folder.Path(QStringLiteral("v.dvl"));
    {
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        // Type 0 and result 9 are checked below against the type row and the result row; result 9
        // is shown as 未知.
        record.header.recordtype = 0;
        record.header.recordresult = 9;
        ASSERT_TRUE(record.movestring(QStringLiteral("炮二平五"), QStringLiteral("当头炮"), true));
        ASSERT_TRUE(record.movestring(QStringLiteral("马８进７"), QString(), true));
        // First returns the record to its start, so the next move becomes a second child of the
        // root, beside 炮二平五.
        record.First();
        ASSERT_TRUE(record.movestring(QStringLiteral("马二进三"), QString(), true));
        record.rootmovenode().comment = QStringLiteral("开局");
        record.header.lastpos = -1;
        TDVL file;
        file.FileName = path;
        ASSERT_EQ(file.Open(true), lsOK);
        ASSERT_TRUE(file.AddRecord(record.header, record.rootmovenode()));
    }
    preview.ShowRecord(path, 0);
    ASSERT_TRUE(preview.HasRecord());
    EXPECT_EQ(preview.Properties().ValueOf(QStringLiteral("棋谱类型")), QStringLiteral("实战全局/开局"));
    EXPECT_EQ(preview.Properties().ValueOf(QStringLiteral("结果")), QStringLiteral("未知"));
    int current = -1;
    preview.First();
    // In these entries "@" appears on nodes that carry a comment and "*" on the two moves that
    // share a parent; a node with neither has blanks in those places.
    EXPECT_EQ(preview.BranchEntries(current), QStringList{QStringLiteral("==开始== @")});
    preview.Next();
    EXPECT_EQ(preview.BranchEntries(current), (QStringList{QStringLiteral("炮二平五 @ *"), QStringLiteral("马二进三   *")}));
    // Next lists the siblings at the current move, and current is set to the index of the sibling
    // on the path taken, here 0.
    EXPECT_EQ(current, 0);
    preview.SelectBranch(1);
    EXPECT_EQ(GetNodeName(preview.Record().currmovenode()), QStringLiteral("马二进三"));
    preview.BranchEntries(current);
    EXPECT_EQ(current, 1);
    // The variation has no moves after it, so going forward is not possible.
    EXPECT_FALSE(preview.CanGoForward());
    preview.SelectBranch(0);
    preview.Next();
    // SelectBranch(0) returns to the main move, and Next reaches the reply, which has no comment
    // and no sibling.
    EXPECT_EQ(preview.BranchEntries(current), QStringList{QStringLiteral("马８进７    ")});
}
