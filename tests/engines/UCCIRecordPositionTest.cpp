/*
 * Checks the UCCI "position" command built from the current node of a game record. Each case
 * starts a record, from the standard opening or from a given FEN. It then plays moves, steps back
 * a number of moves and plays a new variation from there. The expected command shows the engine
 * gets only the moves after the last capture, led by the FEN of the position right after that
 * capture.
 */
#include "PlayTestSupport.h"

#include "engines/UCCICommands.h"
#include "engines/UCCIRecordPosition.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Standard opening position with red to move, used both to start records and to build the expected
// commands.
const QString Start = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

} // namespace

// The engine hears about the line to the current node, from the last capture on.
TEST(UCCIRecordPosition, LineToTheCurrentNodeFromTheLastCapture)
{
    struct Case {
        const char* name;
        QString fen;
        const char* moves;
        int back;               // moves to go back afterwards
        const char* variation;  // then played as a new variation
        QString command;
    };
    // In "after a capture" the cannon move e2e6 takes the black pawn on e6. The command then
    // starts from that position with black to move at move 2 and lists only d9e8. In the last case
    // neither move captures, so the given FEN is kept: the expected text shows its 17 reset to 0,
    // while move number 5 stays.
    const Case cases[] = {
        {"start", QString(), "", 0, "", "position fen " + Start},
        // 1. 炮二平五 马8进7 2. 马二进三 车9平8
        {"no capture", QString(), "h2e2 h9g7 h0g2 i9h9", 0, "", "position fen " + Start + " moves h2e2 h9g7 h0g2 i9h9"},
        {"after a capture", QString(), "h2e2 h9g7 e2e6 d9e8", 0, "",
         "position fen rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 2 moves d9e8"},
        {"stepped back before the capture", QString(), "h2e2 h9g7 e2e6 d9e8", 2, "",
         "position fen " + Start + " moves h2e2 h9g7"},
        {"on a variation", QString(), "h2e2 h9g7 h0g2", 2, "b9c7",
         "position fen " + Start + " moves h2e2 b9c7"},
        {"black starts at move 5", QStringLiteral("4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 17 5"), "e3d3 e1e3", 0, "",
         "position fen 4k4/9/9/9/9/9/4r4/9/4R4/3K5 b - - 0 5 moves e3d3 e1e3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMoveManage record;
        ASSERT_TRUE(startRecord(record, c.fen));
        ASSERT_TRUE(playMoves(record, QString::fromLatin1(c.moves)));
        // With back 0 this stays on the last move. With back 2 it returns to the node two moves
        // earlier, so the command must drop the capture that came after it.
        record.gohere(record.no() - c.back);
        // An empty variation string plays nothing. In "on a variation", b9c7 is played where h9g7
        // already stood, and the command follows the new branch.
        ASSERT_TRUE(playMoves(record, QString::fromLatin1(c.variation)));
        EXPECT_EQ(EnginePositionCommand(epUCCI, UCCIPositionFromRecord(record)), c.command);
    }
}
