/*
 * Runs the engine process on its own thread. run launches the process, then loops: it writes what
 * Send queued and appends what the engine prints to the input buffer, until a stop is requested or
 * the process ends. The state moves from starting to running to ended, and tsEnded is stored only
 * after the last output is read.
 */
#include "UCCIThread.h"

#include <QElapsedTimer>
#include <QProcess>

namespace dv {

TUCCIThread::TUCCIThread(QString program) : m_program(std::move(program)) {}

TUCCIThread::~TUCCIThread()
{
    // Without the stop request, the loop would run until the engine exits, and wait would block
    // the destructor that long.
    RequestStop();
    wait();
}

void TUCCIThread::Send(const QByteArray& bytes)
{
    const std::lock_guard lock(m_outputLock);
    m_output.append(bytes);
}

QByteArray TUCCIThread::takeOutput()
{
    const std::lock_guard lock(m_outputLock);
    // Swaps the queue for an empty one under the lock, so Send can keep queueing while the thread
    // writes.
    return std::exchange(m_output, QByteArray());
}

QString TUCCIThread::LaunchError() const
{
    // m_launchError is written only before tsEnded is stored, so it is not read while the thread
    // may still be writing it.
    return Ended() ? m_launchError : QString();
}

void TUCCIThread::run()
{
    {
        // The process lives in this block, so it is destroyed before tsEnded is stored below.
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setProgram(m_program);
        process.start();
        if (!process.waitForStarted(LaunchTimeoutMs)) {
            m_launchError = process.errorString();
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(KillTimeoutMs);
            }
            m_state.store(tsEnded);
            return;
        }
        m_pid.store(process.processId());
        m_state.store(tsRunning);
        while (!m_stopRequested.load() && process.state() == QProcess::Running) {
            const QByteArray output = takeOutput();
            if (!output.isEmpty())
                process.write(output);
            if (process.bytesToWrite() > 0)
                process.waitForBytesWritten(PollMs);
            QElapsedTimer poll;
            poll.start();
            // An engine that closed its output makes the wait return at
            // once; the loop must not spin then.
            if (!process.waitForReadyRead(PollMs) && poll.elapsed() < PollMs)
                QThread::msleep(PollMs);
            m_input.Append(process.readAll());
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(KillTimeoutMs);
        }
        // Picks up what the engine printed before it ended, so that once Ended() is true the input
        // buffer is complete.
        m_input.Append(process.readAll());
    }
    m_state.store(tsEnded);
}

} // namespace dv
