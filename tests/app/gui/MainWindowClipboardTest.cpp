// The clipboard, transposition, split and combination commands through their
// menu items, with the system clipboard of the offscreen platform.

#include "MainWindowFixture.h"

#include "app/gui/CombineOptionsDialog.h"
#include "record/RecordClipboard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSlider>

using namespace dv;
using namespace dv::test;

namespace {

using ClipboardTest = MainWindowFixture;

} // namespace

TEST_F(ClipboardTest, CopyThenPasteKindsAndTheirEnabling)
{
    Start();
    // With an empty clipboard and an empty record, paste, cut and split start disabled.
    QGuiApplication::clipboard()->clear();
    form->UpdateCommands();
    EXPECT_FALSE(Action("actEditPaste")->isEnabled());
    EXPECT_FALSE(Action("actEditCut")->isEnabled());
    EXPECT_FALSE(Action("mmsEditSplit")->isEnabled());

    MoveByMouse(7, 7, 4, 7); // 炮二平五
    MoveByMouse(7, 0, 6, 2); // 马8进7
    Trigger(form->Actions().navFirst);
    // Copying at the start takes the whole record. The clipboard gets the record format plus text
    // that begins with the current FEN.
    Trigger(Action("actEditCopy"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(HasRecordData(data));
    EXPECT_TRUE(data->text().startsWith(Record().GetCurrentFEN()));

    // Cut at the start: the moves go to the clipboard, one undo brings them back.
    Trigger(Action("actEditCut"));
    // One node is just the root. Pasting back gives root plus two moves, three nodes.
    EXPECT_EQ(Record().NodeCount(), 1);
    Trigger(Action("actEditPaste"));
    EXPECT_EQ(Record().NodeCount(), 3);
    // Combining an identical record finds no new moves, so the count stays three.
    Trigger(Action("mmsEditPasteCombination")); // the same record again: nothing new
    EXPECT_EQ(Record().NodeCount(), 3);
    EXPECT_TRUE(dialogs->messages.empty()) << ShownMessages().toStdString();

    // Paste at a position that does not agree: the box says why.
    Trigger(form->Actions().navLast);
    // At the last position the pasted record's start no longer matches the board or the side to
    // move.
    Trigger(Action("actEditPaste"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().caption, QStringLiteral("粘贴失败"));
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("待粘贴的数据和当前盘面或下一步行棋方不吻合。"));

    // Damaged data from another program.
    auto* junk = new QMimeData;
    junk->setData(RecordMimeType(), QByteArray("not a record"));
    QGuiApplication::clipboard()->setMimeData(junk);
    Trigger(Action("mmsEditPasteOverride"));
    EXPECT_EQ(dialogs->messages.back().caption, QStringLiteral("覆盖粘贴失败"));
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("剪贴板中的数据格式有错误。"));

    // Paste FEN from plain text; read-only turns every paste off.
    QGuiApplication::clipboard()->setText(QStringLiteral("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"));
    Trigger(Action("mmsEditPasteFEN"));
    EXPECT_TRUE(Record().IsFirst());
    EXPECT_EQ(Record().NodeCount(), 2); // 马8进7 went with the black horse
    Record().ReadOnly = true;
    form->UpdateCommands();
    // Every command that would change the record is off; copying only reads it, so it stays on.
    for (const char* name : {"mmsEditPasteFEN", "mmsEditCombination", "mmsEditEOS", "mmsEditCopySameBoardNode"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(Action("actEditCopy")->isEnabled());
    Record().ReadOnly = false;
}

TEST_F(ClipboardTest, AMoveListGivenAsTextIsPastedFromTheMenu)
{
    Start();
    QGuiApplication::clipboard()->setText(QStringLiteral("1. 炮二平五 马８进７\n2. 马二进三 车９平８"));
    Trigger(Action("actEditPaste"));
    EXPECT_TRUE(dialogs->messages.empty()) << ShownMessages().toStdString();
    // Four moves parsed from the text plus the root.
    EXPECT_EQ(Record().NodeCount(), 5);
    EXPECT_EQ(MoveList().count(), 5); // the start and the four moves
    EXPECT_TRUE(Rows(MoveList()).join(u' ').contains(QStringLiteral("车９平８")));
    EXPECT_FALSE(Action("mmsEditPasteCombination")->isEnabled()); // those need a whole record

    // Coordinate moves; the third cannot be played, so the message names step 3 and nothing is
    // pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("h2e2 h9g7 h0h9"));
    Trigger(Action("actEditPaste"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages.back().caption, QStringLiteral("粘贴失败"));
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("剪贴板中的第3步“h0h9”在当前盘面不能走，着法未粘贴。"));
    // One undo removes the earlier four-move paste, back to the root alone. So the failed paste
    // left no undo step of its own.
    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().NodeCount(), 1);
}

TEST_F(ClipboardTest, SymmetricMovesAndSplitFromTheMenu)
{
    Start();
    MoveByMouse(7, 7, 4, 7); // 炮二平五
    Trigger(form->Actions().navFirst);
    MoveByMouse(1, 7, 4, 7); // 炮八平五
    // The two first moves are mirror images, and the command keeps only one of them.
    Trigger(Action("mmsEditEOS"));
    EXPECT_EQ(Record().rootmovenode().child.size(), 1u);
    EXPECT_EQ(GetNodeName(*Record().rootmovenode().child.front()), QStringLiteral("炮二平五"));

    Trigger(form->Actions().editUndo);
    // Preset target library for the chooser that split opens.
    libraryDialogs->chosen.push_back(Folder() + QStringLiteral("split.dvl"));
    Trigger(Action("mmsEditSplit"));
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("拆分棋谱操作完成."));
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("split.dvl")));
}

TEST(CombineOptionsDialog, SliderLabelAndAnnotate)
{
    // The dialog is built without a main window, so the application object is made here.
    TestApplication();
    TCombineOptionsDialog dialog(lgSimplified);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置合并步数上限(0为不限)"));
    EXPECT_EQ(dialog.LimitLabel().text(), QStringLiteral("步数上限：0"));
    EXPECT_TRUE(dialog.Annotate().isChecked());
    dialog.Limit().setValue(12);
    EXPECT_EQ(dialog.LimitLabel().text(), QStringLiteral("步数上限：12"));
    dialog.Limit().setValue(150); // the slider stops at 99
    dialog.Annotate().setChecked(false);
    // Options reads the controls as they are now: the clamped slider value and the cleared box.
    EXPECT_EQ(dialog.Options().limit, 99);
    EXPECT_FALSE(dialog.Options().annotate);
}
