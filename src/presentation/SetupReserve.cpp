#include "SetupReserve.h"

namespace dv {

// Each side has a row of king, cannons and pawns and a row of rooks,
// knights, bishops and advisors in pairs; Red's first row lies next to the
// board, Black's first row is the outer one.
const std::array<TReservePlace, ReservePlaceCount> ReservePlaces = {{
    {5, 10},  {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10},
    {1, 11},  {9, 11},  {2, 11},  {8, 11},  {3, 11},  {7, 11},  {4, 11},  {6, 11},
    {21, -2}, {26, -2}, {27, -2}, {28, -2}, {29, -2}, {30, -2}, {31, -2}, {32, -2},
    {17, -1}, {25, -1}, {18, -1}, {24, -1}, {19, -1}, {23, -1}, {20, -1}, {22, -1},
}};

int ReservePlaceOfSlot(int slot)
{
    for (int place = 1; place <= ReservePlaceCount; ++place)
        if (ReservePlaces[place - 1].slot == slot)
            return place;
    return 0;
}

} // namespace dv
