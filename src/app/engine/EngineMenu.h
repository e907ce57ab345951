#pragma once

#include "core/Piece.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace dv {

class TEnginePlay;
class TRegData;

// The menus "引擎(&G)" and "模拟(&M)" of the main window with their actions
// and dialogs. The actions drive the engine play and the trainer; their
// states follow the engines (UpdateStates, also run whenever an engine
// starts or ends thinking); the settings they change are stored at once.
class TEngineMenu : public QObject {
    Q_OBJECT

public:
    // Shows a modal dialog; true when the user confirmed it.
    using TRunDialog = std::function<bool(QDialog& dialog)>;

    TEngineMenu(TEnginePlay& play, TRegData& settings, TLanguage language, const QString& programFolder,
                QWidget* window);

    QMenu* EngineMenu() const { return m_engineMenu; }
    QMenu* TrainerMenu() const { return m_trainerMenu; }
    // "模拟对弈(&S)", for the tool bar and the board's context menu as well.
    QAction* TrainerAction() const { return m_trainer; }

    // Start-up: the engines and the trainer take their stored settings.
    void LoadSettings();
    // The idle update: engine commands enabled by the engines' states, the
    // mode items checked and enabled by the mode and the engines.
    void UpdateStates();

    // "引擎设置(&S)...": on confirmation the settings are stored and both
    // engines start over with them; the mode returns to 0.
    void EditEngineSettings();
    // "间隔时间(&T)...".
    void EditTrainerTime();
    // Replaces the modal run of the dialogs (tests fill them in here).
    void SetDialogRunner(TRunDialog run) { m_runDialog = std::move(run); }

private:
    QAction* addAction(QMenu& menu, const char* name, const QString& caption, std::function<void()> command);
    QAction* addToggle(QMenu& menu, const char* name, const QString& caption, std::function<void(bool)> command);
    void createEngineMenu();
    void createTrainerMenu();
    void refreshModes();
    void showTrainerSettings();
    QString text(const QString& simplified) const;

    TEnginePlay& m_play;
    TRegData& m_settings;
    TLanguage m_language;
    QString m_programFolder;
    QWidget* m_window;
    TRunDialog m_runDialog;

    QMenu* m_engineMenu = nullptr;
    QMenu* m_modeMenu = nullptr;
    QAction* m_engineSettings = nullptr;
    std::array<QAction*, 9> m_modes{};
    QAction* m_stop = nullptr;
    QAction* m_masterMove = nullptr;
    QAction* m_slaveMove = nullptr;

    QMenu* m_trainerMenu = nullptr;
    QAction* m_trainer = nullptr;
    std::array<QAction*, 3> m_trainerTypes{};
    QAction* m_trainerBranch = nullptr;
    QAction* m_trainerHideList = nullptr;
};

} // namespace dv
