/*
 * Drives an external analysis engine through a TUCCIThread. Prepare records the settings. Start
 * launches the process, then either sends the startup commands at once (UCCI) or first runs a UCI
 * handshake. A 30 ms timer drains the engine's output in poll. Each line is read as a handshake
 * option, a "bestmove" answer counted against the stops still owed, or an info line merged into
 * the TAnalysisLine kept for its multiPV number. m_searching and m_stopsPending record whether a
 * search runs and how many stop answers are outstanding, so late lines from a stopped search are
 * dropped.
 */
#include "EngineAnalysis.h"

#include "EnginePath.h"
#include "UCCIAnswer.h"
#include "UCCICommands.h"
#include "UCCIThread.h"

#include "core/MoveName.h"
#include "core/Rules.h"

#include <algorithm>
#include <cstdlib>

namespace dv {

namespace {

constexpr int PollMs = 30;
// An engine that does not answer "stop" with "bestmove" within this time
// is no longer waited for: its later lines count for the new search.
constexpr int StopAnswerMs = 2000;
constexpr int ShutdownGraceMs = 2000;

} // namespace

TEngineAnalysis::TEngineAnalysis(QObject* parent) : QObject(parent)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &TEngineAnalysis::poll);
    // The board and side to move are derived at once, so takeInfo can check moves before any
    // position is given.
    m_board = UCCIPositionBoard(m_position, &m_side);
}

TEngineAnalysis::~TEngineAnalysis()
{
    Shutdown();
}

void TEngineAnalysis::Prepare(const TEngineSettings& settings, const QString& programFolder)
{
    Shutdown();
    m_settings = settings;
    m_programFolder = programFolder;
    // Only checks that the path resolves; nothing is launched until Start.
    m_available = !ResolveEnginePath(settings.path, programFolder).isEmpty();
    m_error.clear();
}

void TEngineAnalysis::SetLineCount(int lines)
{
    // For example 0 becomes 1, and anything above MaxLines becomes MaxLines.
    m_lineCount = std::clamp(lines, 1, MaxLines);
}

void TEngineAnalysis::Start(const TUCCIPosition& position)
{
    m_error.clear();
    if (!m_available) {
        m_error = QStringLiteral("没有可用的分析引擎，请在引擎设置中指定主引擎。");
        emit linesChanged();
        return;
    }
    setState(asStarting);
    // A running engine keeps its process; SetPosition starts another search only once the
    // handshake is over.
    if (m_thread && !m_thread->Ended()) {
        SetPosition(position);
        return;
    }
    takePosition(position);
    // Collects a previous thread that has already ended before a new one replaces it.
    endThread(false);
    m_thread = std::make_unique<TUCCIThread>(ResolveEnginePath(m_settings.path, m_programFolder));
    m_thread->start();
    m_options = TEngineOptions{};
    m_sentLineCount = 0;
    m_searching = false;
    m_stopsPending = 0;
    m_poll.start();
    // A UCI engine is sent "uci", and finishStart then waits for "uciok" or for the protocol wait
    // measured from m_since.
    if (m_settings.protocol == epUCCI) {
        finishStart(false);
    } else {
        m_handshake = true;
        send(QStringLiteral("uci"));
        m_since.start();
    }
}

void TEngineAnalysis::SetPosition(const TUCCIPosition& position)
{
    takePosition(position);
    // During the handshake the position is only stored; finishStart runs go when the handshake
    // ends.
    if (m_state != asOff && !m_handshake && m_thread)
        go();
}

void TEngineAnalysis::takePosition(const TUCCIPosition& position)
{
    m_position = position;
    m_board = UCCIPositionBoard(position, &m_side);
    m_lines.clear();
    emit linesChanged();
}

void TEngineAnalysis::Stop()
{
    // The stop is counted as an owed "bestmove", so its answer is not taken for the engine ending
    // a later search on its own; m_since restarts the StopAnswerMs window.
    if (m_searching) {
        send(QStringLiteral("stop"));
        ++m_stopsPending;
        m_since.start();
        m_searching = false;
    }
    setState(asOff);
}

void TEngineAnalysis::Shutdown()
{
    m_poll.stop();
    if (m_thread) {
        if (!m_thread->Ended()) {
            send(QStringLiteral("stop"));
            send(QStringLiteral("quit"));
        }
        // wait returns false if the thread has not finished within the grace time; endThread then
        // requests a stop before waiting without limit.
        endThread(!m_thread->wait(QDeadlineTimer(ShutdownGraceMs)));
    }
    m_handshake = false;
    m_searching = false;
    m_stopsPending = 0;
    setState(asOff);
}

void TEngineAnalysis::poll()
{
    if (!m_thread) {
        m_poll.stop();
        return;
    }
    // Ended is read before draining, so lines written just before the process ended are still
    // handled in this pass.
    const bool ended = m_thread->Ended();
    for (QByteArray bytes; m_thread && m_thread->TakeLine(bytes);) {
        const QString line = QString::fromLocal8Bit(bytes).trimmed();
        emit engineLine(line);
        if (m_handshake) {
            if (line == QLatin1String("uciok")) {
                m_options.complete = true;
                finishStart(true);
            }
            else
                ReadEngineOption(line, m_options);
        } else {
            handle(line);
        }
    }
    if (m_handshake && m_since.elapsed() >= m_protocolWaitMs)
        finishStart(false);
    // After StopAnswerMs with no "bestmove", the owed answers are forgotten and info lines are
    // accepted again.
    if (m_stopsPending > 0 && m_since.elapsed() >= StopAnswerMs)
        m_stopsPending = 0;
    if (ended) {
        // A process id of 0 means the process never started, so the launch error is shown;
        // otherwise the engine exited.
        m_error = m_thread->ProcessId() == 0
                      ? QStringLiteral("分析引擎无法启动：%1").arg(m_thread->LaunchError())
                      : QStringLiteral("分析引擎已退出。");
        endThread(false);
        m_poll.stop();
        m_handshake = false;
        m_searching = false;
        m_stopsPending = 0;
        setState(asOff);
        emit linesChanged();
    }
}

void TEngineAnalysis::finishStart(bool uci)
{
    m_handshake = false;
    // UCI when "uciok" arrived or the settings ask for UCI; a timed-out handshake with other
    // settings falls back to UCCI commands.
    m_protocol = uci || m_settings.protocol == epUCI ? epUCI : epUCCI;
    const QStringList lines =
        m_protocol == epUCI
            ? UCIStartupCommands(m_options, m_settings.add)
            : UCCIStartupCommands(ResolveEnginePath(m_settings.openBook, m_programFolder), m_settings.add);
    for (const QString& line : lines)
        send(line);
    // No search starts if Stop came during the handshake.
    if (m_state != asOff)
        go();
}

// A search on the current position; one still running is stopped first and
// its late lines are left out until its "bestmove" comes.
void TEngineAnalysis::go()
{
    if (m_searching) {
        send(QStringLiteral("stop"));
        ++m_stopsPending;
        m_since.start();
    }
    // UCI engines are only told of options they offered.
    const int lines = m_protocol == epUCI ? std::min(m_lineCount, std::max(1, m_options.multiPVMax)) : m_lineCount;
    if (lines != m_sentLineCount && (m_protocol != epUCI || m_options.multiPVMax > 0)) {
        send(EngineMultiPVCommand(m_protocol, lines));
        m_sentLineCount = lines;
    }
    send(EnginePositionCommand(m_protocol, m_position));
    send(EngineInfiniteGoCommand(m_protocol));
    m_searching = true;
    setState(asRunning);
}

void TEngineAnalysis::handle(const QString& line)
{
    TUCCIAnswer answer;
    // A "bestmove" settles one owed stop; if none is owed, the engine finished the search by
    // itself.
    if (ParseUCCIAnswer(line, answer, m_protocol)) {
        if (m_stopsPending > 0)
            --m_stopsPending;
        else
            m_searching = false; // the engine ended the search itself (no move left)
        return;
    }
    TEngineInfo info;
    // Info lines are ignored while stop answers are still owed.
    if (m_stopsPending == 0 && ReadEngineInfo(m_protocol, line, info) && takeInfo(info))
        emit linesChanged();
}

// Keeps the line when its number was asked for; its variation is cut at the
// first move the position does not allow.
bool TEngineAnalysis::takeInfo(const TEngineInfo& info)
{
    if (info.multiPV > m_lineCount)
        return false;
    // A variation whose first move cannot be played here belongs to another
    // position: a search that outlived its "stop" (an engine slower than
    // the wait for its answer) must not lend its lines to the new one.
    if (!info.pv.empty()) {
        const TMove first = info.pv.front();
        if (m_board.at(first.fx, first.fy).Color != m_side || !canmove(m_board, first.fx, first.fy, first.tx, first.ty, true))
            return false;
    }
    const std::size_t index = std::size_t(info.multiPV - 1);
    if (m_lines.size() <= index) {
        m_lines.resize(index + 1);
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            m_lines[i].multiPV = int(i) + 1;
    }
    TAnalysisLine& out = m_lines[index];
    // Values an info line leaves at zero keep their earlier ones, so a line carrying only nodes
    // keeps the last depth and score.
    if (info.depth > 0)
        out.depth = info.depth;
    if (info.hasScore) {
        out.hasScore = true;
        out.mate = info.mate;
        // Engines score for the side to move; the sign is flipped for black so that positive
        // always favours red, and +35 with black to move is stored as -35.
        out.redScore = m_side == pcBlack ? -info.score : info.score;
    }
    if (info.nodes > 0)
        out.nodes = info.nodes;
    if (info.nps > 0)
        out.nps = info.nps;
    if (!info.pv.empty()) {
        out.pv.clear();
        out.names.clear();
        TBoard board = m_board;
        TPieceColor side = m_side;
        // Each move is checked and named on a running copy of the board, so the names follow the
        // position where each move is played, and the variation stops at the first move that
        // position refuses.
        for (const TMove m : info.pv) {
            if (board.at(m.fx, m.fy).Color != side || !canmove(board, m.fx, m.fy, m.tx, m.ty, true))
                break;
            out.names << getmovename(board, m.fx, m.fy, m.tx, m.ty, m_language);
            out.pv.push_back(m);
            dv::move(board, m.fx, m.fy, m.tx, m.ty);
            side = opponent(side);
        }
    }
    return true;
}

QString AnalysisScoreText(const TAnalysisLine& line)
{
    if (!line.hasScore)
        return QString();
    // Mate scores read as "+M5" or "-M3"; other scores are centipawns shown in pawns, so 35 gives
    // "+0.35" and -120 gives "-1.20".
    if (line.mate)
        return QStringLiteral("%1M%2").arg(QChar(line.redScore < 0 ? u'-' : u'+')).arg(std::abs(line.redScore));
    return QString::asprintf("%+.2f", line.redScore / 100.0);
}

void TEngineAnalysis::send(const QString& line)
{
    // Lines go out in the local 8-bit encoding ending in CR LF; with no thread the line is
    // dropped.
    if (m_thread)
        m_thread->Send((line + QStringLiteral("\r\n")).toLocal8Bit());
}

void TEngineAnalysis::setState(TState state)
{
    // stateChanged is emitted only when the state actually changes.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void TEngineAnalysis::endThread(bool kill)
{
    if (!m_thread)
        return;
    if (kill)
        m_thread->RequestStop();
    m_thread->wait();
    m_thread.reset();
}

} // namespace dv
