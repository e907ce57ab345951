/*
 * Checks dvtool play. It applies move names in mixed notations from a position, prints one row per
 * ply in simplified Chinese, then the final FEN. A failure stops at the first name that does not
 * apply, and the message gives its number and the side to move.
 */
#include "DvtoolRun.h"

#include <gtest/gtest.h>

TEST(DvtoolPlay, AppliesNamesInEveryNotation)
{
    const DvtoolRun r = runDvtool({"play", "start", "炮二平五", "h9g7", "H2+3", "馬２進３", "I0-H0"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList rows = r.out.split('\n', Qt::SkipEmptyParts);
    // Seven non-empty rows: rows[0], which is not checked, then the five plies, then the FEN.
    // Three red and two black plies leave black to move in move 3.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[1], QStringLiteral("   1. 炮二平五      "));
    EXPECT_EQ(rows[2], QStringLiteral("      马８进７      "));
    EXPECT_EQ(rows[3], QStringLiteral("   2. 马二进三      "));
    EXPECT_EQ(rows[4], QStringLiteral("      马２进３      "));
    EXPECT_EQ(rows[5], QStringLiteral("   3. 车一平二      "));
    EXPECT_EQ(rows[6], QStringLiteral("fen: r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKABR1 b - - 5 3"));
}

TEST(DvtoolPlay, StopsAtTheFirstMoveThatDoesNotRead)
{
    const DvtoolCase cases[] = {
        {{"play", "start", "炮二平五", "炮二平五", "车一进九"}, 2, {}, "move 3 '车一进九' is not a legal move for red"},
        {{"play", "start", "h2e2", "xyz"}, 2, {}, "move 2 'xyz' is not a legal move for black"},
        {{"play", "4k4/9/9/9/9/9/9/9/9/3K5 w", "K4+1"}, 2, {}, "move 1 'K4+1'"},
        {{"play", "9/9 w", "h2e2"}, 2, {}, "cannot read FEN"},
        {{"play"}, 2, {}, "usage: dvtool play"},
    };
    expectDvtoolRuns(cases);
}
