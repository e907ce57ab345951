/*
 * Table checks of dvtool fen and perft, an unknown command and help. fen needs the side to move
 * after the board and prints fields such as material and decided. perft counts leaf positions to a
 * depth from the start or from a given FEN. Depth 0 or a depth that is not a number exits 2.
 */
#include "DvtoolRun.h"

#include <gtest/gtest.h>

TEST(DvtoolPosition, FenAndPerftCommands)
{
    // Only the two kings: per the row's comment, perft 2 gives 1 × 2 = 2.
    const QString twoKings = QStringLiteral("4k4/9/9/9/9/9/9/9/9/3K5 w");
    const DvtoolCase cases[] = {
        {{"fen", "start"}, 0, "material: ffffffff", {}},
        {{"fen", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", "b", "-", "-", "3", "9"},
         0, "fen: rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 3 9", {}},
        {{"fen", twoKings}, 0, "decided: no", {}},
        {{"fen", "4k4/9/9/9/9/9/9/9/r8/3K5 w"}, 0, "decided: black has won", {}},
        {{"fen", "4k4/9/9/9/9/9/9/9/9/3K5"}, 2, {}, "cannot read FEN"},
        {{"fen", "4k4/9/9/9/9/9/9/9/9/3K5 w - - x 1"}, 2, {}, "'x' is not a valid integer value"},
        {{"fen"}, 2, {}, "usage: dvtool fen"},
        {{"perft", "3"}, 0, "perft 3: 79666", {}},
        {{"perft", "2", twoKings}, 0, "perft 2: 2", {}}, // one red step, then two black ones
        {{"perft", "0"}, 2, {}, "depth must be"},
        {{"perft", "x"}, 2, {}, "depth must be"},
        {{"perft", "1", "9/9/9 w"}, 2, {}, "cannot read FEN"},
        {{"nosuchcommand"}, 2, {}, "unknown command"},
        {{"help"}, 0, "commands:", {}},
    };
    expectDvtoolRuns(cases);
}
