// Where a setup board draws and hits its squares and reserve places, on the
// numbers of our setup skin (cells of 36 pixels, pieces of 34).

#include "presentation/BoardLayoutGeometry.h"
#include "presentation/SetupReserve.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

TBoardShowSet SetupSkinSet()
{
    TBoardShowSet set;
    set.PieceLeft = 12;
    set.PieceTop = 86;
    set.PieceWidth = 36;
    set.PieceHeight = 36;
    set.Type = 1;
    return set;
}

const QSize PieceSize(34, 34); // ox = oy = 1

} // namespace

TEST(SetupReserve, PlacesHoldEveryPieceOnce)
{
    // Red's king, cannons and pawns next to the board, rooks to advisors
    // in pairs below them; Black's king row outermost.
    EXPECT_EQ(ReservePlaces[0].slot, 5);
    EXPECT_EQ(ReservePlaces[0].row, 10);
    EXPECT_EQ(ReservePlaces[8].slot, 1);
    EXPECT_EQ(ReservePlaces[8].row, 11);
    EXPECT_EQ(ReservePlaces[16].slot, 21);
    EXPECT_EQ(ReservePlaces[16].row, -2);
    EXPECT_EQ(ReservePlaces[31].slot, 22);
    EXPECT_EQ(ReservePlaces[31].row, -1);
    for (int slot = 1; slot <= 32; ++slot) {
        const int place = ReservePlaceOfSlot(slot);
        ASSERT_GE(place, 1) << slot;
        EXPECT_EQ(ReservePlaces[place - 1].slot, slot);
    }
    EXPECT_EQ(ReservePlaceOfSlot(0), 0);
    EXPECT_EQ(ReservePlaceOfSlot(33), 0);
}

TEST(BoardLayoutGeometry, ReservePlacesSitHalfACellRightAndTwoPixelsAway)
{
    struct Case {
        bool flipped;
        int place;
        QPoint origin;
    };
    const Case cases[] = {
        // x = column*36 + 12 + 18 + 1; y = 1 + 86 + row*36 + 2 below the board, - 2 above
        {false, 1, {31, 1 + 86 + 360 + 2}},
        {false, 16, {7 * 36 + 31, 1 + 86 + 396 + 2}},
        {false, 17, {31, 1 + 86 - 72 - 2}},
        {false, 32, {7 * 36 + 31, 1 + 86 - 36 - 2}},
        // Turned half round: Red's first row is the one above the board, run backwards.
        {true, 1, {7 * 36 + 31, 1 + 86 - 36 - 2}},
        {true, 9, {7 * 36 + 31, 1 + 86 - 72 - 2}},
        {true, 17, {7 * 36 + 31, 1 + 86 + 396 + 2}},
        {true, 32, {31, 1 + 86 + 360 + 2}},
    };
    for (const Case& c : cases) {
        const TBoardLayoutGeometry geometry(SetupSkinSet(), PieceSize, c.flipped);
        EXPECT_EQ(geometry.PlaceOrigin(c.place), c.origin) << c.place << " flipped " << c.flipped;
        EXPECT_EQ(geometry.PlaceRect(c.place), QRect(c.origin - QPoint(1, 1), QSize(36, 36)));
    }
    const TBoardLayoutGeometry plain(SetupSkinSet(), PieceSize, false);
    EXPECT_EQ(plain.SquareOrigin(0, 0), QPoint(13, 87));
    EXPECT_EQ(plain.SquareOrigin(8, 9), QPoint(13 + 8 * 36, 87 + 9 * 36));
    const TBoardLayoutGeometry flipped(SetupSkinSet(), PieceSize, true);
    EXPECT_EQ(flipped.SquareOrigin(8, 9), QPoint(13, 87));
}

TEST(BoardLayoutGeometry, SpotsUnderPixels)
{
    struct Case {
        bool flipped;
        QPoint pixel;
        TLayoutSpot spot;
    };
    const Case cases[] = {
        {false, {12, 86}, TLayoutSpot::Square(0, 0)},
        {false, {12 + 8 * 36 + 35, 86 + 9 * 36 + 35}, TLayoutSpot::Square(8, 9)},
        {true, {12, 86}, TLayoutSpot::Square(8, 9)},
        // Red king's place, just below the board after a 2-pixel gap.
        {false, {30, 86 + 360 + 2}, TLayoutSpot::Reserve(5)},
        {false, {30, 86 + 360 + 1}, TLayoutSpot::None()},
        {false, {29, 86 + 360 + 10}, TLayoutSpot::None()}, // left of the first column
        {false, {30 + 7 * 36 + 35, 86 + 396 + 2 + 35}, TLayoutSpot::Reserve(6)},
        {false, {30, 86 - 36 - 2}, TLayoutSpot::Reserve(17)},
        {false, {30, 86 - 72 - 2}, TLayoutSpot::Reserve(21)},
        {true, {30, 86 - 36 - 2}, TLayoutSpot::Reserve(16)},
        {true, {30, 86 + 396 + 2}, TLayoutSpot::Reserve(32)},
        {false, {0, 0}, TLayoutSpot::None()},
    };
    for (const Case& c : cases) {
        const TBoardLayoutGeometry geometry(SetupSkinSet(), PieceSize, c.flipped);
        const TLayoutSpot spot = geometry.SpotAt(c.pixel);
        EXPECT_EQ(spot, c.spot) << c.pixel.x() << "," << c.pixel.y() << " flipped " << c.flipped << ": got "
                                << spot.x << "," << spot.y;
    }
}
