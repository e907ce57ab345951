#pragma once

#include "EngineInfo.h"
#include "EngineProtocol.h"
#include "EngineSettings.h"
#include "UCCIPosition.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace dv {

class TUCCIThread;

// One line of the analysis as it is shown: the score from Red's view and
// the variation checked against the position and named move by move.
struct TAnalysisLine {
    int multiPV = 1;
    int depth = 0;
    bool hasScore = false;
    bool mate = false;
    int redScore = 0; // centipawns, or moves to mate, for Red (negative: Black is better)
    qint64 nps = 0;
    qint64 nodes = 0;
    std::vector<TMove> pv; // legal from the analysed position; may be empty
    QStringList names;     // the Chinese names of `pv`
};

// The score as the analysis shows it: Red's, in pawns ("+1.35"), or the
// moves to mate ("+M3" Red mates, "-M3" Black mates); empty without a score.
QString AnalysisScoreText(const TAnalysisLine& line);

// Infinite analysis of one position by an engine of its own (apart from
// the engines that play): started, moved to another position, stopped. It
// never waits: the engine's lines are read by a timer, so that an engine
// that garbles its lines or never answers cannot hold the window; such
// lines are left out and such an engine simply shows nothing.
class TEngineAnalysis : public QObject {
    Q_OBJECT

public:
    enum TState { asOff, asStarting, asRunning };

    explicit TEngineAnalysis(QObject* parent = nullptr);
    ~TEngineAnalysis() override;

    // New settings: a running engine is ended first.
    void Prepare(const TEngineSettings& settings, const QString& programFolder);
    bool IsAvailable() const { return m_available; }
    const TEngineSettings& Settings() const { return m_settings; }
    // Lines asked for (MultiPV), 1..MaxLines; taken at the next position.
    void SetLineCount(int lines);
    int LineCount() const { return m_lineCount; }
    void SetLanguage(TLanguage language) { m_language = language; }
    // How long "uciok" is awaited when the protocol is found out.
    void SetProtocolWait(int milliseconds) { m_protocolWaitMs = milliseconds; }

    // Analyses the position: the engine starts when it does not run, a
    // search running on another position is stopped first.
    void Start(const TUCCIPosition& position);
    // Follows the user's navigation: analysed at once while running,
    // remembered otherwise.
    void SetPosition(const TUCCIPosition& position);
    // Ends the search; the engine stays ready for the next Start.
    void Stop();
    // Ends the engine process.
    void Shutdown();

    TState State() const { return m_state; }
    bool IsRunning() const { return m_state != asOff; }
    // A search of the current position was sent and the engine has not
    // ended it (it ends one by itself when it reaches its depth or the
    // position has no move).
    bool Searching() const { return m_searching; }
    TEngineProtocol Protocol() const { return m_protocol; }
    const TUCCIPosition& Position() const { return m_position; }
    // The latest line for each MultiPV number, best first.
    const std::vector<TAnalysisLine>& Lines() const { return m_lines; }
    // Why the engine could not start or ended; empty otherwise.
    const QString& ErrorText() const { return m_error; }

    static constexpr int MaxLines = 5;

signals:
    void linesChanged();
    void stateChanged(TState state);
    // Every line the engine writes, as it comes (dvtool prints them).
    void engineLine(const QString& line);

private:
    void takePosition(const TUCCIPosition& position);
    void poll();
    void handle(const QString& line);
    void finishStart(bool uci);
    void go();
    void send(const QString& line);
    void setState(TState state);
    void endThread(bool kill);
    bool takeInfo(const TEngineInfo& info);

    TEngineSettings m_settings;
    QString m_programFolder;
    bool m_available = false;
    int m_lineCount = 1;
    int m_sentLineCount = 0;
    TLanguage m_language = lgSimplified;
    int m_protocolWaitMs = 2000;

    std::unique_ptr<TUCCIThread> m_thread;
    QTimer m_poll;
    QElapsedTimer m_since; // since "uci", or since the last "stop"
    TState m_state = asOff;
    TEngineProtocol m_protocol = epUCCI;
    TEngineOptions m_options;
    bool m_handshake = false; // "uci" sent, "uciok" awaited
    bool m_searching = false; // a search was sent and its "bestmove" has not come
    int m_stopsPending = 0;   // searches stopped whose "bestmove" is still due
    TUCCIPosition m_position;
    TBoard m_board;
    TPieceColor m_side = pcRed;
    std::vector<TAnalysisLine> m_lines;
    QString m_error;
};

} // namespace dv
