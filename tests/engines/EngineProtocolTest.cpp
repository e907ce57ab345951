// What the client writes and reads in each protocol: positions, moves and
// search limits in UCCI's and UCI's coordinates, and the options engines offer.

#include "EngineTestSupport.h"

#include "engines/EngineProtocol.h"

#include "core/Fen.h"

#include <gtest/gtest.h>

using namespace dv;
using dv::test::movesOf;

// The base is the position after the last capture; only later moves are
// listed, UCI counting ranks from 1.
TEST(EngineProtocol, PositionCommandStartsAfterTheLastCapture)
{
    struct Case {
        const char* start;
        const char* moves;
        const char* ucci;
        const char* uciMoves; // UCI writes the same FEN
    };
    const char* initial = "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
    const Case cases[] = {
        {"", "", initial, ""},
        // 1. 炮二平五 马8进7 2. 马二进三 车9平8
        {"", "h2e2 h9g7 h0g2 i9h9", "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves h2e2 h9g7 h0g2 i9h9",
         " moves h3e3 h10g8 h1g3 i10h10"},
        // 2. 炮五进四 takes the centre pawn.
        {"", "h2e2 h9g7 e2e6 d9e8",
         "position fen rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 2 moves d9e8", " moves d10e9"},
        // 3. 炮八进七 takes the knight as well: the second capture is the base.
        {"", "h2e2 h9g7 e2e6 d9e8 b2b9 c9e7",
         "position fen rCb1kab1r/4a4/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/9/9/RNBAKABNR b - - 0 3 moves c9e7", " moves c10e8"},
        // Ending on a capture lists no moves; Black to move first counts the
        // move number up after Black's move; the no-capture count is reset.
        {"4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 17 5", "e3e2 e1e2", "position fen 4k4/9/9/9/9/9/9/4R4/9/3K5 b - - 0 6", ""},
        {"4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 17 5", "e3d3",
         "position fen 4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 0 5 moves e3d3", " moves e4d4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        TBoard board;
        TPieceColor side = pcNone;
        int noCapture = 0, number = 0;
        ASSERT_TRUE(FENToPosition(QString::fromLatin1(c.start), board, side, noCapture, number));
        const TUCCIPosition p = UCCIPositionFromMoves(board, side, number, movesOf(QString::fromLatin1(c.moves)));
        const QString ucci = QString::fromLatin1(c.ucci);
        EXPECT_EQ(EnginePositionCommand(epUCCI, p), ucci);
        EXPECT_EQ(EnginePositionCommand(epUCI, p), ucci.section(QStringLiteral(" moves"), 0, 0) + QLatin1String(c.uciMoves));
    }
}

TEST(EngineProtocol, GoLineFollowsTheLimit)
{
    struct Case {
        bool useDeep;
        int deep, time;
        const char* ucci;
        const char* uci;
    };
    const Case cases[] = {
        {true, 8, 30, "go depth 8", "go depth 8"},
        {true, 0, 30, "go depth infinite", "go infinite"},
        {false, 8, 30, "go time 30000", "go movetime 30000"},
        {false, 8, 9999, "go time 9999000", "go movetime 9999000"},
        {false, 8, 0, "go time 0", "go movetime 0"},
    };
    for (const Case& c : cases) {
        TEngineSettings s;
        s.useDeep = c.useDeep;
        s.deep = c.deep;
        s.time = c.time;
        EXPECT_EQ(EngineGoCommand(epUCCI, s), QString::fromLatin1(c.ucci));
        EXPECT_EQ(EngineGoCommand(epAuto, s), QString::fromLatin1(c.ucci));
        EXPECT_EQ(EngineGoCommand(epUCI, s), QString::fromLatin1(c.uci));
    }
    EXPECT_EQ(EngineInfiniteGoCommand(epUCCI), QStringLiteral("go depth 99"));
    EXPECT_EQ(EngineInfiniteGoCommand(epUCI), QStringLiteral("go infinite"));
    EXPECT_EQ(EngineMultiPVCommand(epUCCI, 3), QStringLiteral("setoption MultiPV 3"));
    EXPECT_EQ(EngineMultiPVCommand(epUCI, 3), QStringLiteral("setoption name MultiPV value 3"));
}

TEST(EngineProtocol, MovesReadInEachProtocolsRanks)
{
    struct Case {
        TEngineProtocol protocol;
        const char* text;
        int used, fx, fy, tx, ty;
    };
    const Case cases[] = {
        {epUCCI, "h2e2", 4, 7, 7, 4, 7},
        {epUCCI, "a0a1 ponder", 4, 0, 9, 0, 8},
        {epUCI, "h3e3", 4, 7, 7, 4, 7},
        {epUCI, "a10a9", 5, 0, 0, 0, 1},
        {epUCI, "i1i10", 5, 8, 9, 8, 0},
        {epUCI, "a0a1", 0, -1, -1, -1, -1},  // no rank 0 in UCI
        {epUCCI, "a10a9", 0, -1, -1, -1, -1}, // no rank 10 in UCCI
        {epUCCI, "j2e2", 0, -1, -1, -1, -1},
        {epUCI, "h3", 0, -1, -1, -1, -1},
        {epUCI, "(none)", 0, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        int fx = -1, fy = -1, tx = -1, ty = -1;
        EXPECT_EQ(ReadEngineMoveText(c.protocol, QString::fromLatin1(c.text), fx, fy, tx, ty), c.used) << c.text;
        EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(c.fx, c.fy, c.tx, c.ty)) << c.text;
        if (c.used) {
            EXPECT_EQ(EngineMoveText(c.protocol, fx, fy, tx, ty), QString::fromLatin1(c.text).left(c.used));
        }
    }
}

TEST(EngineProtocol, OptionsTheProgramUsesAreReadFromBothForms)
{
    TEngineOptions options;
    ReadEngineOption(QStringLiteral("option name MultiPV type spin default 1 min 1 max 500"), options);
    EXPECT_EQ(options.multiPVMax, 500);
    ReadEngineOption(QStringLiteral("option MultiPV type spin default 1 min 1 max 8"), options); // UCCI
    EXPECT_EQ(options.multiPVMax, 8);
    EXPECT_FALSE(options.xiangqiVariant);
    ReadEngineOption(QStringLiteral("option name UCI_Variant type combo default chess var chess var xiangqi"), options);
    EXPECT_TRUE(options.xiangqiVariant);
    ReadEngineOption(QStringLiteral("option name Hash type spin default 16 min 1 max 131072"), options);
    ReadEngineOption(QStringLiteral("id name Some Engine"), options);
    ReadEngineOption(QStringLiteral("option name MultiPV type spin max"), options); // garbled: no number
    EXPECT_EQ(options.multiPVMax, 8);
    EXPECT_TRUE(options.xiangqiVariant);
    EXPECT_EQ(UCIStartupCommands(options, QStringLiteral("setoption name Threads value 2")),
              QStringList({"setoption name UCI_Variant value xiangqi", "setoption name Threads value 2"}));
    // Listed in full without the variant: nothing to choose. Not listed in
    // time: the variant is chosen all the same.
    TEngineOptions plain;
    plain.complete = true;
    EXPECT_TRUE(UCIStartupCommands(plain, QString()).isEmpty());
    EXPECT_EQ(UCIStartupCommands(TEngineOptions{}, QString()),
              QStringList({"setoption name UCI_Variant value xiangqi"}));
}
