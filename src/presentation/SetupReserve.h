#pragma once

#include <array>

namespace dv {

// The reserve of a position setup board: every piece of a full set has a
// fixed place, numbered 1 to 32, in four rows of eight (two rows below the
// board for Red, two above it for Black). A place shows its piece while
// the piece is not on the board.
struct TReservePlace {
    int slot; // the piece's number in a full set (PieceSlots)
    int row;  // in board rows: 10 and 11 below the board, -2 and -1 above
};

inline constexpr int ReservePlaceCount = 32;
inline constexpr int ReservePlacesPerRow = 8;

// Places 1..32 at indexes 0..31.
extern const std::array<TReservePlace, ReservePlaceCount> ReservePlaces;

// The place (1..32) of a slot (1..32); 0 for anything else.
int ReservePlaceOfSlot(int slot);

// The column (0..7) of a place.
constexpr int ReservePlaceColumn(int place) { return (place - 1) % ReservePlacesPerRow; }

} // namespace dv
