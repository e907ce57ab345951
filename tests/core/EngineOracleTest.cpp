// Legal moves compared with a real engine on positions from master games.

#include "core/Fen.h"
#include "core/MoveGen.h"
#include "core/Rules.h"
#include "support/FairyStockfish.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

using namespace dv;

namespace {

// ICCS in lower case as the engine writes it: files a-i from Red's left,
// ranks 0-9 from Red's side.
QString iccs(const TMove& m)
{
    // The engine counts ranks from Red's side while the board's row index runs the other way, so
    // each rank is 9 minus the row. The move (7,7) to (4,7) becomes "h2e2", the lower-case form of
    // what geticcs writes.
    return QStringLiteral("%1%2%3%4")
        .arg(QChar(u'a' + m.fx))
        .arg(9 - m.fy)
        .arg(QChar(u'a' + m.tx))
        .arg(9 - m.ty);
}

// Drives an external engine process over the UCCI text protocol. Every call writes a command and
// then blocks on the replies line by line, so calls must follow one another on a single thread.
class Engine {
public:
    // Waits up to 5 s for the process to start, then sends "ucci". It succeeds only when a line
    // reading exactly "ucciok" arrives; earlier lines are dropped, and a 10 s silence counts as
    // failure.
    bool start()
    {
        m_process.start(test::FairyStockfishPath, {});
        if (!m_process.waitForStarted(5000))
            return false;
        send("ucci");
        return readUntil(QStringLiteral("ucciok")).has_value();
    }

    // Only a process that is still running is asked to quit. If it has not exited after 3 s it is
    // killed, so a hung engine does not outlive the test.
    ~Engine()
    {
        if (m_process.state() != QProcess::NotRunning) {
            send("quit");
            if (!m_process.waitForFinished(3000))
                m_process.kill();
        }
    }

    // The engine's legal moves of a position, from "go perft 1".
    std::optional<std::set<QString>> legalMoves(const QString& fen)
    {
        // Each call sends a full FEN with no move list, so every query stands alone and the engine
        // keeps no position between calls.
        send(("position fen " + fen).toLatin1());
        send("go perft 1");
        std::set<QString> moves;
        // A perft of depth 1 reports each legal move with a count of 1. Any other output, such as
        // info lines, fails this pattern and is ignored.
        static const QRegularExpression moveLine(QStringLiteral("^([a-i][0-9][a-i][0-9]): 1$"));
        while (auto line = readLine()) {
            // This line ends the listing, and the moves gathered so far are the answer. If output
            // stops before it, readLine gives nullopt and the loop ends with nullopt.
            if (line->startsWith(QLatin1String("Nodes searched")))
                return moves;
            const auto match = moveLine.match(*line);
            if (match.hasMatch())
                moves.insert(match.captured(1));
        }
        return std::nullopt;
    }

private:
    void send(const QByteArray& line) { m_process.write(line + '\n'); }

    // Waits in 10 s steps until a whole line is buffered. A wait that brings no data gives
    // nullopt. Trimming removes "\r" and any surrounding spaces.
    std::optional<QString> readLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return std::nullopt;
        return QString::fromLatin1(m_process.readLine()).trimmed();
    }

    // Discards every line until one equals the text exactly. Nullopt means the output went silent
    // first.
    std::optional<QString> readUntil(const QString& text)
    {
        while (auto line = readLine())
            if (*line == text)
                return line;
        return std::nullopt;
    }

    QProcess m_process;
};

// Move lists of the games of a PGN file written in lower-case ICCS.
std::vector<QStringList> readIccsGames(const QString& path)
{
    QFile file(path);
    // An unreadable file gives no games at all, which then fails the game-count assertion.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<QStringList> games;
    // The word boundaries keep the pattern from matching four characters that sit inside a longer
    // token.
    static const QRegularExpression move(QStringLiteral("\\b([a-i][0-9][a-i][0-9])\\b"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Each "[Event" tag opens a new game. Tag lines never yield moves, and move text before
        // the first tag is skipped because no game exists yet.
        if (line.startsWith(QLatin1String("[Event")))
            games.emplace_back();
        if (line.startsWith(QLatin1Char('[')) || games.empty())
            continue;
        for (const auto& m : move.globalMatch(line))
            games.back() << m.captured(1);
    }
    return games;
}

} // namespace

TEST(EngineOracle, LegalMovesEqualFairyStockfishOnMasterGames)
{
    DV_REQUIRE_FAIRY_STOCKFISH();
    Engine engine;
    ASSERT_TRUE(engine.start()) << "fairy-stockfish did not answer ucci";

    const auto games = readIccsGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
    // The file must hold exactly 1391 games, so a truncated or missing data file fails here.
    ASSERT_EQ(games.size(), 1391u);

    int positions = 0;
    // Only every fourth game is replayed (games 0, 4, …, 1388), which makes 348 games.
    for (size_t g = 0; g < games.size(); g += 4) {
        TBoard board = InitialBoard;
        TPieceColor side = pcRed;
        for (const QString& played : games[g]) {
            // The counters are fixed at 0 and 1, so only the board and the side to move enter the
            // comparison.
            const QString fen = PositionToFEN(board, side, 0, 1);
            const std::vector<TMove> ours = legalMoves(board, side);
            std::set<QString> mine;
            for (const TMove& m : ours)
                mine.insert(iccs(m));
            const auto theirs = engine.legalMoves(fen);
            ASSERT_TRUE(theirs.has_value()) << "engine stopped answering at " << fen.toStdString();
            // Both lists are sets, so move order does not matter and duplicates collapse.
            ASSERT_EQ(mine, *theirs) << "game " << g << " position " << fen.toStdString();
            ++positions;

            // The recorded move is looked up among our own legal moves, and the next position is
            // reached only through a move our generator allows. The current position has already
            // been compared before a refusal ends the game.
            const auto it = std::find_if(ours.begin(), ours.end(), [&](const TMove& m) { return iccs(m) == played; });
            if (it == ours.end())
                break; // a recorded move the rules refuse ends the game here
            move(board, it->fx, it->fy, it->tx, it->ty);
            side = opponent(side);
        }
    }
    // The 2000-position minimum catches a replay that stops early in most games.
    EXPECT_GE(positions, 2000);
    std::printf("compared %d positions with fairy-stockfish\n", positions);
}
