#pragma once

#include "PackedPosition.h"

#include <algorithm>
#include <cstdint>

namespace dv {

// The material signature (see packedSignature) followed along a line: the
// pieces of each colour and kind are counted once, and each capture or its
// undoing changes the signature in a step, instead of the 90 squares being
// counted again at every position.
class TMaterialTally {
public:
    explicit TMaterialTally(const TPackedPosition& start);

    std::uint32_t Signature() const { return m_signature; }
    void Remove(std::uint8_t code) { change(code, -1); }
    void Restore(std::uint8_t code) { change(code, +1); }

    // The pieces of a full set, whose codes the signature counts.
    static bool Counts(std::uint8_t code)
    {
        return (code >> 4) >= 1 && (code >> 4) <= 2 && (code & 15) >= 1 && (code & 15) <= 7;
    }

private:
    // The bits `n` pieces of colour c and kind k take: the first n of their
    // slots in the full set (more pieces than slots take them all).
    struct Bits {
        std::uint32_t prefix[3][8][6] = {}; // [colour][kind][count, at most 5]
        Bits();
    };
    static const Bits& bits();

    void change(std::uint8_t code, int delta)
    {
        if (!Counts(code))
            return;
        const int colour = code >> 4, kind = code & 15;
        const int n = m_count[colour][kind] + delta;
        m_count[colour][kind] = std::int8_t(n);
        const auto& prefix = m_bits->prefix[colour][kind];
        m_signature = (m_signature & ~prefix[5]) | prefix[std::clamp(n, 0, 5)];
    }

    const Bits* m_bits = &bits();
    std::uint32_t m_signature = 0;
    std::int8_t m_count[3][8] = {}; // a board holds 90 pieces at most
};

} // namespace dv
