// Engine play and the trainer in the main window: the menus in their place,
// engine moves on the board, the page held still while an engine thinks,
// and the trainer's refusals and replies.

#include "MainWindowFixture.h"

#include "app/engine/EngineSettingsStore.h"
#include "core/MoveGen.h"
#include "engines/EngineTestSupport.h"

#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

using namespace dv;
using namespace dv::test;

namespace {

class EngineWindowTest : public MainWindowFixture {
protected:
    // The master engine before the window starts.
    void StoreMaster(const QString& path, int depth = 1)
    {
        TEngineSettings master;
        master.path = path;
        master.deep = depth;
        WriteEngineSettings(*settings, MasterEngine, master);
    }

    bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30000); }

    bool MoveListShown() const { return form->RecordPage().MoveList().parentWidget()->isVisible(); }
};

} // namespace

TEST_F(EngineWindowTest, MenusAndTheTrainerButtonAreInPlace)
{
    Start();
    QStringList titles;
    for (const QAction* menu : form->menuBar()->actions())
        titles << menu->text();
    const qsizetype view = titles.indexOf(QStringLiteral("查看(&V)"));
    ASSERT_GE(view, 0);
    EXPECT_EQ(titles.mid(view + 1, 3),
              (QStringList{QStringLiteral("模拟(&M)"), QStringLiteral("引擎(&G)"), QStringLiteral("工具(&T)")}));
    QAction* trainer = Action("actSimSim");
    ASSERT_TRUE(trainer);
    EXPECT_TRUE(form->findChild<QToolBar*>(QStringLiteral("ToolBarMain"))->actions().contains(trainer));
    EXPECT_TRUE(Board().actions().contains(trainer));
}

// Mode 1 with fairy-stockfish: the board turns so that the user plays black,
// the engine answers every move of the user, and mode 3 turns the board back.
TEST_F(EngineWindowTest, EngineAnswersTheUsersMovesOnTheBoard)
{
    DV_REQUIRE_FAIRY_STOCKFISH();
    StoreMaster(FairyStockfishPath);
    Start();
    Trigger(Action("mmsEngineMode1"));
    EXPECT_TRUE(Board().TopBottomInversion());
    ASSERT_TRUE(WaitFor([&] { return Record().no() == 1 && !form->EnginePlay().Thinking(); }));
    EXPECT_EQ(Board().Position(), Record().board());

    const TMove reply = legalMoves(Record().board(), pcBlack).front();
    MoveByMouse(reply.fx, reply.fy, reply.tx, reply.ty); // on the turned board
    ASSERT_EQ(Record().no(), 2);
    ASSERT_TRUE(WaitFor([&] { return Record().no() == 3 && !form->EnginePlay().Thinking(); }));
    EXPECT_EQ(Board().Position(), Record().board());
    EXPECT_EQ(settings->EnginePlayMode(), 1);

    Trigger(Action("mmsEngineMode3"));
    EXPECT_FALSE(Board().TopBottomInversion());
    EXPECT_TRUE(dialogs->messages.empty());
}

// While the engine thinks nobody browses or changes the record; "中止思考(&T)"
// brings its move at once.
TEST_F(EngineWindowTest, ThinkingHoldsThePageStill)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    StoreMaster(writeScript(dir, QStringLiteral("engine"),
                            QStringLiteral("while IFS= read -r line; do case \"$line\" in\n"
                                           "  stop*) echo 'bestmove h2e2' ;;\n  quit*) exit 0 ;;\nesac; done\n")));
    Start();
    MoveByMouse(1, 7, 4, 7); // 炮八平五
    Trigger(form->Actions().navFirst);
    struct {
        bool listEnabled = true, navEnabled = true, boardAccepts = true, stopEnabled = false;
        QString title;
    } inside;
    QTimer::singleShot(300, form.get(), [&] {
        form->UpdateCommands();
        inside.title = form->windowTitle();
        inside.listEnabled = MoveList().isEnabled();
        inside.navEnabled = form->Actions().navNext->isEnabled();
        MoveByMouse(7, 7, 4, 7);
        inside.boardAccepts = Record().no() != 0;
        inside.stopEnabled = Action("mmsEngineStop")->isEnabled();
        Action("mmsEngineStop")->trigger();
    });
    Trigger(Action("mmsEngineMaster"));
    EXPECT_FALSE(inside.listEnabled);
    EXPECT_FALSE(inside.navEnabled);
    EXPECT_FALSE(inside.boardAccepts);
    EXPECT_TRUE(inside.stopEnabled);
    // The engine's hold on the record is not the user's read-only state.
    EXPECT_FALSE(inside.title.contains(QStringLiteral("只读"))) << inside.title.toStdString();
    EXPECT_FALSE(inside.title.isEmpty());
    ASSERT_EQ(Record().no(), 1);
    EXPECT_EQ(Record().GetBookmarkPath(), QStringLiteral("H2-E2"));
    EXPECT_EQ(Record().BranchCount(), 2); // the engine's move became a variation
    form->UpdateCommands();
    EXPECT_TRUE(MoveList().isEnabled());
    EXPECT_TRUE(form->Actions().navPrev->isEnabled());
}

// The user plays red; a move that is not the record's is refused with a
// beep, the right one is answered with the record's reply, and the end of
// the line ends the training and brings the move list back.
TEST_F(EngineWindowTest, TrainerRefusesAndReplies)
{
    settings->Write(rkSimTime, 0);
    Start();
    MoveByMouse(7, 7, 4, 7); // 炮二平五
    MoveByMouse(7, 0, 6, 2); // 马８进７
    Trigger(form->Actions().navFirst);
    Trigger(Action("actSimSim"));
    EXPECT_TRUE(Action("actSimSim")->isChecked());
    EXPECT_FALSE(MoveListShown());

    MoveByMouse(1, 7, 4, 7); // 炮八平五: legal, but not the record's
    EXPECT_EQ(Record().no(), 0);
    EXPECT_EQ(dialogs->beeps, 1);
    EXPECT_EQ(Record().count(), 2); // nothing was added

    MoveByMouse(7, 7, 4, 7);
    ASSERT_TRUE(WaitFor([&] { return Record().no() == 2; }));
    EXPECT_FALSE(form->EnginePlay().Trainer().IsOn());
    EXPECT_FALSE(Action("actSimSim")->isChecked());
    EXPECT_TRUE(MoveListShown());
}

// Closing the window ends a search that would otherwise go on for minutes.
TEST_F(EngineWindowTest, ClosingEndsTheSearch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pid = dir.filePath(QStringLiteral("pid"));
    StoreMaster(writeScript(dir, QStringLiteral("engine"),
                            QStringLiteral("echo $$ > '%1'\nwhile IFS= read -r line; do case \"$line\" in\n"
                                           "  quit*) exit 0 ;;\nesac; done\n")
                                .arg(pid)),
                0);
    Start();
    TUCCIWaitLimits limits = quickLimits(); // a search the window fails to end ends soon anyway
    limits.depthSearchMs = 5000;
    form->EnginePlay().Engine(MasterEngine).SetWaitLimits(limits);
    QTimer::singleShot(300, form.get(), [&] { form->close(); });
    Trigger(Action("mmsEngineMaster"));
    EXPECT_TRUE(processGone(readPidFile(pid)));
    EXPECT_EQ(Record().no(), 0);
    EXPECT_TRUE(dialogs->messages.empty());
}
