/*
 * Converts between a board and the 96 packed bytes, and derives the values the index compares: the
 * mirror image, the occupied count, the material signature and the fingerprint.
 */
#include "PackedPosition.h"

#include "core/PieceSlots.h"

namespace dv {

TPackedPosition packPosition(const TBoard& board)
{
    TPackedPosition packed{};
    for (int i = 0; i < BoardCells; ++i) {
        const TPiece p = board.at(squareX(i), squareY(i));
        // For example, colour 2 and kind 5 give 37; an empty square is 0 because both fields are
        // 0.
        packed[size_t(i)] = std::uint8_t(p.Color * 16 + p.Kind);
    }
    return packed;
}

TBoard unpackPosition(const TPackedPosition& packed)
{
    TBoard board;
    for (int i = 0; i < BoardCells; ++i)
        board.at(squareX(i), squareY(i)) = pieceFromCode(packed[size_t(i)]);
    return board;
}

TPackedPosition mirrorPacked(const TPackedPosition& packed)
{
    TPackedPosition result{};
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            result[size_t(squareIndex(x, y))] = packed[size_t(squareIndex(BoardWidth - 1 - x, y))];
    return result;
}

int occupiedCount(const TPackedPosition& packed)
{
    int n = 0;
    for (int i = 0; i < BoardCells; ++i)
        n += packed[size_t(i)] != 0;
    return n;
}

std::uint32_t packedSignature(const TPackedPosition& packed)
{
    // The slots of the full set hand out their bits in slot order, so a
    // signature only depends on how many pieces of each kind there are.
    int count[3][8] = {};
    for (int i = 0; i < BoardCells; ++i) {
        const TPiece p = pieceFromCode(packed[size_t(i)]);
        // Any colour or kind outside the full set's range is not counted.
        if ((p.Color == pcRed || p.Color == pcBlack) && p.Kind >= pkRook && p.Kind <= pkPawn)
            ++count[p.Color][p.Kind];
    }
    std::uint32_t signature = 0;
    // Each slot whose colour and kind still have an uncounted piece sets its bit. Two pieces of a
    // kind with three slots set the first two of them.
    for (int slot = 1; slot <= 32; ++slot) {
        const TPiece p = PieceSlots[size_t(slot)];
        if (count[p.Color][p.Kind] > 0) {
            --count[p.Color][p.Kind];
            signature |= 1u << (slot - 1);
        }
    }
    return signature;
}

std::uint64_t positionFingerprint(const TPackedPosition& packed)
{
    std::uint64_t h = 0;
    for (int i = 0; i < BoardCells; ++i)
        h ^= squareFingerprint(i, packed[size_t(i)]);
    return h;
}

} // namespace dv
