// "棋谱属性" (Ctrl+I), "新建向导" (Ctrl+W) and the FEN generator of the tools
// menu in the main window.

#include "MainWindowFixture.h"

#include "app/gui/FenGeneratorForm.h"
#include "app/gui/FilePropertyForm.h"
#include "app/gui/HeaderTextEdit.h"
#include "core/Fen.h"
#include "presentation/BoardLayout.h"

#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

using namespace dv;
using namespace dv::test;

namespace {

using TAnswer = TMainFormDialogs::TAnswer;

// Tests the header editor reached from the properties command and the new-record wizard, and the
// tools menu's toggle of the FEN generator. WithEditor runs a command and acts inside the modal
// TFilePropertyForm from a 5 ms timer that polls for it. If the steps leave the editor open,
// WithEditor rejects it so the command can return. Fields are looked up by name through
// HeaderEditFieldIndex. Questions the editor asks are answered in turn from the scripted dialogs'
// answers list, set before the command, and are recorded there for the test to check.
class HeaderCommandsTest : public MainWindowFixture {
protected:
    // Runs a command that opens the header editor; `steps` act in it once it
    // is shown. A dialog the steps leave open is cancelled afterwards.
    void WithEditor(QAction* action, const std::function<void(TFilePropertyForm&)>& steps)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<TFilePropertyForm*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            poll.stop();
            seen = true;
            steps(*editor);
            if (editor->isVisible())
                editor->reject();
        });
        poll.start();
        Trigger(action);
        EXPECT_TRUE(seen) << "the editor did not open";
    }

    static int Field(const char* name) { return HeaderEditFieldIndex(QLatin1String(name)); }
};

} // namespace

TEST_F(HeaderCommandsTest, PropertiesChangeTheRecordAsOneEdit)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("props.dvr")));
    EXPECT_EQ(form->Actions().fileProperty->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_TRUE(Board().actions().contains(form->Actions().fileProperty));
    const QString title = Record().header.name;
    const int nodes = Record().NodeCount();
    Record().gohere(10);

    WithEditor(form->Actions().fileProperty, [&](TFilePropertyForm& editor) {
        EXPECT_EQ(editor.Field(Field("name")).text(), title);
        EXPECT_TRUE(editor.OkButton().isEnabled());
        editor.Field(Field("name")).setText(QStringLiteral("特级大师对局"));
        // OK is clicked with the mouse rather than by calling accept, so its enabled state is part
        // of what is tested.
        QTest::mouseClick(&editor.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Record().header.name, QStringLiteral("特级大师对局"));
    // Only the header changed; the move tree keeps every node.
    EXPECT_EQ(Record().NodeCount(), nodes);
    EXPECT_EQ(Record().no(), 0) << "the record goes to its start";
    EXPECT_TRUE(Record().modified());
    // The starting position did not change, so no question about dropped moves is asked.
    EXPECT_TRUE(dialogs->questions.empty());

    // One undo brings back the old name, so the whole header change counts as a single edit.
    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().header.name, title);
}

TEST_F(HeaderCommandsTest, ANewStartPositionSaysHowManyMovesGo)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("start.dvr")));
    const int nodes = Record().NodeCount();
    const QString fen = QStringLiteral("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
    TBoard board;
    TPieceColor side;
    int noCapture, bout;
    ASSERT_TRUE(FENToPosition(fen, board, side, noCapture, bout));
    const int dropped = Record().CountMovesDroppedBy(board, pcRed);
    ASSERT_GT(dropped, 0);
    // The editor's FEN import button reads the position from this clipboard text.
    QGuiApplication::clipboard()->setText(fen);

    // Declined: the editor stays open with the new position; nothing changed.
    dialogs->answers = {TAnswer::No};
    WithEditor(form->Actions().fileProperty, [&](TFilePropertyForm& editor) {
        QTest::mouseClick(&editor.FenImportButton(), Qt::LeftButton);
        QTest::mouseClick(&editor.OkButton(), Qt::LeftButton);
        // After No, the editor is still open, still showing the imported position.
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.SetupBoard().Position(), board);
    });
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].text,
              QStringLiteral("起始局面或先行方改变后，棋谱中有 %1 步棋将被删除。是否继续？").arg(dropped));
    EXPECT_EQ(Record().NodeCount(), nodes);
    // The record keeps the initial board and stays unmodified.
    EXPECT_EQ(Record().header.board, InitialBoard);
    EXPECT_FALSE(Record().modified());

    dialogs->answers = {TAnswer::Yes};
    WithEditor(form->Actions().fileProperty, [&](TFilePropertyForm& editor) {
        QTest::mouseClick(&editor.FenImportButton(), Qt::LeftButton);
        QTest::mouseClick(&editor.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Record().header.board, board);
    // After Yes, exactly the counted moves are gone, and the board shows the new start.
    EXPECT_EQ(Record().NodeCount(), nodes - dropped);
    EXPECT_EQ(Board().Position(), board);
}

TEST_F(HeaderCommandsTest, NewRecordWizardTitlesTheGame)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("wizard.dvr")));
    EXPECT_EQ(form->Actions().fileNewWizard->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    const TXQDataHeader before = Record().header;
    WithEditor(form->Actions().fileNewWizard, [&](TFilePropertyForm& editor) {
        // The wizard opens with a default title rather than the open record's.
        EXPECT_EQ(editor.Field(Field("name")).text(), QStringLiteral("无标题"));
        editor.Field(Field("red")).setText(QStringLiteral("张三"));
        editor.Field(Field("black")).setText(QStringLiteral("李四"));
        // The result button is clicked 6 pixels from its left edge at mid height.
        QTest::mouseClick(&editor.RecordResultButton(1), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, editor.RecordResultButton(1).height() / 2));
        // The previous record is the one that was open.
        QTest::mouseClick(&editor.CopyPreviousButton(), Qt::LeftButton);
        // Copying the previous record overwrote the red player with the one from the record open
        // before the wizard, so both names and the result are entered again below.
        EXPECT_EQ(editor.Field(Field("red")).text(), before.red);
        editor.Field(Field("red")).setText(QStringLiteral("张三"));
        editor.Field(Field("black")).setText(QStringLiteral("李四"));
        editor.Field(Field("name")).clear();
        QTest::mouseClick(&editor.RecordResultButton(1), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, editor.RecordResultButton(1).height() / 2));
        QTest::mouseClick(&editor.OkButton(), Qt::LeftButton);
    });
    // The wizard makes a new record with no file name, a new guid and a new creation date.
    EXPECT_TRUE(form->Files().FileName().isEmpty()) << "a new record";
    EXPECT_EQ(Record().header.name, QStringLiteral("张三先胜李四"));
    EXPECT_NE(Record().header.guid, before.guid);
    EXPECT_NE(Record().header.datecreated, before.datecreated);
}

TEST_F(HeaderCommandsTest, ReadOnlyRecordOpensAReadOnlyEditor)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("locked.dvr")));
    Record().ReadOnly = true;
    const TXQDataHeader before = Record().header;
    WithEditor(form->Actions().fileProperty, [&](TFilePropertyForm& editor) {
        // A read-only record gives a read-only editor with OK disabled, so the steps close it with
        // accept directly.
        EXPECT_TRUE(editor.ReadOnly());
        EXPECT_FALSE(editor.OkButton().isEnabled());
        EXPECT_EQ(editor.Field(Field("red")).text(), before.red);
        editor.accept();
    });
    EXPECT_EQ(Record().header.name, before.name);
    EXPECT_FALSE(Record().modified());
}

TEST_F(HeaderCommandsTest, ToolsMenuShowsAndHidesTheFenGenerator)
{
    Start();
    QAction* command = Action("mmsToolsCreateFEN");
    // The tools menu item and the form's toolsCreateFen action are the same object.
    ASSERT_EQ(command, form->Actions().toolsCreateFen);
    EXPECT_FALSE(form->FenGenerator().isVisible());
    Trigger(command);
    EXPECT_TRUE(form->FenGenerator().isVisible());
    form->UpdateCommands();
    // The checked state follows the generator's visibility only after UpdateCommands refreshes it.
    EXPECT_TRUE(command->isChecked());
    Trigger(command);
    EXPECT_FALSE(form->FenGenerator().isVisible());
    form->UpdateCommands();
    EXPECT_FALSE(command->isChecked());
}
