/*
 * Builds the engine and trainer menus for the window. Each action is wired through addAction or
 * addToggle to a command on TEnginePlay or its trainer. Signals from the play object keep the
 * checked and enabled states of the items in step. Settings are read from TRegData in LoadSettings
 * and written back as soon as a toggle or dialog changes them. Dialogs run through m_runDialog,
 * which by default runs them modally with exec.
 */
#include "EngineMenu.h"

#include "EngineSettingsDialog.h"
#include "EngineSettingsStore.h"
#include "TrainerTimeDialog.h"

#include "app/InterfaceLanguage.h"
#include "app/RegData.h"
#include "engines/EnginePlay.h"

#include <QActionGroup>
#include <QMenu>

namespace dv {

namespace {

// The keys the two master modes show belong to the page commands, which
// come first in the menu bar: shown here, but not bound.
const char* const ModeKeyTexts[EngineModeCount] = {"", "Ctrl+F1", "", "Ctrl+F2", "", "", "", "", ""};

// The index is the trainer type: it is written under rkSimType, passed to SetType and used by
// showTrainerSettings, in this order.
const char16_t* const TrainerTypes[] = {u"人执红，电脑执黑", u"人执黑，电脑执红", u"黑红皆由人执"};

} // namespace

TEngineMenu::TEngineMenu(TEnginePlay& play, TRegData& settings, TLanguage language, const QString& programFolder,
                         QWidget* window)
    : QObject(window), m_play(play), m_settings(settings), m_language(language), m_programFolder(programFolder),
      m_window(window), m_runDialog([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
    m_play.SetTraditional(language == lgTraditional);
    // The menus must exist before the connections below, because the trainer's switched signal is
    // connected to m_trainer, which stays null until createTrainerMenu.
    createEngineMenu();
    createTrainerMenu();
    connect(&m_play, &TEnginePlay::commandsChanged, this, &TEngineMenu::UpdateStates);
    connect(&m_play, &TEnginePlay::lockChanged, this, &TEngineMenu::UpdateStates);
    // The value after CheckedEngineMode is stored at once, then the mode items are checked again.
    connect(&m_play, &TEnginePlay::modeChanged, this, [this](int mode) {
        m_settings.SetEnginePlayMode(CheckedEngineMode(mode));
        refreshModes();
    });
    // setChecked emits toggled, not triggered, so mirroring the trainer's state here does not run
    // SetTrainerOn again.
    connect(&m_play.Trainer(), &TTrainer::switched, m_trainer, &QAction::setChecked);
}

void TEngineMenu::LoadSettings()
{
    // Both roles are read from storage and handed to the play object together with the program
    // folder.
    m_play.PrepareEngines(ReadEngineSettings(m_settings, MasterEngine), ReadEngineSettings(m_settings, SlaveEngine),
                          m_programFolder);
    m_play.Trainer().SetSettings(ReadTrainerSettings(m_settings));
    // The trainer's settings are shown in the menu before the states are updated, because the
    // engine commands may have changed after PrepareEngines.
    showTrainerSettings();
    UpdateStates();
}

void TEngineMenu::UpdateStates()
{
    const TEngineCommandStates s = m_play.CommandStates();
    m_engineSettings->setEnabled(s.settings);
    // The same flag gates both the settings action and the whole mode submenu.
    m_modeMenu->menuAction()->setEnabled(s.settings);
    m_stop->setEnabled(s.stop);
    m_masterMove->setEnabled(s.masterMove);
    m_slaveMove->setEnabled(s.slaveMove);
    refreshModes();
}

void TEngineMenu::EditEngineSettings()
{
    TEngineSettingsDialog dialog(m_language, m_window);
    for (const int role : {MasterEngine, SlaveEngine})
        dialog.SetSettings(role, ReadEngineSettings(m_settings, role));
    // On cancel nothing is stored and the engines keep running as they are.
    if (!m_runDialog(dialog))
        return;
    // The settings are stored before the engines are prepared, so the stored and the live settings
    // match even if preparing fails.
    for (const int role : {MasterEngine, SlaveEngine})
        WriteEngineSettings(m_settings, role, dialog.Settings(role));
    m_play.PrepareEngines(dialog.Settings(MasterEngine), dialog.Settings(SlaveEngine), m_programFolder);
    UpdateStates();
}

void TEngineMenu::EditTrainerTime()
{
    TTrainerTimeDialog dialog(m_language, m_window);
    // The dialog starts from the trainer's current time in milliseconds; the confirmed value is
    // both stored and applied.
    dialog.SetValue(m_play.Trainer().Settings().timeMs);
    if (!m_runDialog(dialog))
        return;
    m_settings.Write(rkSimTime, dialog.Value());
    m_play.Trainer().SetTime(dialog.Value());
}

QAction* TEngineMenu::addAction(QMenu& menu, const char* name, const QString& caption,
                                std::function<void()> command)
{
    QAction* action = menu.addAction(text(caption));
    action->setObjectName(QString::fromLatin1(name));
    // The action is captioned through text() and named so it can be found by object name. With
    // this as the context, the connection ends when the menu object goes away.
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return action;
}

QAction* TEngineMenu::addToggle(QMenu& menu, const char* name, const QString& caption,
                                std::function<void(bool)> command)
{
    QAction* action = menu.addAction(text(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    // triggered fires only on user activation, not on setChecked. That is why refreshModes and
    // showTrainerSettings can set the checks without writing settings back.
    connect(action, &QAction::triggered, this, [command = std::move(command)](bool on) { command(on); });
    return action;
}

void TEngineMenu::createEngineMenu()
{
    m_engineMenu = new QMenu(text(QStringLiteral("引擎(&G)")), m_window);
    m_engineMenu->setObjectName(QStringLiteral("mmsEngine"));
    m_engineSettings = addAction(*m_engineMenu, "mmsEngineSetup", QStringLiteral("引擎设置(&S)..."),
                                 [this] { EditEngineSettings(); });

    m_modeMenu = m_engineMenu->addMenu(text(QStringLiteral("引擎执棋(&C)")));
    m_modeMenu->setObjectName(QStringLiteral("mmsEngineMode"));
    auto* group = new QActionGroup(this);
    // There is one checkable item per mode, and the action group makes them exclusive. For
    // example, mode 1 gets the caption plus "\tCtrl+F1", which shows the key without binding it.
    for (int mode = 0; mode < EngineModeCount; ++mode) {
        QString caption = EngineModeCaption(mode);
        if (*ModeKeyTexts[mode])
            caption += QLatin1Char('\t') + QString::fromLatin1(ModeKeyTexts[mode]);
        // The checked flag is ignored: ChooseMode decides, and its modeChanged signal makes
        // refreshModes set the real check.
        m_modes[std::size_t(mode)] =
            addToggle(*m_modeMenu, "", caption, [this, mode](bool) { m_play.ChooseMode(mode); });
        m_modes[std::size_t(mode)]->setObjectName(QStringLiteral("mmsEngineMode%1").arg(mode));
        group->addAction(m_modes[std::size_t(mode)]);
    }

    m_stop = addAction(*m_engineMenu, "mmsEngineStop", QStringLiteral("中止思考(&T)"), [this] { m_play.StopThinking(); });
    m_masterMove = addAction(*m_engineMenu, "mmsEngineMaster", QStringLiteral("主引擎行棋(&E)"),
                             [this] { m_play.EngineMove(MasterEngine); });
    m_masterMove->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    m_slaveMove = addAction(*m_engineMenu, "mmsEngineSlave", QStringLiteral("副引擎行棋(&F)"),
                            [this] { m_play.EngineMove(SlaveEngine); });
    m_slaveMove->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    // Gives the items the checks and enablement that match the play's current mode.
    refreshModes();
}

void TEngineMenu::createTrainerMenu()
{
    m_trainerMenu = new QMenu(text(QStringLiteral("模拟(&M)")), m_window);
    m_trainerMenu->setObjectName(QStringLiteral("mmsSim"));
    m_trainer = addToggle(*m_trainerMenu, "actSimSim", QStringLiteral("模拟对弈(&S)"),
                          [this](bool on) { m_play.SetTrainerOn(on); });
    m_trainerMenu->addSeparator();

    QMenu* types = m_trainerMenu->addMenu(text(QStringLiteral("执棋选项(&C)")));
    types->setObjectName(QStringLiteral("mmsSimType"));
    auto* group = new QActionGroup(this);
    for (int type = 0; type < 3; ++type) {
        // The type is stored first, then applied to the trainer.
        QAction* item = addToggle(*types, "", QString::fromUtf16(TrainerTypes[type]), [this, type](bool) {
            m_settings.Write(rkSimType, type);
            m_play.Trainer().SetType(type);
        });
        item->setObjectName(QStringLiteral("mmsSimType%1").arg(type));
        group->addAction(item);
        m_trainerTypes[std::size_t(type)] = item;
    }
    addAction(*m_trainerMenu, "mmsSimTime", QStringLiteral("间隔时间(&T)..."), [this] { EditTrainerTime(); });
    m_trainerBranch = addToggle(*m_trainerMenu, "mmsSimBranch", QStringLiteral("变着模拟(&B)"), [this](bool on) {
        m_settings.Write(rkSimBranch, on);
        m_play.Trainer().SetBranch(on);
    });
    m_trainerHideList = addToggle(*m_trainerMenu, "mmsSimHideList", QStringLiteral("隐藏列表(&H)"), [this](bool on) {
        m_settings.Write(rkSimHideList, on);
        m_play.Trainer().SetHideList(on);
    });
    // Checks the items to match the trainer's current settings without triggering their commands.
    showTrainerSettings();
}

void TEngineMenu::refreshModes()
{
    const int checked = CheckedEngineMode(m_play.Mode());
    for (int mode = 0; mode < EngineModeCount; ++mode) {
        QAction* item = m_modes[std::size_t(mode)];
        item->setChecked(mode == checked);
        // A mode item is enabled by the play object, independently of which item is checked.
        item->setEnabled(m_play.ModeEnabled(mode));
    }
}

void TEngineMenu::showTrainerSettings()
{
    const TTrainerSettings& s = m_play.Trainer().Settings();
    // Inside the exclusive group, checking one type unchecks the other two.
    m_trainerTypes[std::size_t(s.type)]->setChecked(true);
    m_trainerBranch->setChecked(s.branch);
    m_trainerHideList->setChecked(s.hideList);
}

// Captions are written in simplified characters and converted to the interface script here.
QString TEngineMenu::text(const QString& simplified) const
{
    return ToInterfaceScript(m_language, simplified);
}

} // namespace dv
