#include "presentation/AnimationTiming.h"
#include "presentation/BoardGeometry.h"
#include "presentation/BoardPanelGeometry.h"
#include "presentation/PieceStripCells.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(BoardGeometry, DisplayCellOfEveryInversion)
{
    struct Case {
        int x, y;
        bool topBottom, leftRight;
        TDisplayCell cell;
    };
    const Case cases[] = {
        {0, 0, false, false, {0, 0}},
        {0, 0, true, false, {8, 9}},  // a half-turn
        {0, 0, false, true, {8, 0}},  // a mirror
        {0, 0, true, true, {0, 9}},   // both: columns stay, rows turn
        {7, 7, false, false, {7, 7}},
        {7, 7, true, false, {1, 2}},
        {7, 7, false, true, {1, 7}},
        {7, 7, true, true, {7, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayCell(c.x, c.y, c.topBottom, c.leftRight), c.cell)
            << c.x << "," << c.y << " tb " << c.topBottom << " lr " << c.leftRight;

    // Its own inverse: a clicked cell maps back onto the square drawn there.
    for (int flags = 0; flags < 4; ++flags)
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 10; ++y) {
                const TDisplayCell there = DisplayCell(x, y, flags & 1, flags & 2);
                EXPECT_EQ(DisplayCell(there.column, there.row, flags & 1, flags & 2), (TDisplayCell{x, y}));
            }
}

TEST(BoardGeometry, CellsAndPieceOrigins)
{
    TBoardShowSet set;
    set.PieceLeft = 17;
    set.PieceTop = 33;
    set.PieceWidth = 54;
    set.PieceHeight = 50;
    const TBoardGeometry geometry(set, QSize(52, 53));
    EXPECT_EQ(geometry.CellRect({2, 3}), QRect(2 * 54 + 17, 3 * 50 + 33, 54, 50));
    // ox = (54 - 52) / 2 = 1; oy = (50 - 53) / 2 truncates toward zero to -1.
    EXPECT_EQ(geometry.PieceOrigin({2, 3}), QPoint(2 * 54 + 17 + 1, 3 * 50 + 33 - 1));

    struct Hit {
        QPoint pixel;
        std::optional<TDisplayCell> cell;
    };
    const Hit hits[] = {
        {{17, 33}, TDisplayCell{0, 0}},              // the first pixel of the first cell
        {{17 + 53, 33 + 49}, TDisplayCell{0, 0}},    // its last pixel
        {{17 + 54, 33 + 50}, TDisplayCell{1, 1}},    // right and bottom edges belong to the next cell
        {{16, 40}, std::nullopt},                    // left of the board
        {{17 + 9 * 54, 40}, std::nullopt},           // right of column 8
        {{40, 33 + 10 * 50}, std::nullopt},          // below row 9
        {{17 + 8 * 54 + 10, 33 + 9 * 50 + 10}, TDisplayCell{8, 9}},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(geometry.CellAt(h.pixel), h.cell) << h.pixel.x() << "," << h.pixel.y();

    // A skin without cell sizes has no cells to hit.
    EXPECT_EQ(TBoardGeometry(TBoardShowSet{}, QSize(30, 30)).CellAt({0, 0}), std::nullopt);
}

TEST(BoardGeometry, AnimationTiming)
{
    struct Case {
        int ms;
        TAnimationTiming timing;
    };
    const Case cases[] = {
        {5, {30, 300}}, {9, {30, 300}}, {10, {1, 10}}, {15, {1, 15}}, {300, {30, 300}},
        {2000, {200, 2000}}, {2001, {30, 300}}, {2500, {30, 300}}, {-1, {30, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAnimationTiming::For(c.ms), c.timing) << c.ms;
    EXPECT_EQ(TAnimationTiming::For(15).FrameInterval(), 15);
    EXPECT_EQ(TAnimationTiming::For(300).FrameInterval(), 10);
}

TEST(BoardGeometry, PieceStripCells)
{
    EXPECT_EQ(PieceStripCell({pkRook, pcRed}), 0);
    EXPECT_EQ(PieceStripCell({pkPawn, pcRed}), 6);
    EXPECT_EQ(PieceStripCell({pkRook, pcBlack}), 7);
    EXPECT_EQ(PieceStripCell({pkKing, pcBlack}), 11);
    EXPECT_EQ(PieceStripCell({pkPawn, pcBlack}), 13);
    // Undefined bytes, as a damaged file may hold, have no picture.
    EXPECT_EQ(PieceStripCell(NoPiece), -1);
    EXPECT_EQ(PieceStripCell({static_cast<TPieceKind>(8), pcRed}), -1);
    EXPECT_EQ(PieceStripCell({pkRook, static_cast<TPieceColor>(3)}), -1);
}

TEST(BoardPanelGeometry, BoardCentredAndLabelsNearIt)
{
    struct Case {
        QSize panel, board;
        int labelHeight;
        QRect boardRect;
        int upper, lower;
        const char* why;
    };
    const Case cases[] = {
        // d = 40 - 16 = 24: half 12 each side.
        {{540, 686}, {520, 606}, 16, {10, 40, 520, 606}, 12, 40 + 606 + 12, "labels close to the board"},
        // d = 140 - 16 = 124: upper at d - 13, lower at bottom + 13.
        {{540, 886}, {520, 606}, 16, {10, 140, 520, 606}, 111, 140 + 606 + 13, "tall panel"},
        // d = 30 - 16 = 14 -> half 7: upper at 7, lower at bottom + 7.
        {{520, 666}, {520, 606}, 16, {0, 30, 520, 606}, 7, 30 + 606 + 7, "d even"},
        // d = 27 - 16 = 11 -> half 5; 11 - 5 = 6 <= 13.
        {{520, 661}, {520, 606}, 16, {0, 27, 520, 606}, 5, 27 + 606 + 5, "d odd"},
        // d = 43 - 16 = 27: half 13, 27 - 13 = 14 > 13 -> upper 14; lower bottom + 13.
        {{520, 693}, {520, 606}, 16, {0, 43, 520, 606}, 14, 43 + 606 + 13, "limit of 13"},
        // A panel smaller than the board: truncation toward zero of negatives.
        {{500, 600}, {520, 606}, 16, {-10, -3, 520, 606}, -9, -3 + 606 - 9, "panel too small"},
    };
    for (const Case& c : cases) {
        const TBoardPanelPlacement p = PlaceBoardInPanel(c.panel, c.board, c.labelHeight);
        EXPECT_EQ(p.board, c.boardRect) << c.why;
        EXPECT_EQ(p.upperLabelTop, c.upper) << c.why;
        EXPECT_EQ(p.lowerLabelTop, c.lower) << c.why;
    }
}
