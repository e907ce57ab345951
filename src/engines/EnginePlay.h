#pragma once

#include "EngineModes.h"
#include "EngineSettings.h"
#include "Trainer.h"
#include "UCCI.h"

#include "core/Board.h"

#include <QObject>
#include <QTimer>

namespace dv {

class TMoveManage;

// How a message of engine play is to be shown.
enum TPlayMessageIcon : int { pmInformation, pmWarning };

// The main window's use of the two engines and of the trainer, without the
// window: which engine answers on whose turn, asking it, entering its move
// into the record, stopping, and what the user is told. The window shows
// what the signals say and calls in after the user's moves.
//
// While an engine thinks the record is locked: the user cannot change it,
// and no second engine move starts. The lock is the record's own flag, apart
// from its read-only state, which belongs to the user and the record's
// script: a read-only record gets no engine move. The turn check is always
// queued, so an engine never starts inside the handler of the move before.
class TEnginePlay : public QObject {
    Q_OBJECT

public:
    explicit TEnginePlay(TMoveManage& record, QObject* parent = nullptr);
    ~TEnginePlay() override;

    TUCCI& Engine(int role) { return role == MasterEngine ? m_master : m_slave; }
    const TUCCI& Engine(int role) const { return role == MasterEngine ? m_master : m_slave; }
    TTrainer& Trainer() { return m_trainer; }
    const TTrainer& Trainer() const { return m_trainer; }

    // Ends both engines (a search under way ends without a move), as when
    // the program closes.
    void ShutdownEngines();
    // Shuts both engines down and takes new settings; the mode returns to 0.
    void PrepareEngines(const TEngineSettings& master, const TEngineSettings& slave,
                        const QString& programFolder);
    // Messages in traditional characters.
    void SetTraditional(bool traditional);
    // The pause before an engine answers on its turn (300 ms by default).
    void SetTurnDelay(int milliseconds) { m_turnDelayMs = milliseconds; }

    int Mode() const { return m_mode; }
    // The mode menu: the trainer stops, the board turns for modes 1 and 2,
    // and the turn check follows.
    void ChooseMode(int mode);
    // The record is locked while an engine thinks; no engine is asked while
    // it is locked or read-only.
    bool Locked() const;
    // An engine move is under way: the record page shows the record but
    // lets nobody browse or change it.
    bool Thinking() const { return m_thinking; }
    TEngineCommandStates CommandStates() const;
    bool ModeEnabled(int mode) const;

    // One move of the engine in the current position (the engine move
    // commands and the turn check). False when it was not asked: the record
    // is locked or read-only, or the engine unavailable or busy.
    bool EngineMove(int role);
    // "中止思考(&T)": engines playing both sides stop playing; a busy engine
    // is asked for its move now.
    void StopThinking();
    // The record is about to be replaced: the mode returns to 0 (a board
    // turned for the mode turns back), a thinking engine is stopped and its
    // answer, when it comes, is dropped.
    void EndPlay();
    // Queues the turn check: the engine whose turn it is, if any, moves.
    void PostTurnCheck();

    // After the window entered a move of the user (board or keyboard).
    void UserMoved();
    // After a navigation step on the record page.
    void Navigated() { m_trainer.StepCheck(); }
    // The board's question whether the user may make this move.
    bool CanUserMove(int fx, int fy, int tx, int ty) const;
    // "模拟对弈(&S)".
    void SetTrainerOn(bool on);

signals:
    void modeChanged(int mode);
    // Show black at the bottom (true) or red (false).
    void boardTurnRequested(bool upsideDown);
    // The record was locked for an engine, or unlocked after it: the window
    // disables or restores the lists and the navigation commands.
    void lockChanged(bool locked);
    // An engine's legal move is about to enter the record: the board may
    // hold its picture for the animation that follows.
    void engineMoveEntering();
    // An engine's move entered the record; `before` is the position it was
    // made in, for the animation.
    void engineMoved(const TBoard& before, int fx, int fy, int tx, int ty);
    // An engine's answer was not entered: the board shows the record again.
    void moveRefused();
    void message(const QString& caption, const QString& text, TPlayMessageIcon icon);
    // The engines' status texts, empty when they stop thinking.
    void statusText(const QString& text);
    // An engine began or ended thinking: command states changed.
    void commandsChanged();

private:
    void setMode(int mode);
    void turnCheck();
    // The engine whose turn it is and that can be asked now, or NoEngine.
    int dueEngine() const;
    void lock();
    // After an answer with outcome uoMove: announces a win, or ends the
    // automatic play when the answer could not be played, or hands on the turn.
    void afterMove(int role, TPieceColor side, const TUCCIAnswer& answer, bool entered);
    bool announceWinner(const QString& caption);

    TMoveManage& m_record;
    TUCCI m_master;
    TUCCI m_slave;
    TTrainer m_trainer;
    QTimer m_turnTimer;
    int m_mode = 0;
    int m_turnDelayMs = 300;
    bool m_traditional = false;
    bool m_thinking = false;
    // Counts EndPlay calls: an answer asked for before the last one belongs
    // to a record that is gone.
    int m_playGeneration = 0;
};

} // namespace dv
