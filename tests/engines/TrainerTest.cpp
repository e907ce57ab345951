// The record-replay trainer: the user plays one side of a record, the
// program answers with the record's moves.

#include "PlayTestSupport.h"

#include "engines/Trainer.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

constexpr qint64 BoundMs = 10000;

class TrainerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Three first moves for red, each with black's reply; the first line
    // goes on with 马二进三.
    void SetUp() override
    {
        ASSERT_TRUE(startRecord(m_record));
        ASSERT_TRUE(playMoves(m_record, QStringLiteral("h2e2 h9g7 h0g2")));
        m_record.First();
        ASSERT_TRUE(playMoves(m_record, QStringLiteral("b2e2 b9c7")));
        m_record.First();
        ASSERT_TRUE(playMoves(m_record, QStringLiteral("g3g4 c6c5")));
        m_record.First();
        m_record.rootmovenode().select = 0;
        QObject::connect(&m_trainer, &TTrainer::switched, [this](bool on) { m_switched << on; });
        QObject::connect(&m_trainer, &TTrainer::moveListHidden, [this](bool hidden) { m_hidden << hidden; });
    }

    void configure(int type, bool branch, bool hideList = true)
    {
        m_trainer.SetSettings(TTrainerSettings{type, 0, branch, hideList});
    }

    // The user's move as the main window enters it.
    bool userMove(const QString& move)
    {
        const TMove m = movesOf(move).at(0);
        if (!m_trainer.CanMove(m.fx, m.fy, m.tx, m.ty) || !m_record.move(m.fx, m.fy, m.tx, m.ty))
            return false;
        m_trainer.StepCheck();
        return true;
    }

    bool waitForProgram()
    {
        return runEventsUntil([this] { return !m_trainer.Waiting(); }, BoundMs);
    }

    TMoveManage m_record;
    TTrainer m_trainer{m_record};
    QList<bool> m_switched, m_hidden;
};

} // namespace

// Only the user's side, and only the record's moves.
TEST_F(TrainerFixture, UserMayOnlyPlayTheRecordsMovesOnHisSide)
{
    struct Case {
        int type;
        bool branch;
        int at; // ply of the position
        const char* move;
        bool allowed;
    };
    const Case cases[] = {
        {0, false, 0, "h2e2", true},   // the selected continuation
        {0, false, 0, "b2e2", false},  // another variation
        {0, true, 0, "b2e2", true},
        {0, true, 0, "g3g4", true},
        {0, true, 0, "h0g2", false},   // legal, but not in the record
        {0, true, 1, "h9g7", false},   // black's turn is the program's
        {1, true, 0, "h2e2", false},   // red's turn is the program's
        {1, false, 1, "h9g7", true},
        {1, false, 1, "h7e7", false},
        {2, false, 0, "h2e2", true},   // the user plays both sides
        {2, false, 1, "h9g7", true},
        {0, true, 3, "h9g7", false},   // the line has ended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.branch << " " << c.at << " " << c.move);
        configure(c.type, c.branch);
        m_record.gohere(c.at);
        const TMove m = movesOf(QString::fromLatin1(c.move)).at(0);
        EXPECT_EQ(m_trainer.CanMove(m.fx, m.fy, m.tx, m.ty), c.allowed);
    }
}

// After the user's right move the program plays the record's reply once
// the delay has passed, then waits for the user again.
TEST_F(TrainerFixture, ProgramRepliesWithTheRecordsMove)
{
    configure(0, false);
    m_trainer.SwitchOn();
    EXPECT_FALSE(m_trainer.Waiting()); // red to move: the user's turn
    EXPECT_FALSE(userMove(QStringLiteral("h0g2")));
    ASSERT_TRUE(userMove(QStringLiteral("h2e2")));
    EXPECT_TRUE(m_trainer.Waiting());
    EXPECT_EQ(m_record.no(), 1); // not before the delay
    ASSERT_TRUE(waitForProgram());
    EXPECT_EQ(m_record.GetBookmarkPath(), QStringLiteral("H2-E2 H9-G7"));
    EXPECT_FALSE(m_trainer.Waiting());
    EXPECT_TRUE(m_trainer.IsOn());
}

// The program's own colour with red to move at the start: it opens.
TEST_F(TrainerFixture, ProgramChoosesEachVariationAboutEquallyOften)
{
    configure(1, true);
    m_trainer.SetSeed(20240611);
    m_trainer.SwitchOn();
    int chosen[3] = {};
    constexpr int Runs = 600;
    for (int run = 0; run < Runs; ++run) {
        ASSERT_TRUE(waitForProgram());
        ASSERT_EQ(m_record.no(), 1);
        ++chosen[m_record.BranchIndex()];
        m_record.First();
        m_trainer.StepCheck(); // a navigation step
    }
    for (const int n : chosen)
        EXPECT_NEAR(n, Runs / 3, Runs / 10) << chosen[0] << " " << chosen[1] << " " << chosen[2];
}

// Without variation play the program follows the selected one.
TEST_F(TrainerFixture, WithoutBranchesTheSelectedLineIsFollowed)
{
    configure(1, false);
    m_record.rootmovenode().select = 2;
    m_trainer.SwitchOn();
    ASSERT_TRUE(waitForProgram());
    EXPECT_EQ(m_record.GetBookmarkPath(), QStringLiteral("G3-G4"));
}

// The end of the line ends the training and brings the move list back.
TEST_F(TrainerFixture, EndOfTheLineSwitchesOff)
{
    configure(0, false);
    m_record.rootmovenode().select = 1; // 炮八平五 马2进3, two plies
    m_trainer.SwitchOn();
    EXPECT_EQ(m_hidden, (QList<bool>{true}));
    ASSERT_TRUE(userMove(QStringLiteral("b2e2")));
    ASSERT_TRUE(waitForProgram());
    EXPECT_EQ(m_record.no(), 2);
    EXPECT_FALSE(m_trainer.IsOn());
    EXPECT_EQ(m_switched, (QList<bool>{true, false}));
    EXPECT_EQ(m_hidden, (QList<bool>{true, false}));

    // Switched on at the end: nothing to train, the list is never hidden.
    m_switched.clear();
    m_hidden.clear();
    m_trainer.SwitchOn();
    EXPECT_FALSE(m_trainer.IsOn());
    EXPECT_EQ(m_switched, (QList<bool>{true, false}));
    EXPECT_TRUE(m_hidden.isEmpty());
}

TEST_F(TrainerFixture, SettingsAreKeptInRangeAndTheListFollowsAtOnce)
{
    m_trainer.SetSettings(TTrainerSettings{7, 9000, true, false});
    EXPECT_EQ(m_trainer.Settings().type, 0);
    EXPECT_EQ(m_trainer.Settings().timeMs, 5000);
    m_trainer.SetTime(-3);
    EXPECT_EQ(m_trainer.Settings().timeMs, 0);

    m_trainer.SwitchOn();
    EXPECT_TRUE(m_hidden.isEmpty());
    m_trainer.SetHideList(true);
    m_trainer.SetHideList(false);
    m_trainer.SwitchOff();
    m_trainer.SetHideList(true); // off: only remembered
    EXPECT_EQ(m_hidden, (QList<bool>{true, false}));

    // Changing sides starts the program's move when it is now its turn.
    m_trainer.SwitchOn();
    EXPECT_FALSE(m_trainer.Waiting());
    m_trainer.SetType(1);
    EXPECT_TRUE(m_trainer.Waiting());
    EXPECT_EQ(m_trainer.ProgramColor(), pcRed);
}
