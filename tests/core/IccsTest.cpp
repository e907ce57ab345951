// Coordinate move names.

#include "core/Iccs.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(Iccs, WritesFilesFromRedsLeftAndRanksFromRedsSide)
{
    // The file letter is 'A' plus the column, and the rank is 9 minus the row, so (7,7) gives
    // "H2".
    EXPECT_EQ(geticcs(7, 7, 4, 7), QStringLiteral("H2-E2"));
    EXPECT_EQ(geticcs(0, 9, 8, 0), QStringLiteral("A0-I9"));
    // All four coordinates at -1 give an empty text.
    EXPECT_EQ(geticcs(-1, -1, -1, -1), QString()); // a tree root has no move
}

// Surrounding spaces, tabs and line ends are trimmed, and either case reads. A missing dash, a
// file past I, a missing or non-digit rank, a wrong separator, an inner space and the empty text
// are all refused.
TEST(Iccs, ReadsEitherCaseAndRefusesOtherShapes)
{
    const struct {
        const char* text;
        bool ok;
        int fx = -1, fy = -1, tx = -1, ty = -1;
    } cases[] = {
        {"H2-E2", true, 7, 7, 4, 7},
        {" h2-e2 ", true, 7, 7, 4, 7},
        {"\th2-e2\r\n", true, 7, 7, 4, 7},
        {"a0-i9", true, 0, 9, 8, 0},
        {"H2E2", false},
        {"J2-E2", false},
        {"H2-E", false},
        {"H2-EA", false},
        {"H2+E2", false},
        {"H2 -E2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        int fx = -1, fy = -1, tx = -1, ty = -1;
        EXPECT_EQ(parseiccs(QString::fromUtf8(c.text), fx, fy, tx, ty), c.ok) << c.text;
        // A refused text leaves the squares alone.
        EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(c.fx, c.fy, c.tx, c.ty)) << c.text;
    }
}

// Coordinate moves inside a text, in the form H2-E2 and in the compact form
// of game collections (h2e2).
TEST(Iccs, ReadsMovesInsideATextInBothForms)
{
    // ReadIccsMoveAt returns the number of characters read at the given index: 5 for the dashed
    // form, 4 for the compact form and 0 when no move starts there. A mid-move or negative index
    // gives 0.
    const struct {
        const char* text;
        int at;
        int length; // 0: no move there
        int fx = -1, fy = -1, tx = -1, ty = -1;
    } cases[] = {
        {"1. H2-E2 H9-G7", 3, 5, 7, 7, 4, 7},
        {"1. h2e2 h9g7", 8, 4, 7, 0, 6, 2},
        {"h2-e2", 0, 5, 7, 7, 4, 7},
        {"A0i9", 0, 4, 0, 9, 8, 0},
        {"h2e", 0, 0},
        {"h2-e", 0, 0},
        {"j2e2", 0, 0},
        {"h2+e2", 0, 0},
        {"h2e2", 1, 0},
        {"h2e2", -1, 0},
    };
    for (const auto& c : cases) {
        int fx = -1, fy = -1, tx = -1, ty = -1;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ReadIccsMoveAt(text, c.at, fx, fy, tx, ty), c.length) << c.text;
        EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(c.fx, c.fy, c.tx, c.ty)) << c.text;
    }
}
