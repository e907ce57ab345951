#pragma once

#include "EngineProtocol.h"
#include "EngineSettings.h"
#include "UCCIAnswer.h"
#include "UCCIPosition.h"
#include "UCCIStatus.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>

namespace dv {

class TUCCIThread;

// How long the client waits for an engine before it gives up. Every wait is
// bounded, so a hung or crashed engine never holds the program.
struct TUCCIWaitLimits {
    int startMs = 2000;        // for the process to come up after launch
    int settleMs = 200;        // after it came up, before the first command is due
    int answerGraceMs = 5000;  // for "bestmove" after "stop", or after the time limit passed
    int depthSearchMs = 600000; // a finite depth search still running then is stopped; 0 = never
    int shutdownGraceMs = 2000; // for the engine to end after "quit" before it is killed
    int protocolMs = 2000;      // for "uciok" after "uci" when the protocol is found out at start
};

// One engine (role 0 the master, 1 the slave), speaking UCCI or UCI. The
// engine process starts on the first Think and lives until Shutdown; an
// engine that ended by itself is started again by the next Think. All calls
// belong to one thread (the interface thread); Think keeps that thread's
// events flowing while it waits, so StopThinking and Shutdown may be called
// from inside it.
class TUCCI : public QObject {
    Q_OBJECT

public:
    explicit TUCCI(QObject* parent = nullptr);
    ~TUCCI() override; // shuts the engine down

    // Takes the role's settings; the client is available when the engine path
    // resolves (see ResolveEnginePath). A running engine is shut down first.
    void Prepare(int role, const TEngineSettings& settings, const QString& programFolder);
    bool IsAvailable() const { return m_available; }
    bool IsBusy() const { return m_busy; }
    int Role() const { return m_role; }
    const TEngineSettings& Settings() const { return m_settings; }

    void SetWaitLimits(const TUCCIWaitLimits& limits) { m_limits = limits; }
    // Status and error texts in traditional characters.
    void SetTraditional(bool traditional) { m_traditional = traditional; }

    // Launches the engine and sends the start-up commands unless it runs.
    // With the protocol left to be found out it sends "uci" first and waits
    // (keeping events flowing) for "uciok"; an engine that does not answer
    // so is spoken to in UCCI.
    void Start();
    // The protocol the running engine speaks (or the chosen one before it runs).
    TEngineProtocol Protocol() const { return m_protocol; }
    // What the engine offered at start.
    const TEngineOptions& Options() const { return m_options; }
    // True while the engine process runs.
    bool IsRunning() const;
    // The engine's process id while it runs, else 0.
    qint64 ProcessId() const;

    // Queues the text and CR LF for the engine; nothing when it is not started.
    void SendCommand(const QString& command);
    // The next complete line from the engine; empty when none is complete.
    QString ReadLine();

    // Asks the engine to end its search; it then answers with its best move.
    void StopThinking();

    // Asks for a move in the position; true when an answer arrived (which may
    // still name no move, see TUCCIAnswer). On false, LastError() says why.
    bool Think(const TUCCIPosition& position, TUCCIAnswer& answer);

    // Sends "stop" and "quit", waits for the engine to end and kills it after
    // the grace period; then the client is not available until Prepare.
    void Shutdown();

    TUCCIError LastError() const { return m_lastError; }
    QString LastErrorText() const;

signals:
    // Status-bar text; empty when the engine stopped thinking.
    void statusText(const QString& text);
    // Command states depend on it; sent as soon as it changes.
    void busyChanged(bool busy);

private:
    bool awaitUciOk();
    void sendStartup();
    void setBusy(bool busy);
    void fail(TUCCIError error, const QString& detail = QString());
    void endThread(bool kill);
    qint64 searchLimitMs() const;

    int m_role = 0;
    bool m_available = false;
    bool m_busy = false;
    bool m_traditional = false;
    int m_statusUpdates = 0;
    TEngineSettings m_settings;
    QString m_programFolder;
    TUCCIWaitLimits m_limits;
    std::unique_ptr<TUCCIThread> m_thread;
    bool m_stopSent = false;
    QElapsedTimer m_sinceStop;
    TUCCIError m_lastError = ueNone;
    QString m_lastErrorDetail;
    TEngineProtocol m_protocol = epUCCI;
    TEngineOptions m_options;
};

} // namespace dv
