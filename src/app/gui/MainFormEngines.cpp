// Engine play and the trainer in the main window: their menus, the board's
// questions and moves, and the record page held still while an engine
// thinks.

#include "DVAMainForm.h"
#include "MainFormScripting.h"
#include "RecordPage.h"

#include "app/engine/EngineMenu.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace dv {

void TDVAMainForm::CreateEngineMenus()
{
    m_engineMenu = new TEngineMenu(m_enginePlay, m_settings, m_language, m_folders.Main(), this);
    for (QMenu* menu : {m_engineMenu->TrainerMenu(), m_engineMenu->EngineMenu()}) {
        menuBar()->addMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
    }

    TEnginePlay& play = m_enginePlay;
    connect(&play, &TEnginePlay::message, this, [this](const QString& caption, const QString& text, TPlayMessageIcon icon) {
        Message(caption, text,
                icon == pmWarning ? TMainFormDialogs::TIcon::Warning : TMainFormDialogs::TIcon::Information);
    });
    connect(&play, &TEnginePlay::statusText, this, &TDVAMainForm::ShowStatusText);
    connect(&play, &TEnginePlay::lockChanged, this, [this] { UpdateCommands(); });
    // One engine playing red turns the board, through the program's own
    // one-line script.
    connect(&play, &TEnginePlay::boardTurnRequested, this, [this](bool upsideDown) {
        if (!m_scripting) // the window is closing
            return;
        m_scripting->RunProgramScript(upsideDown ? QStringLiteral("dva.MainBoardBoxTopBottomChange(true)")
                                                 : QStringLiteral("dva.MainBoardBoxTopBottomChange(false)"),
                                      QStringLiteral("TopBottomChange"));
    });
    connect(&play, &TEnginePlay::engineMoveEntering, this, [this] { Board().HoldPaint(); });
    connect(&play, &TEnginePlay::engineMoved, this,
            [this](const TBoard& before, int, int, int, int) { AnimateCurrentMove(before); });
    connect(&play, &TEnginePlay::moveRefused, this, [this] {
        Board().ReleasePaint();
        SyncBoard();
    });

    TTrainer& trainer = play.Trainer();
    // The move list's column of the page, with its navigation bar and the
    // variation list: hidden keeps its width for when it comes back.
    connect(&trainer, &TTrainer::moveListHidden, this,
            [this](bool hidden) { m_recordPage->MoveList().parentWidget()->setVisible(!hidden); });
    trainer.SetStepForward([this] { StepForward(); });
    m_engineMenu->LoadSettings();
}

} // namespace dv
