// The script console and the program's one-line scripts in the main window:
// the tools menu shows the console, its state keeps globals between runs,
// dva.print of any state writes to it, errors and the Stop button end in a
// message box; About and the board inversions run as scripts and scripts
// see and set what the commands do.

#include "MainWindowFixture.h"

#include "app/gui/MainFormScripting.h"
#include "app/gui/ScriptConsole.h"
#include "scripting/LuaException.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace dv;
using namespace dv::test;

namespace {

class ScriptConsoleTest : public MainWindowFixture {
protected:
    TScriptConsole& Console() { return form->Scripting().Console(); }

    // Types the script into the console and presses "&Run Script".
    void RunInConsole(const QString& script)
    {
        Console().Script().setPlainText(script);
        QPushButton* run = Console().findChild<QPushButton*>(QStringLiteral("ScriptRun"));
        ASSERT_TRUE(run);
        run->click();
        QCoreApplication::processEvents();
    }
    QString ConsoleOutput() { return Console().Output().toPlainText(); }
    QString LastMessage() const { return dialogs->messages.empty() ? QString() : dialogs->messages.back().text; }
};

TEST_F(ScriptConsoleTest, ToolsMenuShowsTheConsoleWhichKeepsItsGlobals)
{
    Start();
    EXPECT_FALSE(Console().isVisible());
    Trigger(Action("mmsToolsScriptConsole"));
    ASSERT_TRUE(Console().isVisible());
    EXPECT_EQ(Console().windowTitle(), QStringLiteral("Script Console"));
    EXPECT_TRUE(Console().Script().hasFocus() || QApplication::focusWidget() == &Console().Script());

    RunInConsole(QStringLiteral("x = 41 dva.print('a')"));
    RunInConsole(QStringLiteral("dva.print('b', x + 1)"));
    EXPECT_EQ(ConsoleOutput(), QStringLiteral("ab42"));
    EXPECT_TRUE(dialogs->messages.empty()) << ShownMessages().toStdString();

    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    ASSERT_TRUE(Console().grab().toImage().save(QStringLiteral(DV_SCREENSHOT_DIR "/script-console.png")));

    Console().findChild<QPushButton*>(QStringLiteral("ScriptClearOutput"))->click();
    EXPECT_EQ(ConsoleOutput(), QString());
    Console().findChild<QPushButton*>(QStringLiteral("ScriptClose"))->click();
    EXPECT_FALSE(Console().isVisible());
    // Output of another state shows the hidden console again; the console's
    // globals are its own.
    const std::unique_ptr<TScriptState> other = form->Scripting().Host().NewState();
    other->RunText(QStringLiteral("dva.print('c', x)"), QStringLiteral("other"));
    EXPECT_TRUE(Console().isVisible());
    EXPECT_EQ(ConsoleOutput(), QStringLiteral("c"));
}

TEST_F(ScriptConsoleTest, ErrorsAndTheStopButtonEndInAMessageBox)
{
    Start();
    Trigger(Action("mmsToolsScriptConsole"));
    RunInConsole(QStringLiteral("dva.print('before')\nx = = 1"));
    EXPECT_EQ(LastMessage(), QStringLiteral("[string \"ScriptConsole\"](2) unexpected symbol near '='"));
    EXPECT_EQ(ConsoleOutput(), QString()); // the chunk did not load: nothing ran

    // A runaway script: the window still handles events, and Stop ends it
    // (the time limit only ends the test should Stop fail).
    Console().State().SetTimeLimit(10000);
    QPushButton* stop = Console().findChild<QPushButton*>(QStringLiteral("ScriptStop"));
    ASSERT_TRUE(stop);
    EXPECT_FALSE(stop->isEnabled());
    bool stopWasEnabled = false;
    QTimer::singleShot(300, stop, [&] {
        stopWasEnabled = stop->isEnabled();
        stop->click();
    });
    RunInConsole(QStringLiteral("dva.print('run') while true do end"));
    EXPECT_TRUE(stopWasEnabled);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(ConsoleOutput(), QStringLiteral("run"));
    EXPECT_TRUE(LastMessage().contains(QLatin1String("stopped by the user"))) << LastMessage().toStdString();
    // The console runs again after a stop.
    RunInConsole(QStringLiteral("dva.print('again')"));
    EXPECT_EQ(ConsoleOutput(), QStringLiteral("runagain"));

    // Closing the window while a script runs stops the script and keeps the
    // window.
    QTimer::singleShot(300, form.get(), [&] { form->close(); });
    RunInConsole(QStringLiteral("while true do end"));
    EXPECT_TRUE(LastMessage().contains(QLatin1String("stopped by the user"))) << LastMessage().toStdString();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ScriptConsoleTest, CommandsRunAsScriptsAndScriptsSetWhatTheCommandsShow)
{
    Start();
    Trigger(Action("mmsHelpAbout"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(LastMessage().contains(QLatin1String("Dorvanta 3.0 beta4"))) << LastMessage().toStdString();

    Trigger(Action("actViewTopBottomInversion"));
    EXPECT_TRUE(Board().TopBottomInversion());
    Trigger(Action("mmsToolsScriptConsole"));
    RunInConsole(QStringLiteral("if dva.GetMainBoardBoxTopBottomChangeState() then dva.print('turned') end "
                                "dva.MainBoardBoxLeftRightChange(true)"));
    EXPECT_EQ(ConsoleOutput(), QStringLiteral("turned"));
    EXPECT_TRUE(Board().LeftRightInversion());
    form->UpdateCommands();
    EXPECT_TRUE(Action("actViewLeftRightInversion")->isChecked());
    Trigger(Action("actViewLeftRightInversion"));
    EXPECT_FALSE(Board().LeftRightInversion());

    // Window functions work in the window's states.
    const std::unique_ptr<TScriptState> state = form->Scripting().Host().NewState();
    state->RunText(QStringLiteral("dva.SetMainFormCaption('棋局') dva.ChangeMainPageCtrlActive('record') "
                                  "dva.CommonOutput('第一行\\n第二行', '输出')"),
                   QStringLiteral("window"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("棋局 - Dorvanta"));
    ASSERT_EQ(dialogs->outputs.size(), 1u);
    EXPECT_EQ(dialogs->outputs[0].caption, QStringLiteral("输出"));
    EXPECT_EQ(dialogs->outputs[0].text, QStringLiteral("第一行\n第二行"));
    // The library page by its word.
    QString error;
    try {
        state->RunText(QStringLiteral("dva.ChangeMainPageCtrlActive('library')"), QStringLiteral("window"));
    } catch (const ELuaException& e) {
        error = e.Message();
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const auto* pages = qobject_cast<QTabWidget*>(form->centralWidget());
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pages->tabText(pages->currentIndex()).startsWith(QStringLiteral("棋谱管理")));
    EXPECT_TRUE(dialogs->messages.size() == 1u) << ShownMessages().toStdString();
}

} // namespace
