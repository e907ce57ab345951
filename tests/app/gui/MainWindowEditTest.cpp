// The edit commands through their menu items.

#include "MainWindowFixture.h"

using namespace dv;
using namespace dv::test;

namespace {

using EditTest = MainWindowFixture;

} // namespace

TEST_F(EditTest, UndoAndRedoThroughTheMenu)
{
    Start();
    form->UpdateCommands();
    EXPECT_FALSE(form->Actions().editUndo->isEnabled());
    MoveByMouse(7, 7, 4, 7);
    MoveByMouse(7, 0, 6, 2);
    ASSERT_EQ(Record().count(), 2);

    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().count(), 1);
    EXPECT_EQ(Rows(MoveList()).size(), 2);
    EXPECT_EQ(Board().Position(), Record().board());
    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().count(), 0);
    form->UpdateCommands();
    EXPECT_FALSE(form->Actions().editUndo->isEnabled());

    Trigger(form->Actions().editRedo);
    Trigger(form->Actions().editRedo);
    EXPECT_EQ(Record().count(), 2);
    EXPECT_EQ(Rows(MoveList()).size(), 3);
    form->UpdateCommands();
    EXPECT_FALSE(form->Actions().editRedo->isEnabled());
}

TEST_F(EditTest, DeleteAndTheVariationCommands)
{
    Start();
    MoveByMouse(7, 7, 4, 7); // 炮二平五
    Trigger(form->Actions().navFirst);
    MoveByMouse(1, 7, 4, 7); // 炮八平五, the second variation, current
    Trigger(form->Actions().branchMoveUp);
    EXPECT_EQ(Rows(VariationList()), (QStringList{QStringLiteral("A. 炮八平五"), QStringLiteral("B. 炮二平五")}));
    EXPECT_EQ(Record().BranchIndex(), 0);
    form->UpdateCommands();
    EXPECT_FALSE(form->Actions().branchMoveUp->isEnabled());

    Trigger(form->Actions().branchDelete);
    EXPECT_EQ(Rows(VariationList()), QStringList{QStringLiteral("A. 炮二平五")});
    EXPECT_EQ(Record().no(), 1);

    Trigger(form->Actions().editDelete);
    EXPECT_EQ(Record().count(), 0);
    EXPECT_TRUE(VariationList().count() == 0);
    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().count(), 1);
}

TEST_F(EditTest, MirrorAndSwapColoursRedrawTheBoard)
{
    Start();
    MoveByMouse(7, 7, 4, 7);
    Trigger(form->Actions().editMirror);
    EXPECT_TRUE(MoveList().item(1)->text().contains(QStringLiteral("炮八平五")));
    EXPECT_EQ(Board().Position(), Record().board());
    Trigger(form->Actions().editSwapColors);
    EXPECT_EQ(Record().header.color, pcBlack);
    EXPECT_EQ(Board().Position(), Record().board());
    EXPECT_EQ(Board().CurrColor(), Record().currcolor());
}
