// Move names in the three notations, with the rules that tell apart pieces
// sharing a file.

#include "NotationTestSupport.h"

#include "core/MoveName.h"
#include "core/MoveNameParser.h"
#include "core/InternalError.h"
#include "core/Rules.h"

#include <QRandomGenerator>

using namespace dv;
using namespace dv::test;

namespace {

// One naming case: a board given as the piece part of a FEN, a move from (fx, fy) to (tx, ty) with
// x the file 0-8 from Red's left and y the rank 0-9 from Black's back rank, and the expected name
// in each notation.
struct TNameCase {
    const char* fen;
    int fx, fy, tx, ty;
    const char* simplified;
    const char* traditional;
    const char* english;
};

// Boards: twin red rooks on file 0; the same with the rear rook blocked;
// twin black rooks; three red pawns on file 4; pawns doubled on two files;
// four black pawns on file 4; three pawns on one file and two on another.
constexpr const char* TwinRooks = "9/9/9/9/9/R8/9/9/9/R8";
// The red knight on (0, 8) stands in the rear rook's way, so the rear rook cannot also advance one
// and the front rook keeps the plain name 车九进一.
constexpr const char* BlockedTwinRooks = "9/9/9/9/9/R8/9/9/N8/R8";
constexpr const char* BlackTwinRooks = "r8/9/9/9/r8/9/9/9/9/9";
// Knights at (2, 7) and (2, 9); for Red the larger y is the rear, so (2, 9) is 后马.
constexpr const char* TwinKnights = "9/9/9/9/9/9/9/2N6/9/2N6";
constexpr const char* ThreePawns = "9/9/4P4/4P4/4P4/9/9/9/9/9";
// Red pawns at (2, 3), (2, 4), (6, 3) and (6, 4): with two doubled files, front or rear is
// followed by the file number instead of the piece, as in 前七.
constexpr const char* TwoDoubledFiles = "9/9/9/2P3P2/2P3P2/9/9/9/9/9";
// Black pawns at (4, 6) to (4, 9); Black's front is the larger y, so from (4, 9) backwards they
// are 前, 二, 三 and 后.
constexpr const char* FourBlackPawns = "9/9/9/9/9/9/4p4/4p4/4p4/4p4";
// The three-pawn file still names its middle pawn 中兵, while its front pawn and the rear pawn of
// the two-pawn file take file numbers.
constexpr const char* ThreeAndTwoPawns = "9/9/4P4/P3P4/P3P4/9/9/9/9/9";

// File numbers traced: Red counts 9 - x in Chinese numerals, so the cannon on x = 7 is 二 and x = 4
// is 五; Black counts x + 1 in full-width digits, so its knight on x = 7 is ８. A straight move ends
// with the rank count, as 炮二退一 for (7, 7) to (7, 8).
const TNameCase NameCases[] = {
    {StartFen, 7, 7, 4, 7, "炮二平五", "炮二平五", "C2.5"},
    {StartFen, 7, 0, 6, 2, "马８进７", "馬８進７", "N8+7"},
    {StartFen, 7, 9, 6, 7, "马二进三", "馬二進三", "N2+3"},
    {StartFen, 7, 2, 4, 2, "炮８平５", "炮８平５", "C8.5"},
    {StartFen, 1, 2, 4, 2, "炮２平５", "炮２平５", "C2.5"},
    {StartFen, 7, 7, 7, 8, "炮二退一", "炮二退一", "C2-1"},
    {StartFen, 3, 9, 4, 8, "仕六进五", "仕六進五", "A6+5"},
    {StartFen, 4, 0, 4, 1, "将５进１", "將５進１", "K5+1"},
    {StartFen, 4, 9, 4, 8, "帅五进一", "帥五進一", "K5+1"},
    {StartFen, 2, 9, 4, 7, "相七进五", "相七進五", "B7+5"},
    {StartFen, 2, 0, 4, 2, "象３进５", "象３進５", "B3+5"},
    {StartFen, 0, 3, 0, 4, "卒１进１", "卒１進１", "P1+1"},
    {TwinRooks, 0, 5, 0, 4, "前车进一", "前車進一", "FR+1"},
    {TwinRooks, 0, 9, 0, 8, "后车进一", "後車進一", "RR+1"},
    {TwinRooks, 0, 5, 3, 5, "前车平六", "前車平六", "FR.6"},
    {BlockedTwinRooks, 0, 5, 0, 4, "车九进一", "車九進一", "R9+1"},
    {BlackTwinRooks, 0, 4, 0, 5, "前车进１", "前車進１", "FR+1"},
    {BlackTwinRooks, 0, 0, 1, 0, "后车平２", "後車平２", "RR.2"},
    {TwinKnights, 2, 9, 1, 7, "后马进八", "後馬進八", "RN+8"},
    {ThreePawns, 4, 3, 5, 3, "中兵平四", "中兵平四", "MP.4"},
    {ThreePawns, 4, 2, 4, 1, "前兵进一", "前兵進一", "FP+1"},
    {ThreePawns, 4, 4, 3, 4, "后兵平六", "後兵平六", "RP.6"},
    {TwoDoubledFiles, 2, 3, 2, 2, "前七进一", "前七進一", "F7+1"},
    {TwoDoubledFiles, 6, 4, 7, 4, "后三平二", "後三平二", "R3.2"},
    {FourBlackPawns, 4, 8, 3, 8, "二卒平４", "二卒平４", "2P.4"},
    {FourBlackPawns, 4, 7, 5, 7, "三卒平６", "三卒平６", "3P.6"},
    {FourBlackPawns, 4, 9, 3, 9, "前卒平４", "前卒平４", "FP.4"},
    {FourBlackPawns, 4, 6, 3, 6, "后卒平４", "後卒平４", "RP.4"},
    {ThreeAndTwoPawns, 4, 3, 5, 3, "中兵平四", "中兵平四", "MP.4"},
    {ThreeAndTwoPawns, 4, 2, 4, 1, "前五进一", "前五進一", "F5+1"},
    {ThreeAndTwoPawns, 0, 4, 1, 4, "后九平八", "後九平八", "R9.8"},
};

} // namespace

TEST(MoveName, NamesInAllThreeNotations)
{
    for (const TNameCase& c : NameCases) {
        // The trace names the failing row, which the loop alone would not show.
        SCOPED_TRACE(testing::Message() << c.fen << " " << c.fx << "," << c.fy << "->" << c.tx << "," << c.ty);
        const TBoard board = boardFromFen(c.fen);
        EXPECT_EQ(getmovename(board, c.fx, c.fy, c.tx, c.ty, lgSimplified), QString::fromUtf8(c.simplified));
        EXPECT_EQ(getmovename(board, c.fx, c.fy, c.tx, c.ty, lgTraditional), QString::fromUtf8(c.traditional));
        EXPECT_EQ(getmovename(board, c.fx, c.fy, c.tx, c.ty, lgEnglish), QString::fromUtf8(c.english));
    }
}

TEST(MoveName, ChineseNamesReadBackToTheSameMove)
{
    for (const TNameCase& c : NameCases) {
        const TBoard board = boardFromFen(c.fen);
        // The side handed to the reader is the colour of the piece on the source square.
        const TPieceColor side = board.at(c.fx, c.fy).Color;
        for (const char* name : {c.simplified, c.traditional}) {
            int fx = -1, fy = -1, tx = -1, ty = -1;
            EXPECT_TRUE(parsemovename(board, QString::fromUtf8(name), side, false, fx, fy, tx, ty)) << name;
            EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(c.fx, c.fy, c.tx, c.ty)) << name;
        }
    }
}

TEST(MoveName, CodesIndexTheCharacterTable)
{
    const TBoard board = InitialBoard;
    // A Chinese name comes back as four table indices, one per character; English has no table and
    // yields NoNameCode.
    EXPECT_EQ(getmovecode(board, 7, 7, 4, 7, lgSimplified), (TMoveNameCode{6, 17, 41, 20}));
    EXPECT_EQ(getmovecode(board, 7, 0, 6, 2, lgTraditional), (TMoveNameCode{13, 32, 35, 31}));
    EXPECT_EQ(getmovecode(board, 7, 7, 4, 7, lgEnglish), NoNameCode);
    EXPECT_EQ(NameCodeToText(getmovecode(board, 4, 0, 4, 1, lgTraditional)), QStringLiteral("將５進１"));
}

TEST(MoveName, SquaresOffTheBoardOrAnEmptySourceAreInternalErrors)
{
    // (4, 5) is empty in the start position; x = 9 and x = -1 lie off the board.
    EXPECT_THROW(getmovename(InitialBoard, 4, 5, 4, 4, lgSimplified), EInternalError);
    EXPECT_THROW(getmovename(InitialBoard, 7, 7, 9, 7, lgSimplified), EInternalError);
    EXPECT_THROW(getmovecode(InitialBoard, -1, 0, 0, 0, lgSimplified), EInternalError);
}

// Hand-made positions may hold more of a kind than a full set: three rooks
// on a file are named by place and read back; any crowded board still gets a
// four-character name for every move.
TEST(MoveName, CrowdedHandMadePositionsStillGetNames)
{
    // Rooks at (0, 2), (0, 5) and (0, 9): with three on one file the middle one is named 中, beyond
    // the two a set holds.
    const TBoard threeRooks = boardFromFen("9/9/R8/9/9/R8/9/9/9/R8");
    const struct {
        int fx, fy, tx, ty;
        const char* name;
    } rookCases[] = {{0, 2, 0, 1, "前车进一"}, {0, 5, 1, 5, "中车平八"}, {0, 9, 0, 8, "后车进一"}};
    for (const auto& c : rookCases) {
        EXPECT_EQ(getmovename(threeRooks, c.fx, c.fy, c.tx, c.ty, lgSimplified), QString::fromUtf8(c.name));
        int fx, fy, tx, ty;
        ASSERT_TRUE(parsemovename(threeRooks, QString::fromUtf8(c.name), pcRed, false, fx, fy, tx, ty));
        EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(c.fx, c.fy, c.tx, c.ty));
    }

    // Six pawns on three doubled files.
    const TBoard sixPawns = boardFromFen("9/9/9/P3P3P/P3P3P/9/9/9/9/9");
    // Of the three doubled files, the front pawn on x = 4 is named by its file, 五.
    EXPECT_EQ(getmovename(sixPawns, 4, 3, 4, 2, lgSimplified), QStringLiteral("前五进一"));

    // The fixed seed gives the same 300 boards on every run.
    QRandomGenerator random(20240601);
    int named = 0;
    for (int round = 0; round < 300; ++round) {
        TBoard board = EmptyBoard;
        // Sixty random drops may hit one cell twice, the later one winning, and ignore where
        // pieces may stand, so kinds often outnumber a full set.
        for (int i = 0; i < 60; ++i)
            board.at(random.bounded(9), random.bounded(10)) = {static_cast<TPieceKind>(1 + random.bounded(7)),
                                                               static_cast<TPieceColor>(1 + random.bounded(2))};
        for (int fx = 0; fx < 9; ++fx)
            for (int fy = 0; fy < 10; ++fy)
                for (int tx = 0; tx < 9; ++tx)
                    for (int ty = 0; ty < 10; ++ty) {
                        // Every pair of squares is tried, 9 × 10 × 9 × 10 per board; only moves
                        // canmove allows without the self-check rule are named.
                        if (!canmove(board, fx, fy, tx, ty, false))
                            continue;
                        for (TLanguage language : {lgSimplified, lgTraditional, lgEnglish})
                            ASSERT_EQ(getmovename(board, fx, fy, tx, ty, language).size(), 4);
                        ASSERT_NE(getmovecode(board, fx, fy, tx, ty, lgSimplified), NoNameCode);
                        ++named;
                    }
    }
    // The floor shows the boards held enough legal moves for the loop to prove something.
    EXPECT_GT(named, 10000);
}
