// Engine play against scripted engines: whose turn it is, what enters the
// record, what the user is told, and that no answer makes the program ask
// the same engine again and again.

#include "PlayTestSupport.h"

#include "engines/EnginePlay.h"

#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Red mates with 车二进九 (b0b9): the rook on a8 holds black's king on its
// back rank.
const QString MateInOne = QStringLiteral("4k4/R8/9/9/9/9/9/9/9/1R1K5 w - - 0 1");

// Only a client that waits without end gets near it.
constexpr qint64 BoundMs = 20000;

struct Message {
    QString caption, text;
    TPlayMessageIcon icon;
};

class EnginePlayFixture : public ScriptEngineFixture {
protected:
    void SetUp() override
    {
        ScriptEngineFixture::SetUp();
        ASSERT_TRUE(startRecord(m_record));
        m_play.SetTurnDelay(0);
        QObject::connect(&m_play, &TEnginePlay::message,
                         [this](const QString& c, const QString& t, TPlayMessageIcon i) { m_messages.push_back({c, t, i}); });
        QObject::connect(&m_play, &TEnginePlay::modeChanged, [this](int mode) { m_modes << mode; });
        QObject::connect(&m_play, &TEnginePlay::lockChanged, [this](bool locked) { m_locks << locked; });
        QObject::connect(&m_play, &TEnginePlay::boardTurnRequested, [this](bool down) { m_turns << down; });
    }

    // Both roles get the script (the slave's only when given); `answer` is
    // what the master prints for "go".
    void prepareMaster(const QString& onLine, const QString& slaveOnLine = QString())
    {
        TEngineSettings master, slave;
        master.path = engine(onLine + QStringLiteral("\n    quit*) exit 0 ;;"), QStringLiteral("master"));
        if (!slaveOnLine.isEmpty())
            slave.path = engine(slaveOnLine + QStringLiteral("\n    quit*) exit 0 ;;"), QStringLiteral("slave"));
        m_play.Engine(MasterEngine).SetWaitLimits(quickLimits());
        m_play.Engine(SlaveEngine).SetWaitLimits(quickLimits());
        m_play.PrepareEngines(master, slave, m_dir.path());
        m_modes.clear();
    }

    qsizetype goCount() const
    {
        return loggedLines().filter(QRegularExpression(QStringLiteral("^go "))).size();
    }

    // Chooses the mode and lets the play run until the user is told something.
    bool playUntilMessage(int mode)
    {
        m_play.ChooseMode(mode);
        if (!runEventsUntil([this] { return !m_messages.empty(); }, BoundMs))
            return false;
        settle();
        return true;
    }

    // Gives a faulty implementation time to ask again.
    void settle() { runEventsUntil([] { return false; }, 300); }

    TMoveManage m_record;
    TEnginePlay m_play{m_record};
    std::vector<Message> m_messages;
    QList<int> m_modes;
    QList<bool> m_locks;
    QList<bool> m_turns;
};

} // namespace

// An answer the record cannot take ends the automatic play with a message
// naming the engine and what it said; the engine is asked once only.
TEST_F(EnginePlayFixture, UnplayableAnswerStopsAutomaticPlay)
{
    struct Case {
        const char* answer;
        const char* shown;
    };
    const Case cases[] = {
        {"bestmove a0a5", "bestmove a0a5"},                   // the rook would jump its pawn
        {"bestmove h7e7", "bestmove h7e7"},                   // black's cannon on red's turn
        {"info depth 1\\nbestmove z9z9", "bestmove z9z9"},    // off the board
        {"bestmove h2", "bestmove h2"},                       // too short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QFile::remove(logFile());
        m_messages.clear();
        prepareMaster(QStringLiteral("    go*) printf '%1\\n' ;;").arg(c.answer));
        ASSERT_TRUE(playUntilMessage(7));
        EXPECT_EQ(goCount(), 1);
        EXPECT_EQ(m_play.Mode(), 0);
        EXPECT_EQ(m_record.no(), 0);
        EXPECT_FALSE(m_play.Locked());
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].caption, QStringLiteral("主引擎行棋"));
        EXPECT_EQ(m_messages[0].icon, pmWarning);
        EXPECT_TRUE(m_messages[0].text.startsWith(QStringLiteral("执红的主引擎"))) << m_messages[0].text.toStdString();
        EXPECT_TRUE(m_messages[0].text.contains(QString::fromLatin1(c.shown))) << m_messages[0].text.toStdString();
        EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("引擎执棋已关闭")));
    }
}

// Asked by the command with no mode on, the engine's bad move is only
// reported: there is no automatic play to stop.
TEST_F(EnginePlayFixture, CommandReportsAnUnplayableAnswer)
{
    prepareMaster(QStringLiteral("    go*) echo 'bestmove a0a5' ;;"));
    ASSERT_TRUE(m_play.EngineMove(MasterEngine));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(m_messages[0].text.contains(QStringLiteral("引擎执棋已关闭")));
    EXPECT_TRUE(m_modes.isEmpty());
    EXPECT_EQ(m_record.no(), 0);
    EXPECT_EQ(m_locks, (QList<bool>{true, false}));
}

// Draw offers, resignations and "no move" stop the play with their message;
// a move that comes with them still enters the record.
TEST_F(EnginePlayFixture, OutcomesOtherThanAMoveEndThePlay)
{
    struct Case {
        const char* answer;
        int plies;
        const char16_t* text;
    };
    const Case cases[] = {
        {"bestmove h2e2 draw", 1, u"执红的主引擎返回: 求和."},
        {"bestmove a0a1 resign", 1, u"执红的主引擎返回: 认输."},
        {"nobestmove", 0, u"执红的主引擎返回: 无结果."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QFile::remove(logFile());
        m_messages.clear();
        ASSERT_TRUE(startRecord(m_record));
        prepareMaster(QStringLiteral("    go*) echo '%1' ;;").arg(c.answer));
        ASSERT_TRUE(playUntilMessage(7));
        EXPECT_EQ(goCount(), 1);
        EXPECT_EQ(m_record.no(), c.plies);
        EXPECT_EQ(m_play.Mode(), 7); // the user decides how to go on
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(m_messages[0].icon, pmInformation);
    }
}

TEST_F(EnginePlayFixture, WinningMoveEndsThePlayAndIsAnnounced)
{
    ASSERT_TRUE(startRecord(m_record, MateInOne));
    prepareMaster(QStringLiteral("    go*) echo 'bestmove b0b9' ;;"));
    ASSERT_TRUE(playUntilMessage(7));
    EXPECT_EQ(goCount(), 1);
    EXPECT_EQ(m_record.no(), 1);
    EXPECT_EQ(m_play.Mode(), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("主引擎行棋"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("红方获胜!"));
}

// The user's move only queues the turn check: the engine is asked after the
// handler of the move has returned, answers for its side, and stops there.
TEST_F(EnginePlayFixture, UserMoveHandsTheTurnToTheEngineLater)
{
    prepareMaster(QStringLiteral("    go*) echo 'bestmove h9g7' ;;"));
    m_play.ChooseMode(3);
    settle(); // red to move: nobody answers
    EXPECT_EQ(goCount(), 0);
    ASSERT_TRUE(m_record.move(7, 7, 4, 7));
    m_play.UserMoved();
    EXPECT_EQ(goCount(), 0);
    EXPECT_FALSE(m_play.Engine(MasterEngine).IsBusy());
    ASSERT_TRUE(runEventsUntil([this] { return m_record.no() == 2; }, BoundMs));
    settle();
    EXPECT_EQ(goCount(), 1);
    EXPECT_EQ(m_record.GetBookmarkPath(), QStringLiteral("H2-E2 H9-G7"));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_play.Mode(), 3);
}

TEST_F(EnginePlayFixture, UserWinningMoveEndsThePlay)
{
    ASSERT_TRUE(startRecord(m_record, MateInOne));
    m_play.ChooseMode(3); // no engine is set up: only the winner test can act
    ASSERT_TRUE(m_record.move(1, 9, 1, 0));
    m_play.UserMoved();
    EXPECT_EQ(m_play.Mode(), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].caption, QStringLiteral("结果"));
    EXPECT_EQ(m_messages[0].text, QStringLiteral("红方获胜!"));
}

// A crashed engine is reported; the lock is released and nothing is asked
// again until something hands the turn on.
TEST_F(EnginePlayFixture, EngineFailureIsReported)
{
    prepareMaster(QStringLiteral("    go*) exit 3 ;;"));
    ASSERT_TRUE(playUntilMessage(1));
    EXPECT_EQ(goCount(), 1);
    EXPECT_FALSE(m_play.Locked());
    EXPECT_EQ(m_record.no(), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].icon, pmWarning);
    EXPECT_EQ(m_messages[0].text, m_play.Engine(MasterEngine).LastErrorText());
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("退出")));
}

// While the engine thinks the record is locked: no user move, no edit, no
// second engine, and yet it is not read-only. A record opened meanwhile
// does not get the old position's move, and keeps the read-only state its
// script gave it when the lock goes.
TEST_F(EnginePlayFixture, RecordIsLockedWhileTheEngineThinks)
{
    prepareMaster(QStringLiteral("    go*) sleep 0.5; echo 'bestmove h2e2' ;;"),
                  QStringLiteral("    go*) echo 'bestmove h9g7' ;;"));
    bool lockedInside = false, readOnlyInside = true, userMayMove = true, edited = true, slaveStarted = true;
    TEngineCommandStates inside;
    QTimer::singleShot(150, &m_play, [&] {
        lockedInside = m_play.Locked() && m_play.Thinking() && m_record.Locked;
        readOnlyInside = m_record.ReadOnly;
        userMayMove = m_play.CanUserMove(1, 9, 2, 7);
        edited = playMoves(m_record, QStringLiteral("b0c2"));
        inside = m_play.CommandStates();
        slaveStarted = m_play.EngineMove(SlaveEngine);
        startRecord(m_record, MateInOne); // the user opens another record,
        m_record.ReadOnly = true;         // which its script makes read-only
    });
    ASSERT_TRUE(m_play.EngineMove(MasterEngine));
    EXPECT_TRUE(lockedInside);
    EXPECT_FALSE(readOnlyInside);
    EXPECT_FALSE(userMayMove);
    EXPECT_FALSE(edited);
    EXPECT_EQ(inside, (TEngineCommandStates{false, false, true, false}));
    EXPECT_FALSE(slaveStarted);
    EXPECT_EQ(m_record.GetCurrentFEN(), MateInOne);
    EXPECT_EQ(m_record.count(), 0);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(m_play.Locked());
    EXPECT_FALSE(m_record.Locked);
    EXPECT_FALSE(m_play.Thinking());
    EXPECT_TRUE(m_record.ReadOnly);

    // A read-only record gets no engine move, on command or on its turn,
    // and stays read-only; the user may move again once it is not.
    EXPECT_FALSE(m_play.CanUserMove(1, 9, 1, 0));
    EXPECT_FALSE(m_play.EngineMove(MasterEngine));
    m_play.ChooseMode(7);
    settle();
    EXPECT_EQ(goCount(), 1);
    EXPECT_TRUE(m_record.ReadOnly);
    EXPECT_EQ(m_record.count(), 0);
    m_play.ChooseMode(0);
    m_record.ReadOnly = false;
    EXPECT_TRUE(m_play.CanUserMove(1, 9, 1, 0));
}

// Closing the program ends a search under way without a move or a message.
TEST_F(EnginePlayFixture, ShutdownWhileThinkingEndsQuietly)
{
    prepareMaster(QStringLiteral("    go*) ;;"));
    QTimer::singleShot(150, &m_play, [this] { m_play.ShutdownEngines(); });
    ASSERT_TRUE(m_play.EngineMove(MasterEngine));
    EXPECT_TRUE(processGone(readPidFile(pidFile())));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_record.no(), 0);
    EXPECT_FALSE(m_play.Thinking());
    EXPECT_FALSE(m_play.Engine(MasterEngine).IsAvailable());
}

// Modes 1 and 2 show the board from black's side; choosing a mode ends the
// trainer, and the trainer ends the engine play.
TEST_F(EnginePlayFixture, ModeChoiceTurnsTheBoardAndEndsTheTrainer)
{
    m_play.ChooseMode(1);
    m_play.ChooseMode(3);
    m_play.ChooseMode(2);
    m_play.ChooseMode(12);
    EXPECT_EQ(m_turns, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(m_modes, (QList<int>{1, 3, 2, 0}));

    ASSERT_TRUE(playMoves(m_record, QStringLiteral("h2e2 h9g7")));
    m_record.First();
    m_play.ChooseMode(5);
    m_play.SetTrainerOn(true);
    EXPECT_TRUE(m_play.Trainer().IsOn());
    EXPECT_EQ(m_play.Mode(), 0);
    m_play.ChooseMode(4);
    EXPECT_FALSE(m_play.Trainer().IsOn());
}
