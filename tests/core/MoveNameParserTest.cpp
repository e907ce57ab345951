// Reading move names: character variants, the three source forms, the retry
// of the plain form and the names that must not read.

#include "NotationTestSupport.h"

#include "core/MoveNameParser.h"

using namespace dv;
using namespace dv::test;

namespace {

// The FEN holds only the board and the side is given separately. With checkself set, the parser
// also refuses a move that leaves its own king exposed.
struct TParseCase {
    const char* fen;
    const char* name;
    TPieceColor side;
    bool checkself;
    bool ok;
    int fx = -1, fy = -1, tx = -1, ty = -1; // when ok
};

// Red rooks stand at (0,5) and (0,9) with a red knight at (0,8) just ahead of the rear one, so
// only the front rook can advance.
constexpr const char* TwinRooksBlocked = "9/9/9/9/9/R8/9/9/N8/R8";
// Red pawns stand on column 4 (file 五) at rows 2, 3 and 4, and on column 0 (file 九) at rows 3 and
// 4. Red advances toward row 0, so the lower row is the front.
constexpr const char* ThreeAndTwoPawns = "9/9/4P4/P3P4/P3P4/9/9/9/9/9";
// Four black pawns stand on column 4, which is Black's file 5, at rows 6 to 9. Black advances
// toward row 9, so row 9 is the front pawn and row 8 the second.
constexpr const char* FourBlackPawns = "9/9/9/9/9/9/4p4/4p4/4p4/4p4";
// The red rook on file 4 stands between its king and a black rook.
constexpr const char* PinnedRook = "3kr4/9/9/9/9/4R4/9/9/9/4K4";

// Red files count from Red's right (column 8 is 一), so "炮二平五" moves the cannon from column 7 to
// column 4. Black files count from Black's right (column x is file x+1).
const TParseCase ParseCases[] = {
    {StartFen, "炮二平五", pcRed, false, true, 7, 7, 4, 7},
    {StartFen, "C2.5", pcRed, false, true, 7, 7, 4, 7},
    {StartFen, "c2=5", pcRed, false, true, 7, 7, 4, 7},
    {StartFen, "砲２．５", pcRed, false, true, 7, 7, 4, 7},
    {StartFen, "包二平五", pcRed, false, true, 7, 7, 4, 7},
    {StartFen, "Ｃ２＝５", pcRed, false, true, 7, 7, 4, 7},
    {StartFen, "炮二进七", pcRed, false, true, 7, 7, 7, 0}, // takes the knight over one screen
    {StartFen, "马８进７", pcBlack, false, true, 7, 0, 6, 2},
    {StartFen, "h8+7", pcBlack, false, true, 7, 0, 6, 2},
    {StartFen, "傌二進三", pcRed, false, true, 7, 9, 6, 7},
    {StartFen, "象３进５", pcBlack, false, true, 2, 0, 4, 2},
    {StartFen, "E7+5", pcRed, false, true, 2, 9, 4, 7},
    {StartFen, "士６进５", pcBlack, false, true, 5, 0, 4, 1},
    {StartFen, "帥5進1", pcRed, false, true, 4, 9, 4, 8},
    {StartFen, "卒３进１", pcBlack, false, true, 2, 3, 2, 4},
    {StartFen, "车一进二", pcRed, false, true, 8, 9, 8, 7},
    {StartFen, "车一退一", pcRed, false, false},
    {StartFen, "炮二进八", pcRed, false, false},
    {StartFen, "马二平三", pcRed, false, false},
    {StartFen, "RR+1", pcRed, false, false},   // R is always the rook, so two pieces
    {StartFen, "N2+3", pcRed, false, false},   // N is not a reading letter
    {StartFen, "炮二平", pcRed, false, false},
    {StartFen, "炮二平五五", pcRed, false, false},
    {StartFen, "炮二平五", pcNone, false, false},
    {StartFen, "炮二平十", pcRed, false, false},
    {StartFen, "一兵进一", pcRed, false, false},
    {StartFen, "前车进一", pcRed, false, false}, // rooks on different files
    {TwinRooksBlocked, "车九进一", pcRed, false, true, 0, 5, 0, 4}, // the rear rook is tried first
    {TwinRooksBlocked, "前车进一", pcRed, false, true, 0, 5, 0, 4},
    {TwinRooksBlocked, "后车进一", pcRed, false, false},
    {ThreeAndTwoPawns, "中兵平四", pcRed, false, true, 4, 3, 5, 3},
    {ThreeAndTwoPawns, "前五进一", pcRed, false, true, 4, 2, 4, 1},
    {ThreeAndTwoPawns, "后九平八", pcRed, false, true, 0, 4, 1, 4},
    {ThreeAndTwoPawns, "F9+1", pcRed, false, true, 0, 3, 0, 2},
    {ThreeAndTwoPawns, "前八进一", pcRed, false, false},
    {FourBlackPawns, "二卒平４", pcBlack, false, true, 4, 8, 3, 8},
    {FourBlackPawns, "三卒平６", pcBlack, false, true, 4, 7, 5, 7},
    {FourBlackPawns, "后卒平６", pcBlack, false, true, 4, 6, 5, 6},
    {FourBlackPawns, "2p.4", pcBlack, false, true, 4, 8, 3, 8},
    {FourBlackPawns, "四卒平４", pcBlack, false, false}, // needs five on the file
    {FourBlackPawns, "中卒平４", pcBlack, false, true, 4, 7, 3, 7},
    {PinnedRook, "车五平九", pcRed, false, true, 4, 5, 0, 5},
    {PinnedRook, "车五平九", pcRed, true, false},
    {PinnedRook, "车五进三", pcRed, true, true, 4, 5, 4, 2},
};

} // namespace

// Each case is parsed with its own side and checkself flag. The squares are compared only for
// cases expected to read.
TEST(MoveNameParser, ReadsVariantsFormsAndRefusals)
{
    for (const TParseCase& c : ParseCases) {
        SCOPED_TRACE(testing::Message() << c.fen << " " << c.name);
        const TBoard board = boardFromFen(c.fen);
        int fx = -1, fy = -1, tx = -1, ty = -1;
        ASSERT_EQ(parsemovename(board, QString::fromUtf8(c.name), c.side, c.checkself, fx, fy, tx, ty), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(c.fx, c.fy, c.tx, c.ty));
        }
    }
}

// "at" is the index of the character that is replaced. Every variant in the row must give the same
// squares as the base name.
TEST(MoveNameParser, EveryCharacterVariantReadsLikeTheFirst)
{
    // Each row of variants, substituted into a name that reads on the start
    // position; the result must not change.
    const struct {
        const char* name;
        int at;
        const char* variants;
        TPieceColor side;
    } rows[] = {
        {"车九进一", 0, "车伡砗俥唓硨車RrｒＲ", pcRed},     {"马二进三", 0, "马码傌碼馬HhｈＨ", pcRed},
        {"相三进五", 0, "相象像驤EeｅＥ", pcRed},          {"仕四进五", 0, "仕士侍AaａＡ", pcRed},
        {"帅五进一", 0, "帅将帥KkｋＫ將", pcRed},          {"炮二平五", 0, "炮包砲鉋铇軳CcｃＣ", pcRed},
        {"兵七进一", 0, "兵卒鋲倅PpｐＰ", pcRed},          {"车九进一", 3, "一１壹1", pcRed},
        {"车九进二", 3, "二２贰弍弐2", pcRed},             {"炮二进三", 3, "三３叁参參叄弎3", pcRed},
        {"炮二平四", 3, "四４肆肂銉4", pcRed},             {"炮二平五", 3, "五５伍5", pcRed},
        {"炮二平六", 3, "六６陆陸6", pcRed},               {"炮二进七", 3, "七７柒7", pcRed},
        {"马八进七", 1, "八８捌8", pcRed},                 {"车九进一", 1, "九９玖9", pcRed},
        {"炮二进一", 2, "进進+＋", pcRed},                 {"炮二退一", 2, "退-－", pcRed},
        {"炮二平三", 2, "平=.＝．", pcRed},
    };
    for (const auto& row : rows) {
        const QString base = QString::fromUtf8(row.name);
        int bx, by, btx, bty;
        ASSERT_TRUE(parsemovename(InitialBoard, base, row.side, false, bx, by, btx, bty)) << row.name;
        for (QChar variant : QString::fromUtf8(row.variants)) {
            QString name = base;
            name[row.at] = variant;
            int fx = -1, fy = -1, tx = -1, ty = -1;
            EXPECT_TRUE(parsemovename(InitialBoard, name, row.side, false, fx, fy, tx, ty)) << name.toStdString();
            EXPECT_EQ(std::tie(fx, fy, tx, ty), std::tie(bx, by, btx, bty)) << name.toStdString();
        }
    }
}

// Red pawns stand on column 4 at rows 2, 3 and 4, so the front, middle and rear readings must pick
// rows 2, 3 and 4.
TEST(MoveNameParser, FrontMiddleRearVariantsReadOnDoubledPawns)
{
    const TBoard board = boardFromFen("9/9/4P4/4P4/4P4/9/9/9/9/9");
    const struct {
        const char* variants;
        int fy;
    } rows[] = {{"前偂FfｆＦ", 2}, {"中MmｍＭ", 3}, {"后後", 4}};
    for (const auto& row : rows)
        for (QChar variant : QString::fromUtf8(row.variants)) {
            const QString name = QString(variant) + QStringLiteral("兵平四");
            int fx, fy, tx, ty;
            ASSERT_TRUE(parsemovename(board, name, pcRed, false, fx, fy, tx, ty)) << name.toStdString();
            EXPECT_EQ(fy, row.fy) << name.toStdString();
        }
}

// On success movestring applies the move and reports both squares as indices.
TEST(MoveNameParser, MovestringCarriesOutOnlyMovesThatRead)
{
    TBoard board = InitialBoard;
    int from = 0, to = 0;
    ASSERT_TRUE(movestring(board, QStringLiteral("炮二平五"), pcRed, from, to));
    EXPECT_EQ(from, squareIndex(7, 7));
    EXPECT_EQ(to, squareIndex(4, 7));
    EXPECT_TRUE(isKind(board.at(4, 7), pkCannon));
    EXPECT_TRUE(isEmpty(board.at(7, 7)));

    const TBoard before = board;
    // The cannon has left column 7, so the same name no longer reads. Both squares come back as -1
    // and the board is left exactly as it was.
    EXPECT_FALSE(movestring(board, QStringLiteral("炮二平五"), pcRed, from, to)); // no cannon on file 二 now
    EXPECT_EQ(from, -1);
    EXPECT_EQ(to, -1);
    EXPECT_EQ(board, before);
}
