/*
 * Runs engine play on one record. ChooseMode and the user's moves queue turnCheck, which after the
 * turn delay fires EngineMove for the engine that is due. EngineMove locks the record and waits in
 * TUCCI::Think, during which the record may change. It then checks that the answer still belongs
 * to the record's position and is legal before entering it. m_playGeneration, raised by EndPlay,
 * marks answers from before a record change so they are dropped. A win ends the mode, and an
 * unplayable answer stops automatic play.
 */
#include "EnginePlay.h"

#include "EnginePlayTexts.h"
#include "UCCIRecordPosition.h"

#include "core/Rules.h"
#include "record/MoveManage.h"

namespace dv {

TEnginePlay::TEnginePlay(TMoveManage& record, QObject* parent)
    : QObject(parent), m_record(record), m_trainer(record)
{
    // Each turn check arms one delayed move. The timeout asks dueEngine again, since the record or
    // mode may have changed during the delay.
    m_turnTimer.setSingleShot(true);
    connect(&m_turnTimer, &QTimer::timeout, this, [this] {
        if (const int role = dueEngine(); role != NoEngine)
            EngineMove(role);
    });
    // Both engines feed the same status text and command refresh signals.
    for (TUCCI* engine : {&m_master, &m_slave}) {
        connect(engine, &TUCCI::statusText, this, &TEnginePlay::statusText);
        connect(engine, &TUCCI::busyChanged, this, &TEnginePlay::commandsChanged);
    }
}

TEnginePlay::~TEnginePlay() = default;

void TEnginePlay::ShutdownEngines()
{
    m_master.Shutdown();
    m_slave.Shutdown();
}

void TEnginePlay::PrepareEngines(const TEngineSettings& master, const TEngineSettings& slave,
                                 const QString& programFolder)
{
    // The old processes end before new settings are taken. Mode 0 follows because the mode may
    // name an engine that is now unavailable.
    ShutdownEngines();
    m_master.Prepare(MasterEngine, master, programFolder);
    m_slave.Prepare(SlaveEngine, slave, programFolder);
    setMode(0);
}

void TEnginePlay::SetTraditional(bool traditional)
{
    m_traditional = traditional;
    m_master.SetTraditional(traditional);
    m_slave.SetTraditional(traditional);
}

void TEnginePlay::ChooseMode(int mode)
{
    m_trainer.SwitchOff();
    setMode(CheckedEngineMode(mode));
    emit boardTurnRequested(ModeTurnsBoard(m_mode));
    // Queued, so the engine due in the new mode starts only after the menu handler has returned.
    PostTurnCheck();
}

bool TEnginePlay::Locked() const
{
    return m_record.Locked;
}

TEngineCommandStates TEnginePlay::CommandStates() const
{
    TEngineCommandStates states =
        EngineCommandStates(m_master.IsAvailable(), m_master.IsBusy(), m_slave.IsAvailable(), m_slave.IsBusy());
    // An engine's move would change the record: none is asked for on a
    // record the user may not change.
    states.masterMove = states.masterMove && m_record.IsEditable();
    states.slaveMove = states.slaveMove && m_record.IsEditable();
    return states;
}

bool TEnginePlay::ModeEnabled(int mode) const
{
    return EngineModeEnabled(mode, m_master.IsAvailable(), m_slave.IsAvailable());
}

bool TEnginePlay::EngineMove(int role)
{
    TUCCI& engine = Engine(role);
    if (!m_record.IsEditable() || !engine.IsAvailable() || engine.IsBusy())
        return false;
    const QString caption = EngineMoveCaption(role, m_traditional);
    // Side, position and generation are captured before Think, because the record may be replaced
    // while the engine thinks.
    const TPieceColor side = m_record.currcolor();
    const TUCCIPosition position = UCCIPositionFromRecord(m_record);
    const int generation = m_playGeneration;
    lock();
    TUCCIAnswer answer;
    const bool answered = engine.Think(position, answer);
    // The record's lock is lifted right after Think. m_thinking stays true until the end, so
    // lockChanged(false) is emitted only once.
    m_record.Locked = false;
    // EndPlay ran during Think: the answer is dropped without a message.
    if (generation != m_playGeneration) {
        m_thinking = false;
        emit lockChanged(false);
        return true;
    }

    // The record may have been replaced while the engine thought (a file
    // opened, a new record): the answer belongs to a position that is gone.
    TPieceColor askedSide = pcNone;
    // The position's board and side to move are rebuilt and compared with the record now. If they
    // differ, the answer is silently dropped.
    const bool samePosition = m_record.board() == UCCIPositionBoard(position, &askedSide) &&
                              m_record.currcolor() == askedSide;
    if (!answered) {
        // A shutdown is not reported, since the engine was ended on purpose.
        if (engine.LastError() != ueShutDown)
            emit message(caption, engine.LastErrorText(), pmWarning);
    } else if (samePosition) {
        bool entered = false;
        if (answer.hasMove()) {
            const TBoard before = m_record.board();
            // Only a legal answer reaches the record. A refused one emits moveRefused so the board
            // can show the record again.
            if (IsLegalAnswer(before, side, answer)) {
                emit engineMoveEntering();
                entered = m_record.move(answer.fx, answer.fy, answer.tx, answer.ty);
            }
            if (entered)
                emit engineMoved(before, answer.fx, answer.fy, answer.tx, answer.ty);
            else
                emit moveRefused();
        }
        // A draw offer, resignation or no move is shown as information instead of going through
        // afterMove.
        if (answer.outcome == uoMove)
            afterMove(role, side, answer, entered);
        else
            emit message(caption, EngineOutcomeText(role, side, answer.outcome, m_traditional), pmInformation);
    }
    m_thinking = false;
    emit lockChanged(false);
    return true;
}

void TEnginePlay::StopThinking()
{
    // Leaving a two-sided mode first means the moves the stopped engines return hand the turn to
    // nobody.
    if (IsTwoSidedMode(m_mode))
        setMode(0);
    for (TUCCI* engine : {&m_master, &m_slave})
        if (engine->IsBusy())
            engine->StopThinking();
}

void TEnginePlay::EndPlay()
{
    // Raised before the engines are stopped, so the answers they still return are dropped in
    // EngineMove.
    ++m_playGeneration;
    m_turnTimer.stop();
    if (m_mode != 0) {
        const bool turned = ModeTurnsBoard(m_mode);
        setMode(0);
        // The board turns back only if the mode had turned it.
        if (turned)
            emit boardTurnRequested(false);
    }
    for (TUCCI* engine : {&m_master, &m_slave})
        if (engine->IsBusy())
            engine->StopThinking();
}

void TEnginePlay::PostTurnCheck()
{
    QMetaObject::invokeMethod(this, &TEnginePlay::turnCheck, Qt::QueuedConnection);
}

void TEnginePlay::UserMoved()
{
    m_trainer.StepCheck();
    // A winning user move ends the mode with its message; otherwise the engine playing the next
    // side may be due.
    if (m_mode != 0 && !announceWinner(ResultCaption(m_traditional)))
        PostTurnCheck();
}

bool TEnginePlay::CanUserMove(int fx, int fy, int tx, int ty) const
{
    // While the trainer is on, it alone decides; otherwise only the record's editability counts.
    if (m_trainer.IsOn())
        return m_trainer.CanMove(fx, fy, tx, ty);
    return m_record.IsEditable();
}

void TEnginePlay::SetTrainerOn(bool on)
{
    if (!on) {
        m_trainer.SwitchOff();
        return;
    }
    // Mode 0 and stopping a busy engine come before the trainer starts, so no engine moves for
    // either side while training.
    setMode(0);
    if (CommandStates().stop)
        StopThinking();
    m_trainer.SwitchOn();
}

void TEnginePlay::setMode(int mode)
{
    m_mode = mode;
    emit modeChanged(mode);
}

void TEnginePlay::turnCheck()
{
    // Nothing due, such as black to move in mode 1, means the timer is not started.
    if (dueEngine() != NoEngine)
        m_turnTimer.start(m_turnDelayMs);
}

int TEnginePlay::dueEngine() const
{
    if (!m_record.IsEditable() || m_mode == 0)
        return NoEngine;
    const int role = EngineForSide(m_mode, m_record.currcolor());
    if (role == NoEngine)
        return NoEngine;
    const TUCCI& engine = Engine(role);
    // A busy engine is not asked again; its answer of the moment hands on the turn.
    return engine.IsAvailable() && !engine.IsBusy() ? role : NoEngine;
}

void TEnginePlay::lock()
{
    m_record.Locked = true;
    m_thinking = true;
    emit lockChanged(true);
}

void TEnginePlay::afterMove(int role, TPieceColor side, const TUCCIAnswer& answer, bool entered)
{
    const QString caption = EngineMoveCaption(role, m_traditional);
    if (announceWinner(caption))
        return;
    if (entered) {
        PostTurnCheck();
        return;
    }
    // Asking again would bring the same answer, again and again: an engine
    // that plays this side automatically is stopped instead.
    const bool automatic = EngineForSide(m_mode, m_record.currcolor()) != NoEngine;
    if (automatic)
        setMode(0);
    emit message(caption, UnplayableAnswerText(role, side, answer, automatic, m_traditional), pmWarning);
}

bool TEnginePlay::announceWinner(const QString& caption)
{
    // pcNone means the game goes on.
    const TPieceColor winner = getwinner(m_record.board());
    if (winner == pcNone)
        return false;
    setMode(0);
    emit message(caption, WinnerText(winner, m_traditional), pmInformation);
    return true;
}

} // namespace dv
