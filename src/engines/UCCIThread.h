#pragma once

#include "UCCILineBuffer.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

namespace dv {

// Runs one engine process and moves text between it and the client. The
// process lives in this thread; the client and the thread share only the two
// buffers, each behind its own lock, and a few atomic flags. The thread ends
// when the process exits or when a stop is requested, in which case a
// process still running is killed and reaped.
class TUCCIThread : public QThread {
public:
    static constexpr int PollMs = 10;
    static constexpr int LaunchTimeoutMs = 5000;
    static constexpr int KillTimeoutMs = 5000;

    explicit TUCCIThread(QString program);
    ~TUCCIThread() override; // stops and waits; the process never outlives the object

    // Queues bytes for the engine's standard input.
    void Send(const QByteArray& bytes);
    // The next complete line from the engine's output (standard error included).
    bool TakeLine(QByteArray& line) { return m_input.TakeLine(line); }
    void ClearInput() { m_input.Clear(); }

    // True from a successful launch until the loop ends.
    bool ProcessRunning() const { return m_state.load() == tsRunning; }
    // True once the loop is over: the launch failed, the process exited or
    // was stopped. All output read by then is in the input buffer.
    bool Ended() const { return m_state.load() == tsEnded; }
    // The process id once launched, else 0.
    qint64 ProcessId() const { return m_pid.load(); }
    // Why the launch failed; empty when it did not. Valid once Ended().
    QString LaunchError() const;

    void RequestStop() { m_stopRequested.store(true); }

protected:
    void run() override;

private:
    enum TState { tsStarting, tsRunning, tsEnded };

    QByteArray takeOutput();

    const QString m_program;
    std::mutex m_outputLock;
    QByteArray m_output;
    TUCCILineBuffer m_input;
    std::atomic<int> m_state{tsStarting};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<qint64> m_pid{0};
    QString m_launchError; // written before the state becomes tsEnded
};

} // namespace dv
