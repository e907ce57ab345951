// Live analysis with the real peer in both protocols, and with engines that
// garble their lines, never answer or die: the analysis never waits on them.

#include "PlayTestSupport.h"

#include "engines/EngineAnalysis.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// No call of the analysis may wait for the engine this long.
constexpr qint64 ImmediateMs = 300;

TUCCIPosition positionOf(const char* fen)
{
    TUCCIPosition p;
    int noCapture = 0;
    FENToPosition(QString::fromLatin1(fen), p.baseBoard, p.baseSide, noCapture, p.baseMoveNumber);
    return p;
}

// Every line's variation starts with the side to move and is legal throughout.
bool linesAreLegal(const TEngineAnalysis& analysis)
{
    TPieceColor start = pcNone;
    const TBoard board0 = UCCIPositionBoard(analysis.Position(), &start);
    for (const TAnalysisLine& line : analysis.Lines()) {
        if (line.names.size() != qsizetype(line.pv.size()))
            return false;
        TBoard board = board0;
        TPieceColor side = start;
        for (const TMove m : line.pv) {
            const std::vector<TMove> legal = legalMoves(board, side);
            if (std::find(legal.begin(), legal.end(), m) == legal.end())
                return false;
            move(board, m.fx, m.fy, m.tx, m.ty);
            side = opponent(side);
        }
    }
    return true;
}

class FairyStockfishAnalysis : public ::testing::TestWithParam<TEngineProtocol> {
protected:
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override { DV_REQUIRE_FAIRY_STOCKFISH(); }
};

// Both lines reach some depth with legal variations; the score is Red's
// whoever is to move; a new position clears the lines and is analysed next.
bool deepLines(const TEngineAnalysis& a, int lines, int depth)
{
    if (int(a.Lines().size()) < lines)
        return false;
    for (const TAnalysisLine& l : a.Lines())
        if (l.depth < depth || l.pv.empty() || !l.hasScore)
            return false;
    return true;
}

} // namespace

TEST_P(FairyStockfishAnalysis, AnalysesAndFollowsThePosition)
{
    TEngineAnalysis analysis;
    TEngineSettings s;
    s.path = FairyStockfishPath;
    s.protocol = GetParam();
    analysis.Prepare(s, QString());
    analysis.SetLineCount(2);
    struct Case {
        const char* name;
        const char* fen;
        bool redAhead;
    };
    const Case cases[] = {
        // Red has a rook more; Black to move.
        {"red ahead, black to move", "2bak4/9/4b4/p3p3p/9/9/P3P3P/4B4/4A4/R1BK1A3 b - - 0 1", true},
        // Black has a rook more; Red to move.
        {"black ahead, red to move", "r1bak4/9/4b4/p3p3p/9/9/P3P3P/4B4/4A4/2BK1A3 w - - 0 1", false},
    };
    QElapsedTimer clock;
    clock.start();
    analysis.Start(positionOf(cases[0].fen));
    EXPECT_LT(clock.elapsed(), ImmediateMs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.restart();
        analysis.SetPosition(positionOf(c.fen));
        EXPECT_LT(clock.elapsed(), ImmediateMs);
        EXPECT_TRUE(analysis.Lines().empty());
        ASSERT_TRUE(runEventsUntil([&] { return deepLines(analysis, 2, 6); }, 30000));
        EXPECT_TRUE(linesAreLegal(analysis));
        for (const TAnalysisLine& l : analysis.Lines())
            EXPECT_EQ(l.redScore > 200, c.redAhead) << l.redScore;
        EXPECT_EQ(analysis.State(), TEngineAnalysis::asRunning);
    }
    EXPECT_EQ(analysis.Protocol(), GetParam() == epUCCI ? epUCCI : epUCI);
    analysis.Stop();
    EXPECT_FALSE(analysis.IsRunning());
    // Stopped, the lines stay as they were.
    const int depth = analysis.Lines().front().depth;
    runEventsUntil([] { return false; }, 300);
    EXPECT_EQ(analysis.Lines().front().depth, depth);
    analysis.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Protocols, FairyStockfishAnalysis, ::testing::Values(epUCCI, epUCI, epAuto),
                         [](const auto& info) { return EngineProtocolName(info.param); });

namespace {

class ScriptAnalysis : public ScriptEngineFixture {
protected:
    void prepare(TEngineAnalysis& analysis, const QString& path)
    {
        TEngineSettings s;
        s.path = path;
        analysis.SetProtocolWait(200);
        analysis.Prepare(s, m_dir.path());
    }
};

} // namespace

// Garbled lines and lines of another position are left out, a variation
// is cut at its first illegal move;
// an engine that never answers, ignores "stop" or dies holds nothing up.
TEST_F(ScriptAnalysis, MisbehavingEnginesLeaveTheAnalysisUsable)
{
    struct Case {
        const char* name;
        const char* onGo; // shell commands run on "go"
        bool exits;
        const char* names; // the variation shown, or "" for no line
    };
    const Case cases[] = {
        {"garbles", "printf 'info \\001\\377 depth\\ninfo depth 3 score cp x\\ninfo depth 4 score 25 pv h2e2 h9g7 "
                    "a0a5 h0g2\\ninfo depth 5 score cp\\nnonsense\\n'",
         false, "炮二平五 马８进７"},
        // Black's move at the start: a line of another position.
        {"another position", "printf 'info depth 6 score 40 pv h9g7 h2e2\\n'", false, ""},
        {"never answers", ":", false, ""},
        {"dies", "exit 3", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEngineAnalysis analysis;
        prepare(analysis, engine(QStringLiteral("    go*) %1 ;;\n    quit*) exit 0 ;;").arg(QString::fromUtf8(c.onGo))));
        QElapsedTimer clock;
        clock.start();
        analysis.Start(TUCCIPosition{});
        analysis.SetPosition(TUCCIPosition{});
        EXPECT_LT(clock.elapsed(), ImmediateMs);
        runEventsUntil([&] { return !analysis.Lines().empty() || !analysis.IsRunning(); }, 3000);
        runEventsUntil([] { return false; }, 300); // lines that come late count too
        const QString names =
            analysis.Lines().empty() ? QString() : analysis.Lines().front().names.join(QLatin1Char(' '));
        EXPECT_EQ(names, QString::fromUtf8(c.names));
        EXPECT_EQ(analysis.Lines().empty(), *c.names == '\0');
        EXPECT_EQ(analysis.IsRunning(), !c.exits);
        EXPECT_EQ(analysis.ErrorText().isEmpty(), !c.exits) << analysis.ErrorText().toStdString();
        clock.restart();
        analysis.Stop();
        analysis.Start(TUCCIPosition{});
        EXPECT_LT(clock.elapsed(), ImmediateMs);
        const qint64 pid = readPidFile(pidFile());
        analysis.Shutdown();
        EXPECT_TRUE(processGone(pid));
        EXPECT_FALSE(analysis.IsRunning());
    }
}

// An engine that ignores "stop" and "quit" is killed at Shutdown.
TEST_F(ScriptAnalysis, DeafEngineIsKilled)
{
    TEngineAnalysis analysis;
    prepare(analysis, writeScript(m_dir, QStringLiteral("deaf"),
                                  QStringLiteral("trap '' TERM INT HUP\necho $$ > '%1'\n"
                                                 "while :; do read -r line || sleep 0.1; done\n")
                                      .arg(pidFile())));
    analysis.Start(TUCCIPosition{});
    ASSERT_TRUE(runEventsUntil([&] { return readPidFile(pidFile()) > 0; }, 3000));
    const qint64 pid = readPidFile(pidFile());
    analysis.Shutdown();
    EXPECT_TRUE(processGone(pid));
}
