/*
 * Runs the training mode over a record held by TMoveManage, only moving through it and never
 * changing it. StepCheck is the hub, called after each user move, each navigation step, a change
 * of side and switching on: it switches off at the record's end, and otherwise arms a single-shot
 * timer when the program's colour is to move. When the timer fires, programMove may pick a random
 * continuation, steps forward through m_stepForward and calls StepCheck again. CanMove limits the
 * user to the record's continuations. m_listHidden records what was last emitted, so each hide
 * signal is later matched by one show.
 */
#include "Trainer.h"

#include "record/MoveManage.h"

#include <algorithm>

namespace dv {

namespace {

// The program's variation choice draws from this many values, then takes
// the remainder by the number of continuations.
constexpr quint32 BranchDraws = 9234;

// Compares only the from and to squares of the node, each narrowed to the node's 8-bit
// coordinates.
bool sameMove(const TMoveNode& node, int fx, int fy, int tx, int ty)
{
    return node.from == TNodeSquare{std::int8_t(fx), std::int8_t(fy)} &&
           node.to == TNodeSquare{std::int8_t(tx), std::int8_t(ty)};
}

} // namespace

TTrainer::TTrainer(TMoveManage& record, QObject* parent) : QObject(parent), m_record(record)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TTrainer::programMove);
    // By default the program steps with the record's own Next; SetStepForward can replace this.
    m_stepForward = [this] { m_record.Next(); };
}

void TTrainer::SetSettings(const TTrainerSettings& settings)
{
    m_settings = settings;
    // An unknown type becomes 0, so the program plays black.
    if (m_settings.type < 0 || m_settings.type > 2)
        m_settings.type = 0;
    m_settings.timeMs = std::clamp(m_settings.timeMs, 0, MaxTimeMs);
}

void TTrainer::SetType(int type)
{
    TTrainerSettings s = m_settings;
    s.type = type;
    SetSettings(s);
    StepCheck();
}

void TTrainer::SetTime(int milliseconds)
{
    TTrainerSettings s = m_settings;
    s.timeMs = milliseconds;
    SetSettings(s);
}

void TTrainer::SetBranch(bool on)
{
    m_settings.branch = on;
}

void TTrainer::SetHideList(bool on)
{
    m_settings.hideList = on;
    // The signal is sent only while training is on and the state actually changes; while off, the
    // setting is just stored for the next SwitchOn.
    if (!m_on || on == m_listHidden)
        return;
    m_listHidden = on;
    emit moveListHidden(on);
}

void TTrainer::SwitchOn()
{
    if (m_on)
        return;
    m_on = true;
    emit switched(true);
    // The list is not hidden when training starts at the record's last move.
    if (m_settings.hideList && !m_record.IsLast()) {
        m_listHidden = true;
        emit moveListHidden(true);
    }
    StepCheck();
}

void TTrainer::SwitchOff()
{
    if (!m_on)
        return;
    m_on = false;
    m_timer.stop();
    if (m_listHidden) {
        m_listHidden = false;
        emit moveListHidden(false);
    }
    emit switched(false);
}

TPieceColor TTrainer::ProgramColor() const
{
    switch (m_settings.type) {
    case 0:
        return pcBlack;
    case 1:
        return pcRed;
    default:
        return pcNone;
    }
}

void TTrainer::StepCheck()
{
    if (!m_on)
        return;
    if (m_record.IsLast()) {
        SwitchOff();
        return;
    }
    // A zero delay is run as 1 ms, so the move still comes from the timer and not from inside this
    // call. A running timer is left as it is, so repeated checks do not restart the delay.
    if (!m_timer.isActive() && m_record.currcolor() == ProgramColor())
        m_timer.start(std::max(m_settings.timeMs, 1));
}

bool TTrainer::CanMove(int fx, int fy, int tx, int ty) const
{
    const TPieceColor side = m_record.currcolor();
    // For type 2 the program colour is pcNone, so this test never blocks the user.
    if (side == ProgramColor())
        return false;
    const TMoveNode& node = m_record.currmovenode();
    if (node.child.empty())
        return false;
    if (m_settings.branch)
        return std::any_of(node.child.begin(), node.child.end(),
                           [&](const auto& c) { return sameMove(*c, fx, fy, tx, ty); });
    // The selected index is clamped into 0..size-1, so a node with select out of range still names
    // a real child.
    const std::size_t selected =
        std::size_t(std::clamp<std::int32_t>(node.select, 0, std::int32_t(node.child.size()) - 1));
    return sameMove(*node.child[selected], fx, fy, tx, ty);
}

void TTrainer::programMove()
{
    // It is stopped again because programMove may also be reached without a timeout.
    m_timer.stop();
    if (!m_on)
        return;
    TMoveNode& node = m_record.currmovenode();
    if (node.child.empty()) {
        SwitchOff();
        return;
    }
    // The user may have moved in the meantime, so the program moves only when its own colour is
    // still to move.
    if (m_record.currcolor() != ProgramColor())
        return;
    // Example: with 3 continuations, a draw of 9233 gives 9233 % 3 = 2, so the third child is
    // chosen.
    if (m_settings.branch)
        node.select = std::int32_t(m_random.bounded(BranchDraws) % quint32(node.child.size()));
    m_stepForward();
    StepCheck();
}

} // namespace dv
