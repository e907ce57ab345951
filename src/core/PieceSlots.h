#pragma once

#include "Board.h"

#include <array>
#include <cstdint>

namespace dv {

// Numbering of the 32 pieces of a full set; slot 0 is empty. Shared by the
// board view, formats that store a set as 32 positions, and makeindex.
extern const std::array<TPiece, 33> PieceSlots;

// Slot number per cell, laid out like TBoard (column-major).
using TSlotGrid = std::array<int, BoardCells>;

// Gives each piece the lowest unused slot holding an equal piece, visiting
// cells file by file; a piece beyond the full set gets 0.
TSlotGrid numberpieces(const TBoard& board);
TBoard placepieces(const TSlotGrid& grid);

// 32-bit material signature: bit n-1 set for every slot n in use.
std::uint32_t makeindex(const TBoard& board);

} // namespace dv
