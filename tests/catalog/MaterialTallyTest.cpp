#include "catalog/MaterialTally.h"

#include "core/Board.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace dv;

// Pieces taken off the board one by one and put back in the opposite order
// (as a line is followed and undone): the tally's signature is at every step
// the one counted from the squares, including starts beyond the full set.
TEST(MaterialTally, FollowsCapturesAndTheirUndoingAsTheSquaresGiveIt)
{
    TBoard extra = InitialBoard; // a third red rook and a sixth black pawn, no red advisors
    extra.at(4, 5) = {pkRook, pcRed};
    extra.at(4, 4) = {pkPawn, pcBlack};
    extra.at(3, 9) = {};
    extra.at(5, 9) = {};
    std::mt19937 rng(5);
    for (const TBoard& board : {InitialBoard, extra}) {
        TPackedPosition pos = packPosition(board);
        TMaterialTally tally(pos);
        ASSERT_EQ(tally.Signature(), packedSignature(pos));
        std::vector<int> taken;
        for (int i = 0; i < BoardCells; ++i)
            if (pos[size_t(i)] != 0)
                taken.push_back(i);
        std::shuffle(taken.begin(), taken.end(), rng);
        std::vector<std::uint8_t> codes;
        for (const int square : taken) {
            codes.push_back(pos[size_t(square)]);
            tally.Remove(pos[size_t(square)]);
            pos[size_t(square)] = 0;
            ASSERT_EQ(tally.Signature(), packedSignature(pos)) << "taken from square " << square;
        }
        EXPECT_EQ(tally.Signature(), 0u);
        for (size_t k = taken.size(); k-- > 0;) {
            pos[size_t(taken[k])] = codes[k];
            tally.Restore(codes[k]);
            ASSERT_EQ(tally.Signature(), packedSignature(pos)) << "put back on square " << taken[k];
        }
    }
}
