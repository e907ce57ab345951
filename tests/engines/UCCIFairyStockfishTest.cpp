// The real peer: fairy-stockfish speaks UCCI when its first command is "ucci"
// and UCI (with the xiangqi variant) when it is "uci"; every test runs with
// the protocol chosen either way and found out at start.

#include "EngineTestSupport.h"

#include "core/Fen.h"
#include "engines/UCCI.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

class FairyStockfish : public ::testing::TestWithParam<TEngineProtocol> {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        DV_REQUIRE_FAIRY_STOCKFISH();
    }

    static TEngineSettings settings()
    {
        TEngineSettings s;
        s.path = FairyStockfishPath;
        s.protocol = GetParam();
        return s;
    }

    static void prepare(TUCCI& client, int role, int depth)
    {
        TEngineSettings s = settings();
        s.deep = depth;
        client.Prepare(role, s, QString());
        ASSERT_TRUE(client.IsAvailable());
    }

    // fairy-stockfish answers "uci" with "uciok".
    static TEngineProtocol spoken() { return GetParam() == epUCCI ? epUCCI : epUCI; }
};

TUCCIPosition positionOf(const char* fen)
{
    TUCCIPosition p;
    int noCapture = 0;
    FENToPosition(QString::fromLatin1(fen), p.baseBoard, p.baseSide, noCapture, p.baseMoveNumber);
    return p;
}

} // namespace

TEST_P(FairyStockfish, AnswersLegalMovesInStartFenAndAfterCaptures)
{
    struct Case {
        const char* name;
        TUCCIPosition position;
    };
    const Case cases[] = {
        {"start position", TUCCIPosition{}},
        {"after two captures",
         UCCIPositionFromMoves(InitialBoard, pcRed, 1, movesOf(QStringLiteral("h2e2 h9g7 e2e6 d9e8 b2b9 c9e7")))},
        {"endgame, black to move", positionOf("3k5/4a4/9/9/9/9/9/4B4/4A4/2RAK4 b - - 0 40")},
    };
    TUCCI client;
    prepare(client, 0, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(c.position, a)) << client.LastErrorText().toStdString();
        TPieceColor side = pcNone;
        const TBoard board = UCCIPositionBoard(c.position, &side);
        EXPECT_EQ(a.outcome, uoMove) << a.line.toStdString();
        EXPECT_TRUE(isLegalAnswer(board, side, a)) << a.line.toStdString();
    }
    EXPECT_EQ(client.Protocol(), spoken());
}

// Two clients play each other from the start; every answer must be legal in
// the position the moves lead to, which the engines only know from the
// position command (base after the last capture, then the moves).
TEST_P(FairyStockfish, EngineAgainstEnginePlaysALegalGame)
{
    TUCCI master, slave;
    prepare(master, 0, 3);
    prepare(slave, 1, 2);
    std::vector<TMove> moves;
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    int captures = 0;
    while (moves.size() < 60 && getwinner(board) == pcNone) {
        TUCCI& client = side == pcRed ? master : slave;
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(UCCIPositionFromMoves(InitialBoard, pcRed, 1, moves), a))
            << client.LastErrorText().toStdString();
        ASSERT_TRUE(isLegalAnswer(board, side, a)) << "ply " << moves.size() << ": " << a.line.toStdString();
        captures += isEmpty(board.at(a.tx, a.ty)) ? 0 : 1;
        move(board, a.fx, a.fy, a.tx, a.ty);
        moves.push_back(TMove{std::uint8_t(a.fx), std::uint8_t(a.fy), std::uint8_t(a.tx), std::uint8_t(a.ty)});
        side = opponent(side);
    }
    EXPECT_GE(moves.size(), 40u);
    EXPECT_GT(captures, 0); // the base moved past captures during the game
}

TEST_P(FairyStockfish, StopEndsATimedSearchWithAMove)
{
    TUCCI client;
    TEngineSettings s = settings();
    s.useDeep = false;
    s.time = 9999; // the engine would think for minutes
    client.Prepare(0, s, QString());
    QTimer::singleShot(300, &client, [&] { client.StopThinking(); });
    QElapsedTimer clock;
    clock.start();
    TUCCIAnswer a;
    ASSERT_TRUE(client.Think(TUCCIPosition{}, a)) << client.LastErrorText().toStdString();
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_TRUE(isLegalAnswer(InitialBoard, pcRed, a)) << a.line.toStdString();
}

TEST_P(FairyStockfish, ShutdownLeavesNoProcess)
{
    TUCCI client;
    prepare(client, 0, 1);
    TUCCIAnswer a;
    ASSERT_TRUE(client.Think(TUCCIPosition{}, a));
    const qint64 pid = client.ProcessId();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(processGone(pid));
    client.Shutdown();
    EXPECT_TRUE(processGone(pid));
    EXPECT_FALSE(client.IsAvailable());
}

INSTANTIATE_TEST_SUITE_P(Protocols, FairyStockfish, ::testing::Values(epUCCI, epUCI, epAuto),
                         [](const auto& info) { return EngineProtocolName(info.param); });
