// The engine and trainer menus driving the real play logic: captions and
// keys, enabling by the engines' states, and the settings they store.

#include "presentation/TestApplication.h"

#include "engines/PlayTestSupport.h"

#include "app/RegData.h"
#include "app/engine/EngineMenu.h"
#include "app/engine/EngineSettingsDialog.h"
#include "app/engine/EngineSettingsStore.h"
#include "app/engine/TrainerTimeDialog.h"
#include "engines/EnginePlay.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

class EngineMenuTest : public ScriptEngineFixture {
protected:
    // Builds the test application once, before any widget of the suite exists.
    static void SetUpTestSuite() { TestApplication(); }

    void SetUp() override
    {
        ScriptEngineFixture::SetUp();
        ASSERT_TRUE(startRecord(m_record));
        // A turn delay of zero lets an engine move arrive without waiting.
        m_play.SetTurnDelay(0);
    }

    QAction& action(const char* name)
    {
        // Actions are found by object name among m_window's children, where the menu is given
        // m_window as its parent.
        auto* a = m_window.findChild<QAction*>(QString::fromLatin1(name));
        if (!a)
            ADD_FAILURE() << "no action " << name;
        return *a;
    }

    // The master answers "go" as `onLine` says; the slave is not set up.
    void storeMaster(const QString& onLine)
    {
        TEngineSettings master;
        // The engine script answers with the branch in `onLine` and also gets a branch that exits
        // on quit. The slave stays unset.
        master.path = engine(onLine + QStringLiteral("\n    quit*) exit 0 ;;"), QStringLiteral("master"));
        WriteEngineSettings(m_settings, MasterEngine, master);
        // LoadSettings re-reads the stored engines, so the menu and play see the new master.
        m_menu.LoadSettings();
        m_play.Engine(MasterEngine).SetWaitLimits(quickLimits());
    }

    // Gives one digit per mode, so "100000000" means only mode 0 can be chosen.
    QString enabledModes() const
    {
        QString digits;
        for (int mode = 0; mode < EngineModeCount; ++mode)
            digits += m_play.ModeEnabled(mode) ? u'1' : u'0';
        return digits;
    }

    // Members are initialized in declaration order, and each one here is used by the members after
    // it: the play needs the record, and the menu needs the play, the settings and the window.
    TRegData m_settings{m_dir.path()};
    QWidget m_window;
    TMoveManage m_record;
    TEnginePlay m_play{m_record};
    TEngineMenu m_menu{m_play, m_settings, lgSimplified, m_dir.path(), &m_window};
};

} // namespace

// "&" marks each mnemonic. Ctrl+F1 and Ctrl+F2 appear after a tab in the caption, but these
// actions have no shortcut of their own. The engine menu holds five items, and the second is a
// submenu with one action per mode.
TEST_F(EngineMenuTest, MenusHoldTheCommandsWithTheirKeys)
{
    const struct {
        const char* name;
        const char16_t* caption;
        const char* key;
    } cases[] = {
        {"mmsEngineSetup", u"引擎设置(&S)...", ""},
        {"mmsEngineMode0", u"引擎关闭(&0)", ""},
        {"mmsEngineMode1", u"主引擎执红(&1)\tCtrl+F1", ""}, // shown, owned by the page commands
        {"mmsEngineMode3", u"主引擎执黑(&3)\tCtrl+F2", ""},
        {"mmsEngineMode8", u"红黑皆由副引擎(&8)", ""},
        {"mmsEngineStop", u"中止思考(&T)", ""},
        {"mmsEngineMaster", u"主引擎行棋(&E)", "Ctrl+E"},
        {"mmsEngineSlave", u"副引擎行棋(&F)", "Ctrl+F"},
        {"actSimSim", u"模拟对弈(&S)", ""},
        {"mmsSimType0", u"人执红，电脑执黑", ""},
        {"mmsSimType2", u"黑红皆由人执", ""},
        {"mmsSimTime", u"间隔时间(&T)...", ""},
        {"mmsSimBranch", u"变着模拟(&B)", ""},
        {"mmsSimHideList", u"隐藏列表(&H)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(action(c.name).text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(action(c.name).shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    }
    EXPECT_EQ(m_menu.EngineMenu()->title(), QStringLiteral("引擎(&G)"));
    EXPECT_EQ(m_menu.TrainerMenu()->title(), QStringLiteral("模拟(&M)"));
    const QList<QAction*> items = m_menu.EngineMenu()->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[1]->text(), QStringLiteral("引擎执棋(&C)"));
    EXPECT_EQ(items[1]->menu()->actions().size(), EngineModeCount);

    // The same menu built for traditional characters converts its captions.
    TEngineMenu traditional(m_play, m_settings, lgTraditional, m_dir.path(), &m_window);
    EXPECT_EQ(traditional.EngineMenu()->actions()[0]->text(), QStringLiteral("引擎設置(&S)..."));
    EXPECT_EQ(traditional.TrainerMenu()->title(), QStringLiteral("模擬(&M)"));
}

// Only the master is set up: its commands and modes can be used, and while
// it thinks only "中止思考(&T)" can.
TEST_F(EngineMenuTest, CommandsFollowTheEngines)
{
    // With no engine set up, the master command is disabled and only mode 0 can be chosen.
    m_menu.LoadSettings();
    EXPECT_FALSE(action("mmsEngineMaster").isEnabled());
    EXPECT_EQ(enabledModes(), QStringLiteral("100000000"));

    storeMaster(QStringLiteral("    stop*) echo 'bestmove h2e2' ;;"));
    EXPECT_TRUE(action("mmsEngineMaster").isEnabled());
    EXPECT_FALSE(action("mmsEngineSlave").isEnabled());
    EXPECT_FALSE(action("mmsEngineStop").isEnabled());
    EXPECT_TRUE(action("mmsEngineSetup").isEnabled());
    EXPECT_TRUE(action("mmsEngineMode0").isChecked());
    // With only the master set up, modes 0, 1, 3 and 7 are enabled, as "110100010" shows.
    for (int mode = 0; mode < EngineModeCount; ++mode)
        EXPECT_EQ(action(qPrintable(QStringLiteral("mmsEngineMode%1").arg(mode))).isEnabled(),
                  QStringLiteral("110100010")[mode] == u'1')
            << mode;

    // This engine answers only when told to stop.
    bool thinkingStates[4] = {};
    // The master answers only when told to stop, so triggering its command returns only after the
    // move. The timer fires while that wait runs: it records that stop is enabled and that the
    // master command, setup and mode submenu are disabled, then stops the engine so that h2e2
    // enters the record.
    QTimer::singleShot(200, &m_window, [&] {
        thinkingStates[0] = action("mmsEngineStop").isEnabled();
        thinkingStates[1] = action("mmsEngineMaster").isEnabled();
        thinkingStates[2] = action("mmsEngineSetup").isEnabled();
        thinkingStates[3] = m_menu.EngineMenu()->actions()[1]->isEnabled();
        action("mmsEngineStop").trigger();
    });
    action("mmsEngineMaster").trigger();
    EXPECT_TRUE(thinkingStates[0]);
    EXPECT_FALSE(thinkingStates[1]);
    EXPECT_FALSE(thinkingStates[2]);
    EXPECT_FALSE(thinkingStates[3]);
    EXPECT_EQ(m_record.GetBookmarkPath(), QStringLiteral("H2-E2"));
    EXPECT_TRUE(action("mmsEngineMaster").isEnabled());
    EXPECT_FALSE(action("mmsEngineStop").isEnabled());
}

// A chosen mode is checked and kept for the run; confirmed engine settings
// are stored, take effect at once and end the engine play.
TEST_F(EngineMenuTest, ModeAndEngineSettings)
{
    // This master never answers "go", so choosing mode 3 leaves it waiting without a move.
    storeMaster(QStringLiteral("    go*) ;;"));
    action("mmsEngineMode3").trigger();
    EXPECT_EQ(m_play.Mode(), 3);
    EXPECT_EQ(m_settings.EnginePlayMode(), 3);
    EXPECT_TRUE(action("mmsEngineMode3").isChecked());

    const QString slavePath = engine(QStringLiteral("    quit*) exit 0 ;;"), QStringLiteral("slave"));
    bool accept = false;
    // The runner stands in for showing the dialog. It sets up the slave and returns `accept`. The
    // first call is cancelled, so the mode and the stored settings stay as they were.
    m_menu.SetDialogRunner([&](QDialog& d) {
        auto& dialog = dynamic_cast<TEngineSettingsDialog&>(d);
        EXPECT_EQ(dialog.Settings(MasterEngine).path, m_play.Engine(MasterEngine).Settings().path);
        TEngineSettings slave = dialog.Settings(SlaveEngine);
        slave.path = slavePath;
        slave.useDeep = false;
        slave.time = 5;
        dialog.SetSettings(SlaveEngine, slave);
        return accept;
    });
    m_menu.EditEngineSettings(); // cancelled
    EXPECT_EQ(m_play.Mode(), 3);
    EXPECT_TRUE(ReadEngineSettings(m_settings, SlaveEngine).path.isEmpty());

    accept = true;
    // Once accepted, the play mode returns to 0 and every mode is enabled, because both engines
    // are now set up. A new TRegData shows that the settings reached the file.
    m_menu.EditEngineSettings();
    EXPECT_EQ(m_play.Mode(), 0);
    EXPECT_EQ(m_settings.EnginePlayMode(), 0);
    EXPECT_TRUE(action("mmsEngineMode0").isChecked());
    EXPECT_EQ(enabledModes(), QStringLiteral("111111111"));
    TRegData stored(m_dir.path());
    const TEngineSettings slave = ReadEngineSettings(stored, SlaveEngine);
    EXPECT_EQ(slave.path, slavePath);
    EXPECT_FALSE(slave.useDeep);
    EXPECT_EQ(slave.time, 5);
}

TEST_F(EngineMenuTest, TrainerItemsStoreTheirSettings)
{
    // Before any change, type 0 and both the branch and hide-list items are checked.
    m_menu.LoadSettings();
    EXPECT_TRUE(action("mmsSimType0").isChecked());
    EXPECT_TRUE(action("mmsSimBranch").isChecked());
    EXPECT_TRUE(action("mmsSimHideList").isChecked());

    action("mmsSimType1").trigger();
    action("mmsSimBranch").trigger();
    action("mmsSimHideList").trigger();
    // The time dialog is given 2500 ms and accepted. The checks below find that value both in the
    // running trainer and in a new TRegData.
    m_menu.SetDialogRunner([](QDialog& d) {
        dynamic_cast<TTrainerTimeDialog&>(d).SetValue(2500);
        return true;
    });
    action("mmsSimTime").trigger();

    const TTrainerSettings& live = m_play.Trainer().Settings();
    EXPECT_EQ(live.type, 1);
    EXPECT_FALSE(live.branch);
    EXPECT_FALSE(live.hideList);
    EXPECT_EQ(live.timeMs, 2500);
    TRegData stored(m_dir.path());
    const TTrainerSettings t = ReadTrainerSettings(stored);
    EXPECT_EQ(t.type, 1);
    EXPECT_FALSE(t.branch);
    EXPECT_FALSE(t.hideList);
    EXPECT_EQ(t.timeMs, 2500);
}

// The trainer's action shows whether it runs, also when the end of the line
// switched it off; switching it on ends the engine play.
TEST_F(EngineMenuTest, TrainerActionFollowsTheTrainer)
{
    storeMaster(QStringLiteral("    go*) ;;"));
    ASSERT_TRUE(playMoves(m_record, QStringLiteral("h2e2 h9g7")));
    m_record.First();
    action("mmsEngineMode3").trigger();
    QAction& trainer = action("actSimSim");
    // Switching the trainer on ends engine play, so mode 3 goes back to 0.
    trainer.trigger();
    EXPECT_TRUE(trainer.isChecked());
    EXPECT_TRUE(m_play.Trainer().IsOn());
    EXPECT_EQ(m_play.Mode(), 0);
    EXPECT_TRUE(action("mmsEngineMode0").isChecked());

    // Moving to the last move and reporting it switches the trainer off, and the action's check
    // mark follows.
    m_record.Last();
    m_play.Navigated();
    EXPECT_FALSE(m_play.Trainer().IsOn());
    EXPECT_FALSE(trainer.isChecked());
}

// Ctrl+E's command with the real engine: its move enters the record.
TEST_F(EngineMenuTest, MasterMoveWithTheRealEngine)
{
    // The macro decides whether the test runs, based on Fairy-Stockfish being present. A depth of
    // 2 keeps the search short; the test only needs one legal move in the record.
    DV_REQUIRE_FAIRY_STOCKFISH();
    TEngineSettings master;
    master.path = FairyStockfishPath;
    master.deep = 2;
    WriteEngineSettings(m_settings, MasterEngine, master);
    m_menu.LoadSettings();
    action("mmsEngineMaster").trigger();
    ASSERT_EQ(m_record.no(), 1);
    EXPECT_TRUE(lineIsLegal(m_record));
}
