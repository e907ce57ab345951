#pragma once

#include "core/Piece.h"

#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include <functional>

namespace dv {

class TMoveManage;

// The trainer's settings as the settings store keeps them.
struct TTrainerSettings {
    int type = 0;        // 0 the user plays red, 1 black, 2 both sides
    int timeMs = 1000;   // delay before the program's move, 0..5000
    bool branch = true;  // follow any variation, chosen at random
    bool hideList = true; // hide the move list while training
};

// Simulated play: the user plays one side of a record on the board, and
// the program answers with the record's own moves after a delay, so that a
// record can be learnt by heart. It only navigates the record, never
// changes it; the user's moves are limited to the record's continuations.
class TTrainer : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxTimeMs = 5000;

    explicit TTrainer(TMoveManage& record, QObject* parent = nullptr);

    const TTrainerSettings& Settings() const { return m_settings; }
    // Values out of range are brought in (an unknown type reads as 0).
    void SetSettings(const TTrainerSettings& settings);
    // "执棋选项(&C)": the side the user plays; runs the step check.
    void SetType(int type);
    void SetTime(int milliseconds);
    void SetBranch(bool on);
    // While on, hides or restores the move list at once.
    void SetHideList(bool on);

    bool IsOn() const { return m_on; }
    void SwitchOn();
    void SwitchOff();

    // The colour the program plays: black for type 0, red for 1, none for 2.
    TPieceColor ProgramColor() const;

    // After every move of the user, every navigation step and when switched
    // on: starts the delay when the program is to move, and switches off
    // when the line has ended.
    void StepCheck();
    bool Waiting() const { return m_timer.isActive(); }

    // May the user make this move? Only on the user's side, and only the
    // record's selected continuation (with `branch`, any continuation).
    bool CanMove(int fx, int fy, int tx, int ty) const;

    // Replaces the program's step along the record (by default the record
    // manager's Next); the main window steps with its own command so that
    // the move is shown as any other.
    void SetStepForward(std::function<void()> step) { m_stepForward = std::move(step); }
    // For repeatable variation choices.
    void SetSeed(quint32 seed) { m_random.seed(seed); }

signals:
    void switched(bool on);
    // true: hide the move list; false: show it as it was.
    void moveListHidden(bool hidden);

private:
    void programMove();

    TMoveManage& m_record;
    TTrainerSettings m_settings;
    bool m_on = false;
    bool m_listHidden = false;
    QTimer m_timer;
    QRandomGenerator m_random{QRandomGenerator::global()->generate()};
    std::function<void()> m_stepForward;
};

} // namespace dv
