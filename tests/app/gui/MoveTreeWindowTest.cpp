// The move tree window: its items, choosing one, the beep for a tree out of
// date, expanding and collapsing, and a screenshot.

#include "MainWindowFixture.h"

#include "app/gui/MoveTreeForm.h"

#include <QTreeWidget>

using namespace dv;
using namespace dv::test;

namespace {

// Fixture helpers that reach the form's move tree and its QTreeWidget, and walk or count that
// widget's items.
class MoveTreeWindowTest : public MainWindowFixture {
protected:
    TMoveTreeForm& Tree() { return form->MoveTree(); }
    QTreeWidget& Items() { return Tree().Tree(); }
    // The item of the main line's move `n`.
    QTreeWidgetItem* MainLineItem(int n)
    {
        // Starts at the single top-level item, which is the record's start, and follows each
        // item's first child n times; for n = 3 that is start, child(0), child(0), child(0). It
        // returns null when the main line has fewer than n moves.
        QTreeWidgetItem* item = Items().topLevelItem(0);
        for (int i = 0; i < n && item; ++i)
            item = item->childCount() ? item->child(0) : nullptr;
        return item;
    }
    // Counts the item itself plus all descendants recursively, so a start with no moves gives 1.
    // The tests compare this with Record().NodeCount(), which requires exactly one tree item per
    // record node.
    int CountItems(QTreeWidgetItem* item)
    {
        int count = 1;
        for (int i = 0; i < item->childCount(); ++i)
            count += CountItems(item->child(i));
        return count;
    }
};

} // namespace

// The record is moved to move 3 before the window opens, so the tree's first current item must
// follow the record's position.
TEST_F(MoveTreeWindowTest, ShowsEveryMoveAndGoesWhereTheUserChooses)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("tree.dvr")));
    Record().gohere(3);
    Trigger(form->Actions().viewTree);
    ASSERT_TRUE(Tree().isVisible());
    EXPECT_EQ(Tree().windowTitle(), QStringLiteral("行棋树"));
    ASSERT_EQ(Items().topLevelItemCount(), 1);
    EXPECT_TRUE(Items().topLevelItem(0)->text(0).startsWith(QStringLiteral("    ==开始==")));
    EXPECT_EQ(CountItems(Items().topLevelItem(0)), Record().NodeCount());
    // left(4 + 4) keeps a four-character number column and a four-character move, and drops
    // whatever the item text carries after them.
    EXPECT_EQ(MainLineItem(1)->text(0).left(4 + 4), QStringLiteral("  1.炮二平五"));
    EXPECT_EQ(Items().currentItem(), MainLineItem(3));

    // Choosing an item goes there with one notification.
    int notifications = 0;
    // The lambda captures the local counter by reference, so the connection is removed right after
    // the one selection. Later triggers are then not counted.
    auto connection = QObject::connect(&form->Session(), &TRecordSession::recordChanged, [&] { ++notifications; });
    Items().setCurrentItem(MainLineItem(6));
    QObject::disconnect(connection);
    EXPECT_EQ(Record().no(), 6);
    EXPECT_EQ(Board().Position(), Record().board());
    EXPECT_EQ(notifications, 1);

    // Navigating the record selects its move in the tree.
    Trigger(form->Actions().navPrev);
    EXPECT_EQ(Items().currentItem(), MainLineItem(5));
    EXPECT_EQ(Record().no(), 5);

    // Everything is collapsed first so the Expand action's effect can be seen. Item 8's parent is
    // item 7, deep in the main line, so the action must expand nested items and not only the top
    // level.
    Items().collapseAll();
    Trigger(&Tree().ExpandAction());
    EXPECT_TRUE(MainLineItem(8)->parent()->isExpanded());
    Trigger(&Tree().CollapseAction());
    EXPECT_FALSE(Items().topLevelItem(0)->isExpanded());

    Trigger(form->Actions().viewTree);
    EXPECT_FALSE(Tree().isVisible());
}

// The tree is not rebuilt when moves are deleted, so it keeps items for moves that no longer
// exist.
TEST_F(MoveTreeWindowTest, AnOutOfDateItemBeepsUntilTheTreeIsRefreshed)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("tree.dvr")));
    Trigger(form->Actions().viewTree);
    Record().gohere(4);
    Trigger(form->Actions().editDelete); // moves 4 onwards are gone
    const int no = Record().no();
    ASSERT_EQ(no, 3);

    // Item 6 is still in the stale tree. Choosing it beeps once and leaves the record at move 3.
    Items().setCurrentItem(MainLineItem(6));
    EXPECT_EQ(dialogs->beeps, 1);
    EXPECT_EQ(Record().no(), no);

    Trigger(&Tree().RefreshAction());
    EXPECT_EQ(CountItems(Items().topLevelItem(0)), Record().NodeCount());
    EXPECT_EQ(Items().currentItem(), MainLineItem(3));
    // After Refresh the tree matches the record again, so choosing a real move goes there and adds
    // no beep: the count stays 1.
    Items().setCurrentItem(MainLineItem(1));
    EXPECT_EQ(dialogs->beeps, 1);
    EXPECT_EQ(Record().no(), 1);
}

// Black moves first and the bout starts at 12. Black's first move gets a blank number column and
// full-width digits. Red's reply is numbered 13, so numbering goes up from Black's bout on Red's
// move.
TEST_F(MoveTreeWindowTest, ARecordThatBlackStartsNumbersRedsReplyFromTheNextMove)
{
    Start();
    TXQDataHeader header = Record().header;
    header.color = pcBlack;
    header.bout = 12;
    Record().ChangeHeader(header);
    ASSERT_TRUE(Record().move(7, 0, 6, 2)); // 马8进7
    ASSERT_TRUE(Record().move(7, 7, 4, 7)); // 炮二平五
    Trigger(form->Actions().viewTree);
    EXPECT_EQ(MainLineItem(1)->text(0), QStringLiteral("    马８进７"));
    EXPECT_EQ(MainLineItem(2)->text(0), QStringLiteral(" 13.炮二平五 #"));
}

TEST_F(MoveTreeWindowTest, Screenshot)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("tree.dvr")));
    Record().gohere(5);
    Trigger(form->Actions().viewTree);
    Tree().resize(300, 520);
    // Pending resize and layout events are handled before the grab, so the image reflects the 300
    // by 520 size.
    QCoreApplication::processEvents();
    const QImage image = Tree().grab().toImage();
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/move-tree.png")));
    EXPECT_EQ(image.width(), 300);
}
