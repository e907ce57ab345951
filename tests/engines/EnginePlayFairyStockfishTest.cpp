// Engine play with the real peer: fairy-stockfish plays both sides through
// the play logic, the moves entering the record as the user's would; each
// scenario in UCCI and in UCI.

#include "PlayTestSupport.h"

#include "engines/EnginePlay.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

class FairyStockfishPlay : public ::testing::TestWithParam<TEngineProtocol> {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        DV_REQUIRE_FAIRY_STOCKFISH();
        ASSERT_TRUE(startRecord(m_record));
        m_play.SetTurnDelay(0);
        QObject::connect(&m_play, &TEnginePlay::message,
                         [this](const QString&, const QString& text, TPlayMessageIcon) { m_messages << text; });
    }

    static TEngineSettings depthLimited(int depth)
    {
        TEngineSettings s;
        s.path = FairyStockfishPath;
        s.deep = depth;
        s.protocol = GetParam();
        return s;
    }

    TMoveManage m_record;
    TEnginePlay m_play{m_record};
    QStringList m_messages;
};

} // namespace

// Mode 5: the master plays red, the slave black, until one side wins; the
// engines know the position only from the record's line.
TEST_P(FairyStockfishPlay, TwoEnginesPlayAWholeGame)
{
    constexpr int MaxPlies = 400; // a stronger master wins long before
    m_play.PrepareEngines(depthLimited(5), depthLimited(1), QString());
    int captures = 0;
    QObject::connect(&m_play, &TEnginePlay::engineMoved, [&](const TBoard& before, int, int, int tx, int ty) {
        captures += isEmpty(before.at(tx, ty)) ? 0 : 1;
        if (m_record.no() >= MaxPlies)
            m_play.ChooseMode(0);
    });
    m_play.ChooseMode(5);
    ASSERT_TRUE(runEventsUntil([this] { return m_play.Mode() == 0; }, 300000));
    EXPECT_GE(m_record.no(), 40);
    EXPECT_LT(m_record.no(), MaxPlies);
    EXPECT_GT(captures, 0);
    EXPECT_TRUE(lineIsLegal(m_record));
    EXPECT_EQ(m_record.count(), m_record.no()); // one line, every move appended
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0], getwinner(m_record.board()) == pcRed ? QStringLiteral("红方获胜!")
                                                                   : QStringLiteral("黑方获胜!"));
    EXPECT_NE(getwinner(m_record.board()), pcNone);
}

// Modes 1 to 4: one engine plays one side, the user the other; the engine
// answers every move of the user's.
TEST_P(FairyStockfishPlay, EngineAnswersTheUserOnEitherSide)
{
    constexpr int Plies = 6;
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(startRecord(m_record));
        m_play.PrepareEngines(depthLimited(2), depthLimited(1), QString());
        m_play.ChooseMode(mode);
        while (m_record.no() < Plies) {
            const int ply = m_record.no();
            const TPieceColor side = m_record.SideToMoveAt(ply);
            if (EngineForSide(mode, side) == NoEngine) {
                const std::vector<TMove> legal = legalMoves(m_record.board(), side);
                ASSERT_FALSE(legal.empty());
                const TMove m = legal[legal.size() / 2];
                ASSERT_TRUE(m_record.move(m.fx, m.fy, m.tx, m.ty));
                m_play.UserMoved();
            } else {
                ASSERT_TRUE(runEventsUntil([&] { return m_record.no() == ply + 1 && !m_play.Locked(); }, 30000))
                    << "no answer at ply " << ply;
            }
        }
        EXPECT_TRUE(lineIsLegal(m_record));
        EXPECT_EQ(m_play.Mode(), mode);
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('|')).toStdString();
        m_play.ChooseMode(0);
    }
}

// "中止思考(&T)" in mode 7: the engine still plays the move it found, and
// the automatic play ends.
TEST_P(FairyStockfishPlay, StopInATwoSidedModeKeepsTheMove)
{
    TEngineSettings timed = depthLimited(0);
    timed.useDeep = false;
    timed.time = 9999; // would think for hours
    m_play.PrepareEngines(timed, TEngineSettings{}, QString());
    bool lockedWhileThinking = false;
    QObject::connect(&m_play.Engine(MasterEngine), &TUCCI::busyChanged, [&](bool busy) {
        if (busy)
            QTimer::singleShot(300, &m_play, [&] {
                lockedWhileThinking = m_play.Locked() && !m_play.CanUserMove(7, 7, 4, 7);
                m_play.StopThinking();
            });
    });
    m_play.ChooseMode(7);
    ASSERT_TRUE(runEventsUntil([this] { return m_record.no() == 1 && !m_play.Locked(); }, 30000));
    EXPECT_TRUE(lockedWhileThinking);
    EXPECT_EQ(m_play.Mode(), 0);
    EXPECT_TRUE(lineIsLegal(m_record));
    EXPECT_TRUE(m_messages.isEmpty());
}

// New settings end the running engines; nothing is left in the process table.
TEST_P(FairyStockfishPlay, NewSettingsEndTheRunningEngines)
{
    m_play.PrepareEngines(depthLimited(1), depthLimited(1), QString());
    ASSERT_TRUE(m_play.EngineMove(MasterEngine));
    ASSERT_TRUE(m_play.EngineMove(SlaveEngine));
    EXPECT_EQ(m_record.no(), 2);
    const qint64 pids[] = {m_play.Engine(MasterEngine).ProcessId(), m_play.Engine(SlaveEngine).ProcessId()};
    ASSERT_GT(pids[0], 0);
    ASSERT_GT(pids[1], 0);
    m_play.PrepareEngines(depthLimited(2), TEngineSettings{}, QString());
    for (const qint64 pid : pids)
        EXPECT_TRUE(processGone(pid)) << pid;
    EXPECT_TRUE(m_play.Engine(MasterEngine).IsAvailable());
    EXPECT_FALSE(m_play.Engine(SlaveEngine).IsAvailable());
    EXPECT_EQ(m_play.CommandStates(), (TEngineCommandStates{true, false, false, true}));
    // A record the user may not change asks no engine for a move.
    m_record.ReadOnly = true;
    EXPECT_EQ(m_play.CommandStates(), (TEngineCommandStates{false, false, false, true}));
    EXPECT_FALSE(m_play.EngineMove(MasterEngine));
}

INSTANTIATE_TEST_SUITE_P(Protocols, FairyStockfishPlay, ::testing::Values(epUCCI, epUCI),
                         [](const auto& info) { return EngineProtocolName(info.param); });
