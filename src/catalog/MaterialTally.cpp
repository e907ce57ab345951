/*
 * Builds the shared table of slot bits by kind and keeps each colour's and kind's piece counts for
 * one line.
 */
#include "MaterialTally.h"

#include "core/PieceSlots.h"

namespace dv {

TMaterialTally::Bits::Bits()
{
    for (int colour = 1; colour <= 2; ++colour)
        for (int kind = 1; kind <= 7; ++kind) {
            std::uint32_t taken = 0;
            int count = 0;
            // Takes the slots of this colour and kind in slot order, so prefix[n] holds the bits
            // of the first n slots.
            for (int slot = 1; slot <= 32; ++slot)
                if (PieceSlots[size_t(slot)] == TPiece{TPieceKind(kind), TPieceColor(colour)}) {
                    taken |= 1u << (slot - 1);
                    prefix[colour][kind][++count] = taken;
                }
            // Counts past the full set's number of slots keep every slot's bit.
            for (int c = count + 1; c <= 5; ++c)
                prefix[colour][kind][c] = taken;
        }
}

const TMaterialTally::Bits& TMaterialTally::bits()
{
    static const Bits table;
    return table;
}

TMaterialTally::TMaterialTally(const TPackedPosition& start)
{
    for (int i = 0; i < BoardCells; ++i)
        if (Counts(start[size_t(i)]))
            ++m_count[start[size_t(i)] >> 4][start[size_t(i)] & 15];
    for (int colour = 1; colour <= 2; ++colour)
        for (int kind = 1; kind <= 7; ++kind)
            m_signature |= m_bits->prefix[colour][kind][std::min<int>(m_count[colour][kind], 5)];
}

} // namespace dv
