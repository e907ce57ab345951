#include "UCCI.h"

#include "EnginePath.h"
#include "UCCICommands.h"
#include "UCCIThread.h"

#include "core/InternalError.h"

#include <QCoreApplication>
#include <QThread>

namespace dv {

namespace {

constexpr int StatusIntervalMs = 500;
constexpr int StartPollMs = 50;
constexpr int ThinkPollMs = 10;

// Engines talk 8-bit text in the system's code page.
QString fromEngine(const QByteArray& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

QByteArray toEngine(const QString& text)
{
    return text.toLocal8Bit();
}

} // namespace

TUCCI::TUCCI(QObject* parent) : QObject(parent) {}

TUCCI::~TUCCI()
{
    Shutdown();
}

void TUCCI::Prepare(int role, const TEngineSettings& settings, const QString& programFolder)
{
    if (m_thread)
        Shutdown();
    m_role = role;
    m_settings = settings;
    m_programFolder = programFolder;
    m_available = !ResolveEnginePath(settings.path, programFolder).isEmpty();
    m_protocol = settings.protocol == epUCI ? epUCI : epUCCI;
}

void TUCCI::Start()
{
    if (!m_available)
        return;
    if (m_thread && !m_thread->Ended())
        return;
    endThread(false); // an engine that ended by itself is started afresh
    const QString program = ResolveEnginePath(m_settings.path, m_programFolder);
    if (program.isEmpty())
        return;
    m_thread = std::make_unique<TUCCIThread>(program);
    m_thread->start();
    m_options = TEngineOptions{};
    QElapsedTimer clock;
    clock.start();
    if (m_settings.protocol == epUCCI) {
        m_protocol = epUCCI;
        sendStartup();
    } else {
        SendCommand(QStringLiteral("uci"));
        const bool uci = awaitUciOk();
        m_protocol = uci || m_settings.protocol == epUCI ? epUCI : epUCCI;
        sendStartup();
    }
    while (!m_thread->ProcessRunning() && !m_thread->Ended() && clock.elapsed() < m_limits.startMs)
        QThread::msleep(StartPollMs);
    if (m_thread->ProcessRunning())
        QThread::msleep(m_limits.settleMs);
}

// The option lines before "uciok" are kept; false when "uciok" does not come
// in time or the engine ends. Like the rest of Start it lets no events run:
// a stop or shutdown asked for meanwhile finds the search not yet begun and
// would be lost.
bool TUCCI::awaitUciOk()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < m_limits.protocolMs) {
        const bool ended = m_thread->Ended();
        for (QByteArray line; m_thread->TakeLine(line);) {
            const QString text = fromEngine(line).trimmed();
            if (text == QLatin1String("uciok")) {
                m_options.complete = true;
                return true;
            }
            ReadEngineOption(text, m_options);
        }
        if (ended)
            return false;
        QThread::msleep(ThinkPollMs);
    }
    return false;
}

void TUCCI::sendStartup()
{
    const QStringList lines =
        m_protocol == epUCI
            ? UCIStartupCommands(m_options, m_settings.add)
            : UCCIStartupCommands(ResolveEnginePath(m_settings.openBook, m_programFolder), m_settings.add);
    for (const QString& line : lines)
        SendCommand(line);
}

bool TUCCI::IsRunning() const
{
    return m_thread && m_thread->ProcessRunning();
}

qint64 TUCCI::ProcessId() const
{
    return IsRunning() ? m_thread->ProcessId() : 0;
}

void TUCCI::SendCommand(const QString& command)
{
    if (m_thread)
        m_thread->Send(toEngine(command) + "\r\n");
}

QString TUCCI::ReadLine()
{
    QByteArray line;
    if (!m_thread || !m_thread->TakeLine(line))
        return QString();
    return fromEngine(line);
}

void TUCCI::StopThinking()
{
    SendCommand(QStringLiteral("stop"));
    if (m_busy && m_thread && !m_stopSent) {
        m_stopSent = true;
        m_sinceStop.start();
    }
}

bool TUCCI::Think(const TUCCIPosition& position, TUCCIAnswer& answer)
{
    answer = TUCCIAnswer{};
    m_lastError = ueNone;
    m_lastErrorDetail.clear();
    if (m_busy) {
        fail(ueBusy);
        return false;
    }
    Start();
    if (!m_available) {
        fail(ueNotAvailable);
        return false;
    }
    if (!m_thread || (m_thread->Ended() && m_thread->ProcessId() == 0)) {
        fail(ueStartFailed, m_thread ? m_thread->LaunchError() : QString());
        endThread(false);
        return false;
    }

    setBusy(true);
    m_thread->ClearInput(); // a late line from an earlier search is no answer to this one
    m_stopSent = false;
    SendCommand(EnginePositionCommand(m_protocol, position) + QStringLiteral("\r\n") +
                EngineGoCommand(m_protocol, m_settings));
    const qint64 limitMs = searchLimitMs();
    QElapsedTimer clock;
    clock.start();
    qint64 lastStatus = 0;
    bool answered = false;
    for (;;) {
        if (!m_available || !m_thread) {
            fail(ueShutDown);
            break;
        }
        if (clock.elapsed() - lastStatus >= StatusIntervalMs) {
            lastStatus = clock.elapsed();
            emit statusText(UCCIThinkingStatus(m_role, ++m_statusUpdates, m_traditional));
        }
        // Looked at before reading, so that an engine that answered and then
        // exited still counts as answered.
        const bool ended = m_thread->Ended();
        for (QByteArray line; !answered && m_thread->TakeLine(line);)
            answered = ParseUCCIAnswer(fromEngine(line), answer, m_protocol);
        if (answered)
            break;
        if (ended) {
            fail(ueExited);
            endThread(false);
            break;
        }
        if (!m_stopSent && limitMs > 0 && clock.elapsed() >= limitMs)
            StopThinking();
        if (m_stopSent && m_sinceStop.elapsed() >= m_limits.answerGraceMs) {
            fail(ueNoAnswer);
            endThread(true);
            break;
        }
        QThread::msleep(ThinkPollMs);
        QCoreApplication::processEvents();
    }
    if (!answered)
        answer = TUCCIAnswer{};
    setBusy(false);
    emit statusText(QString());
    return answered;
}

void TUCCI::Shutdown()
{
    if (m_thread) {
        if (!m_thread->Ended()) {
            SendCommand(QStringLiteral("stop"));
            SendCommand(QStringLiteral("quit"));
        }
        if (!m_thread->wait(QDeadlineTimer(m_limits.shutdownGraceMs)))
            endThread(true);
        endThread(false);
    }
    m_available = false;
}

QString TUCCI::LastErrorText() const
{
    return UCCIErrorText(m_role, m_lastError, m_lastErrorDetail, m_traditional);
}

void TUCCI::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void TUCCI::fail(TUCCIError error, const QString& detail)
{
    m_lastError = error;
    m_lastErrorDetail = detail;
}

// Ends the pipe thread (killing the engine when asked to and it still runs)
// and frees it; the thread's own waits are bounded, so this is too.
void TUCCI::endThread(bool kill)
{
    if (!m_thread)
        return;
    if (kill)
        m_thread->RequestStop();
    m_thread->wait();
    DV_ASSERT(m_thread->Ended()); // also orders the thread's last writes before the free
    m_thread.reset();
}

// An infinite analysis is the user's to end: it has no limit of its own.
// Every other search that runs past its limit is stopped, so that an engine
// that overruns never holds the program.
qint64 TUCCI::searchLimitMs() const
{
    if (UCCISearchIsInfinite(m_settings))
        return 0;
    if (!m_settings.useDeep)
        return qint64(m_settings.time) * 1000 + m_limits.answerGraceMs;
    return m_limits.depthSearchMs;
}

} // namespace dv
