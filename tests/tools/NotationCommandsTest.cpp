/*
 * Table checks of dvtool name, which turns a coordinate move into its simplified, traditional and
 * English names, and of dvtool parse, which turns a name back into a coordinate move. Parse takes
 * an optional side to move. Bad moves, unreadable FEN, names that match no legal move and missing
 * arguments all exit 2.
 */
#include "DvtoolRun.h"

#include <gtest/gtest.h>

TEST(DvtoolNotation, NameAndParseCommands)
{
    // Two red rooks stand on the same file, so the name has to say which one moves, as the 前 in
    // the expected name shows.
    const QString twinRooks = QStringLiteral("4k4/9/9/9/9/R8/9/9/9/R3K4 w");
    const DvtoolCase cases[] = {
        {{"name", "start", "H2-E2"}, 0, "simplified: 炮二平五", {}},
        {{"name", "start", "h9g7"}, 0, "traditional: 馬８進７", {}},
        {{"name", "start", "h0g2"}, 0, "english: N2+3", {}},
        {{"name", twinRooks, "a4a5"}, 0, "simplified: 前车进一", {}},
        {{"name", "start", "e4e5"}, 2, {}, "no piece on E4"},
        {{"name", "start", "h2h8"}, 2, {}, "cannot move to H8"},
        {{"name", "start", "H2E"}, 2, {}, "cannot read move 'H2E'"},
        {{"name", "9/9 w", "H2-E2"}, 2, {}, "cannot read FEN"},
        {{"name", "start"}, 2, {}, "usage: dvtool name"},
        {{"parse", "start", "炮二平五"}, 0, "H2-E2", {}},
        {{"parse", "start", "马８进７", "black"}, 0, "H9-G7", {}},
        {{"parse", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "C8.5"}, 0, "H7-E7", {}},
        {{"parse", "start", "C2.5", "red"}, 0, "H2-E2", {}},
        {{"parse", "start", "炮二进八"}, 2, {}, "names no move of red"},
        {{"parse", "start", "炮二平五平"}, 2, {}, "names no move"},
        {{"parse", "start"}, 2, {}, "usage: dvtool parse"},
    };
    expectDvtoolRuns(cases);
}
