/*
 * Table-driven checks of the rule functions on boards read from full FENs, each row pairing a
 * position and squares with the expected answer and a reason shown on failure. The rows cover
 * piece geometry, board edges, facing kings, the self-check flag, placement limits and who has
 * won, stalemate included. Corrupted cells and off-board squares must raise EInternalError rather
 * than return an answer.
 */
#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/Rules.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// The FEN's side and counters are read but dropped, so every function below sees only the pieces.
TBoard boardOf(const char* fen)
{
    TBoard b;
    TPieceColor side;
    int n, m;
    EXPECT_TRUE(FENToPosition(QString::fromLatin1(fen), b, side, n, m)) << fen;
    return b;
}

} // namespace

TEST(Rules, CanMoveTable)
{
    const char* start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    struct Case {
        const char* fen;
        int fx, fy, tx, ty;
        bool checkself, allowed;
        const char* why;
    };
    // x is the file 0-8 from Red's left and y the rank 0-9 from Black's back rank, so Red starts
    // on y = 9 and its side of the river is y ≥ 5.
    const Case cases[] = {
        {start, 7, 7, 4, 7, false, true, "cannon quiet move along the rank"},
        {start, 7, 7, 7, 0, false, true, "cannon takes the knight over one screen"},
        {start, 7, 7, 7, 2, false, false, "cannon capture without a screen"},
        {start, 7, 7, 7, 7, false, false, "move to the same square"},
        {start, 0, 9, 1, 9, false, false, "onto an own piece"},
        {start, 4, 4, 4, 5, false, false, "empty source"},
        {start, 0, 9, 0, 10, false, false, "target off the board"},
        {start, -1, 9, 0, 9, false, false, "source off the board"},
        {start, 1, 9, 2, 7, false, true, "knight with a free leg"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/1P7/RNBAKABNR w", 1, 9, 2, 7, false, false,
         "knight leg blocked"},
        {start, 2, 9, 4, 7, false, true, "bishop with a free eye"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/3P5/RNBAKABNR w", 2, 9, 4, 7, false, false,
         "bishop eye blocked"},
        {"4k4/9/9/9/9/2B6/9/9/9/4K4 w", 2, 5, 4, 3, false, false, "red bishop may not cross the river"},
        {"4k4/9/9/9/9/9/4P4/9/9/3K5 w", 4, 6, 3, 6, false, false, "pawn before the river: no sideways step"},
        {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", 4, 4, 3, 4, false, true, "pawn across the river steps sideways"},
        {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", 4, 4, 4, 5, false, false, "pawn never steps back"},
        {"4k4/9/9/9/4P4/9/9/9/9/3K5 w", 4, 4, 4, 2, false, false, "pawn steps one cell"},
        {"4k4/9/9/9/9/4p4/9/9/9/3K5 b", 4, 5, 5, 5, false, true, "black pawn across the river"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", 4, 9, 4, 0, false, true, "facing kings: the king takes the king"},
        {"4k4/9/9/9/4R4/9/9/9/9/4K4 w", 4, 9, 4, 0, false, false, "a piece between the kings"},
        {"3k5/9/9/9/9/9/9/9/9/4K4 w", 4, 9, 3, 9, true, false, "king step onto the open file of the other king"},
        {"4k4/9/9/9/4R4/9/9/9/9/4K4 w", 4, 4, 3, 4, false, true, "blocker may leave without the self-check rule"},
        {"4k4/9/9/9/4R4/9/9/9/9/4K4 w", 4, 4, 3, 4, true, false, "blocker may not leave with it"},
        {"4k4/9/9/9/4R4/9/9/9/9/4K4 w", 4, 4, 4, 1, true, true, "blocker may move along the file"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", 4, 9, 4, 8, false, true, "king step inside the palace"},
        {"4k4/9/9/9/9/9/9/9/9/3K5 w", 3, 9, 2, 9, false, false, "king may not leave the palace"},
        {"4k4/9/9/9/9/9/9/9/9/3AK4 w", 3, 9, 4, 8, false, true, "advisor on the palace diagonal"},
        {"4k4/9/9/9/9/9/9/9/3A5/4K4 w", 3, 8, 2, 7, false, false, "advisor may not leave the palace"},
        {"4k4/9/9/9/9/9/9/9/9/R3K4 b", 0, 9, 0, 5, false, true, "no turn check: red rook moves on black's turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // With checkself set, a move that leaves the kings facing or the king attacked is refused,
        // which is all that separates the two blocker rows.
        EXPECT_EQ(canmove(boardOf(c.fen), c.fx, c.fy, c.tx, c.ty, c.checkself), c.allowed);
    }
}

TEST(Rules, SelfCheckUsesEveryAttackerAndNeedsAKing)
{
    struct Case {
        const char* fen;
        int fx, fy, tx, ty;
        bool exposed;
        const char* why;
    };
    // selfcheck answers whether the move leaves the mover's king attacked, and a side without a
    // king counts as exposed. In the cannon row, the knight landing on (4, 4) becomes the one
    // screen between the cannon on (4, 0) and the king on (4, 9).
    const Case cases[] = {
        {"4r4/9/9/9/9/9/9/9/4R4/4K4 w", 4, 8, 4, 0, false, "pinned rook takes its attacker"},
        {"4r4/9/9/9/9/9/9/9/4R4/4K4 w", 4, 8, 3, 8, true, "pinned rook leaves the file"},
        {"4k4/9/9/9/9/9/9/9/4R4/9 w", 4, 8, 3, 8, true, "a side without a king"},
        {"4c4/9/9/9/9/9/3N5/9/9/4K4 w", 3, 6, 4, 4, true, "knight becomes the cannon's screen"},
        {"3k5/9/9/9/9/9/9/3n5/3A5/4K4 w", 3, 8, 4, 7, true, "advisor frees the knight's leg"},
        {"3k5/9/9/9/9/9/9/3n5/3A5/4K4 w", 4, 9, 5, 9, false, "king steps away from the knight"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selfcheck(boardOf(c.fen), c.fx, c.fy, c.tx, c.ty), c.exposed) << c.why;
}

TEST(Rules, CorruptedCellsRaiseTheInternalError)
{
    TBoard b = boardOf("4k4/9/9/9/9/9/9/9/9/4K4 w");
    // A cell with kind value 9 makes canmove throw; move throws too for a target with x = 9 or a
    // source with y = -1.
    b.at(0, 0) = {TPieceKind(9), pcRed};
    EXPECT_THROW(canmove(b, 0, 0, 0, 1, false), EInternalError);
    EXPECT_THROW(move(b, 0, 0, 9, 0), EInternalError);
    EXPECT_THROW(move(b, 0, -1, 0, 0), EInternalError);
}

TEST(Rules, MoveCarriesOutWithoutRules)
{
    TBoard b = boardOf("4k4/9/9/9/9/9/9/9/9/4K4 w");
    // The king jumps from its palace to (0, 0): move applies any step, emptying the source.
    move(b, 4, 9, 0, 0);
    EXPECT_EQ(b.at(0, 0), (TPiece{pkKing, pcRed}));
    EXPECT_EQ(b.at(4, 9), NoPiece);
}

TEST(Rules, CanPutTable)
{
    struct Case {
        TPiece piece;
        int x, y;
        bool ok;
    };
    const TPiece redAdvisor{pkAdvisor, pcRed}, blackPawn{pkPawn, pcBlack}, redPawn{pkPawn, pcRed},
        redBishop{pkBishop, pcRed}, blackKing{pkKing, pcBlack}, rook{pkRook, pcBlack};
    // On an empty board a black pawn on its own side fits at (2, 3) but not on the odd file at (1,
    // 3) or behind the pawn row at (4, 2); across the river at (1, 5) any file fits. A red bishop
    // may not stand at y = 4, across the river.
    const Case cases[] = {
        {redAdvisor, 4, 8, true},   {redAdvisor, 4, 7, false},  {blackPawn, 1, 3, false},
        {blackPawn, 2, 3, true},    {blackPawn, 1, 5, true},    {blackPawn, 4, 2, false},
        {redPawn, 1, 6, false},     {redPawn, 2, 6, true},      {redPawn, 1, 4, true},
        {redPawn, 0, 7, false},     {redBishop, 2, 5, true},    {redBishop, 2, 4, false},
        {redBishop, 4, 7, true},    {blackKing, 3, 2, true},    {blackKing, 3, 3, false},
        {rook, 0, 0, true},         {rook, 9, 0, false},        {NoPiece, 8, 9, true},
        {{pkAdvisor, pcNone}, 4, 1, true}, // colourless advisor judged by the black rules
    };
    for (const Case& c : cases)
        EXPECT_EQ(canput(EmptyBoard, c.piece, c.x, c.y), c.ok)
            << int(c.piece.Kind) << "/" << int(c.piece.Color) << " at " << c.x << "," << c.y;
}

TEST(Rules, Winner)
{
    struct Case {
        const char* fen;
        TPieceColor winner;
        const char* why;
    };
    // Stalemate traced: the red king on (3, 9) has only (4, 9), facing the black king on the open
    // file, and (3, 8), on the black rook's rank. In the mate row the black king on (3, 0) cannot
    // take (3, 1), guarded along rank 1, and (4, 0) faces the red king.
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", pcNone, "start"},
        {"4k4/9/9/9/9/9/9/9/9/9 w", pcBlack, "no red king"},
        {"9/9/9/9/9/9/9/9/9/4K4 w", pcRed, "no black king"},
        {"9/9/9/9/9/9/9/9/9/9 w", pcBlack, "no kings: red examined first"},
        {"3k5/9/9/9/9/9/9/9/9/4K4 w", pcNone, "bare kings, both can move"},
        // Not in check, but every king step is attacked: stalemate loses.
        {"4k4/9/9/9/9/9/9/9/r8/3K5 w", pcBlack, "red has no legal move"},
        {"3k5/3R5/9/9/9/9/9/9/9/4K4 b", pcNone, "black king can step aside"},
        {"3k5/3R1R3/9/9/9/9/9/9/9/4K4 b", pcRed, "black mated by two rooks"},
    };
    // getwinner is given no side, so both are judged; with no kings at all Red is examined first
    // and loses.
    for (const Case& c : cases)
        EXPECT_EQ(getwinner(boardOf(c.fen)), c.winner) << c.why;
}
