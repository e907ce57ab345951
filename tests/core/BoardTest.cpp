/*
 * Checks the board model, FEN reading and writing, and the piece-slot numbering built on them. The
 * board is 90 two-byte cells laid out file by file, read and written either as typed cells or as
 * one-byte script codes through a square index. FENToPosition parses a string into a board, a side
 * and two counters, and leaves those outputs alone when it refuses the string. PositionToFEN
 * writes them back and throws on a cell it cannot name. numberpieces, placepieces and makeindex
 * turn a board into per-square slot numbers, turn those back into a board, and give a 32-bit
 * material signature.
 */
#include "core/Board.h"
#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/PieceSlots.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Parses a FEN the caller expects to be valid and returns only the board; a refused string is
// reported as a test failure that carries the string.
TBoard boardOf(const QString& fen)
{
    TBoard b;
    TPieceColor side = pcNone;
    int n = -1, m = -1;
    EXPECT_TRUE(FENToPosition(fen, b, side, n, m)) << fen.toStdString();
    return b;
}

} // namespace

TEST(Board, ColumnMajorLayoutAndScriptCodes)
{
    // Cell (x, y) is byte x*20 + y*2 of the 180-byte board.
    TBoard b = EmptyBoard;
    // Worked: (3, 7) is byte 60 + 14 = 74 for the kind and byte 75 for the colour.
    b.at(3, 7) = {pkAdvisor, pcRed};
    const auto* bytes = reinterpret_cast<const unsigned char*>(&b);
    EXPECT_EQ(bytes[3 * 20 + 7 * 2], pkAdvisor);
    EXPECT_EQ(bytes[3 * 20 + 7 * 2 + 1], pcRed);

    // Script codes are 16 plus the kind for Red and 32 plus the kind for Black, so the two rooks
    // read 17 and 33.
    EXPECT_EQ(getpiece(InitialBoard, 0), 33);  // black rook, top left
    EXPECT_EQ(getpiece(InitialBoard, 89), 17); // red rook, bottom right
    EXPECT_EQ(getpiece(InitialBoard, squareIndex(4, 9)), 16 + pkKing);
    // Indices outside 0 to 89 read as 0 rather than failing.
    EXPECT_EQ(getpiece(InitialBoard, 90), 0);
    EXPECT_EQ(getpiece(InitialBoard, -1), 0);

    TBoard c = InitialBoard;
    // Writes outside the board are dropped, which is why the board still equals the initial one
    // afterwards.
    setpiece(c, 90, 17);
    setpiece(c, -5, 17);
    EXPECT_EQ(c, InitialBoard);
    // 39 is 32 plus the pawn kind, so the cell becomes a black pawn; writing 0 clears it again.
    setpiece(c, squareIndex(4, 4), 39); // black pawn
    EXPECT_EQ(c.at(4, 4), (TPiece{pkPawn, pcBlack}));
    setpiece(c, squareIndex(4, 4), 0);
    EXPECT_TRUE(isEmpty(c.at(4, 4)));
}

TEST(Board, EmptinessIsEitherByteZeroButEqualityIsByteWise)
{
    // A cell counts as empty when either its kind byte or its colour byte is zero, yet == compares
    // both bytes, so a half-empty cell differs from NoPiece and isKind is false for it.
    EXPECT_TRUE(isEmpty({pkRook, pcNone}));
    EXPECT_TRUE(isEmpty({pkNone, pcRed}));
    EXPECT_FALSE(isEmpty({pkRook, pcRed}));
    EXPECT_NE((TPiece{pkBishop, pcNone}), NoPiece);
    EXPECT_FALSE(isKind({pkRook, pcNone}, pkRook));
}

TEST(Board, MirrorReflectsFiles)
{
    // Files map x to 8 - x: the rook on file 0 of rank 8 moves to file 8, and the king on file 3
    // moves to file 5. The initial position is symmetric, and mirroring twice restores the board.
    EXPECT_EQ(mirror(InitialBoard), InitialBoard);
    const TBoard b = boardOf(QStringLiteral("3k5/9/9/9/9/9/9/9/R8/4K4 w"));
    const TBoard m = mirror(b);
    EXPECT_EQ(m.at(8, 8), (TPiece{pkRook, pcRed}));
    EXPECT_EQ(m.at(5, 0), (TPiece{pkKing, pcBlack}));
    EXPECT_EQ(mirror(m), b);
}

TEST(Fen, InitialPositionRoundTrip)
{
    EXPECT_EQ(PositionToFEN(InitialBoard, pcRed, 0, 1), InitialFEN);
    // A side of pcNone is written as Red to move.
    EXPECT_EQ(PositionToFEN(InitialBoard, pcNone, 0, 1), InitialFEN); // side 0 writes " w"

    TBoard b = EmptyBoard;
    TPieceColor side = pcBlack;
    int noCapture = 7, number = 9;
    // An empty string reads as the initial position with Red to move and counters 0 and 1, and it
    // overwrites every output.
    ASSERT_TRUE(FENToPosition(QString(), b, side, noCapture, number));
    EXPECT_EQ(b, InitialBoard);
    EXPECT_EQ(side, pcRed);
    EXPECT_EQ(noCapture, 0);
    EXPECT_EQ(number, 1);
}

TEST(Fen, ReadingRules)
{
    struct Case {
        const char* fen;
        bool ok;
        TPieceColor side;
        int noCapture, number;
    };
    // Only a lower-case b means Black, so B, w or an empty field between two spaces all give Red,
    // and a missing side field fails. The fourth and fifth fields are the counters, defaulting to
    // 0 and 1, and later fields are ignored. Exactly ten ranks are needed, and digit 0 or an
    // unknown letter fails. A piece past the ninth file fails, while blanks running past it are
    // accepted, and a short rank leaves its remaining cells empty.
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR B", true, pcRed, 0, 1},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", true, pcBlack, 0, 1},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 12", true, pcBlack, 12, 1},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 12 40", true, pcBlack, 12, 40},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w x y 3 4 extra", true, pcRed, 3, 4},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", false, pcRed, 0, 0},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", false, pcRed, 0, 0}, // nine ranks
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w", false, pcRed, 0, 0},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/0/P1P1P1P1P/1C5C1/9/RNBAKABNR w", false, pcRed, 0, 0}, // digit 0
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNRR w", false, pcRed, 0, 0}, // tenth piece
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNX w", false, pcRed, 0, 0},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/99R w", false, pcRed, 0, 0}, // column 18
        {"4k4/9/9/9/9/9/9/9/8R/3K5 w", true, pcRed, 0, 1}, // 8 then R: rook on the last file
        {"4k4/9/9/9/9/9/9/9/R/3K5 w", true, pcRed, 0, 1},  // short rank: rest stays empty
        {"4k4/9/9/9/9/9/9/9/99/3K5 w", true, pcRed, 0, 1}, // digits may overrun
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR  w", true, pcRed, 0, 1}, // two spaces: empty side field
    };
    for (const Case& c : cases) {
        TBoard b;
        TPieceColor side = pcNone;
        int noCapture = -1, number = -1;
        SCOPED_TRACE(c.fen);
        const bool ok = FENToPosition(QString::fromLatin1(c.fen), b, side, noCapture, number);
        EXPECT_EQ(ok, c.ok);
        if (ok) {
            EXPECT_EQ(side, c.side);
            EXPECT_EQ(noCapture, c.noCapture);
            EXPECT_EQ(number, c.number);
        } else {
            // On failure the side and the no-capture counter keep their sentinel values.
            EXPECT_EQ(side, pcNone); // side and counters are left alone on failure
            EXPECT_EQ(noCapture, -1);
        }
    }
    // Worked: 8 skips files 0 to 7, so the rook lands on file 8 of rank 8.
    EXPECT_EQ(boardOf(QStringLiteral("4k4/9/9/9/9/9/9/9/8R/3K5 w")).at(8, 8), (TPiece{pkRook, pcRed}));
}

TEST(Fen, NonNumericCounterIsAConversionError)
{
    // A non-numeric counter, trailing letters, or a value too large for an int throws
    // EConvertError instead of returning false, and all outputs keep their earlier values.
    for (const char* fen : {"4k4/9/9/9/9/9/9/9/9/3K5 w - - x 1", "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1a",
                            "4k4/9/9/9/9/9/9/9/9/3K5 w - - 99999999999 1"}) {
        TBoard b;
        TPieceColor side = pcBlack;
        int noCapture = 5, number = 6;
        EXPECT_THROW(FENToPosition(QString::fromLatin1(fen), b, side, noCapture, number), EConvertError) << fen;
        EXPECT_EQ(side, pcBlack);
        EXPECT_EQ(noCapture, 5);
        EXPECT_EQ(number, 6);
    }
}

TEST(Fen, WritingRoundTripsAndRejectsCorruptCells)
{
    const QString fen = QStringLiteral("2bak4/4a4/4b4/p3C3p/2n6/6P2/P8/2N1B4/3rA4/3AK1c2 b - - 31 57");
    TBoard b;
    TPieceColor side;
    int n, m;
    ASSERT_TRUE(FENToPosition(fen, b, side, n, m));
    // The counters survive the round trip along with the board.
    EXPECT_EQ(PositionToFEN(b, side, n, m), fen);

    // A colour of 3 or a kind of 8 has no FEN letter, so writing throws EInternalError.
    b.at(2, 0) = {pkRook, TPieceColor(3)};
    EXPECT_THROW(PositionToFEN(b, side, n, m), EInternalError);
    b.at(2, 0) = {TPieceKind(8), pcRed};
    EXPECT_THROW(PositionToFEN(b, side, n, m), EInternalError);
    // Worked: the first rank was 2bak4; the bishop on file 2 becomes a blank that merges with the
    // two before it, giving 3ak4.
    b.at(2, 0) = {pkRook, pcNone}; // empty by rule: written as a blank
    EXPECT_TRUE(PositionToFEN(b, side, n, m).startsWith(QLatin1String("3ak4/")));
}

TEST(Fen, BoardPatternIsASearchFromTheStart)
{
    const QRegularExpression& re = FENBoardPattern();
    // The pattern must match from the first character and needs ten valid ranks, but text after
    // the board is allowed.
    EXPECT_TRUE(re.match(InitialFEN).hasMatch());
    EXPECT_TRUE(re.match(QStringLiteral("4k4/9/9/9/9/9/9/9/9/3K5 and some words")).hasMatch());
    EXPECT_FALSE(re.match(QStringLiteral(" 4k4/9/9/9/9/9/9/9/9/3K5")).hasMatch());
    EXPECT_FALSE(re.match(QStringLiteral("4k4/9/9/9/9/9/9/9/3K5")).hasMatch());
    EXPECT_FALSE(re.match(QStringLiteral("4k4/9/9/9/9/9/9/9/0/3K5")).hasMatch());
}

TEST(PieceSlots, NumberingAndMaterialSignature)
{
    // One bit is set per filled slot: no pieces gives 0, the full starting set gives all 32 bits,
    // and two kings alone give bits 4 and 20.
    EXPECT_EQ(makeindex(EmptyBoard), 0u);
    EXPECT_EQ(makeindex(InitialBoard), 0xFFFFFFFFu);
    EXPECT_EQ(makeindex(boardOf(QStringLiteral("4k4/9/9/9/9/9/9/9/9/4K4 w"))), 0x00100010u);

    TBoard extra = InitialBoard;
    // Slots are handed out in file order from file 0, so the extra rook on file 4 takes slot 9
    // before the rook on file 8, which is left with 0; the signature stays all ones.
    extra.at(4, 5) = {pkRook, pcRed}; // a third red rook: whichever comes last in file order has no slot
    EXPECT_EQ(makeindex(extra), 0xFFFFFFFFu);
    EXPECT_EQ(numberpieces(extra)[4 * 10 + 5], 9);
    EXPECT_EQ(numberpieces(extra)[8 * 10 + 9], 0);

    // Red slots count from 1 and Black slots from 17, indexed as x * 10 + y; placepieces turns the
    // grid back into the same board.
    const TSlotGrid grid = numberpieces(InitialBoard);
    EXPECT_EQ(grid[0 * 10 + 9], 1);  // first red rook met, file 0
    EXPECT_EQ(grid[8 * 10 + 9], 9);  // second red rook
    EXPECT_EQ(grid[1 * 10 + 7], 10); // first red cannon
    EXPECT_EQ(grid[0 * 10 + 0], 17); // first black rook
    EXPECT_EQ(placepieces(grid), InitialBoard);

    TSlotGrid odd = grid;
    // Slot numbers outside the known range, such as 40 or -1, place nothing.
    odd[0] = 40;
    odd[1] = -1;
    EXPECT_TRUE(isEmpty(placepieces(odd).at(0, 0)));
    EXPECT_TRUE(isEmpty(placepieces(odd).at(0, 1)));

    // Material only: the same pieces elsewhere give the same signature.
    const TBoard pawns = boardOf(QStringLiteral("4k4/9/9/9/4p4/P8/9/9/9/4K4 w"));
    const TBoard moved = boardOf(QStringLiteral("3k5/9/9/4p4/9/9/9/P8/9/5K3 w"));
    EXPECT_EQ(makeindex(pawns), makeindex(moved));
    // Worked: the kings give bits 4 and 20, and each side's single pawn gives bits 11 and 27,
    // wherever the pieces stand.
    EXPECT_EQ(makeindex(pawns), (1u << 4) | (1u << 11) | (1u << 20) | (1u << 27));
}
