#pragma once

#include <QString>

#include <cstdint>

namespace dv {

// Move names of the older library format: the four characters of a
// simplified-Chinese move name as four indexes into tables of the moving
// side, packed into two bytes (characters 1 and 2, then 3 and 4, each as
// high and low nibble).

struct TLegacyMoveName {
    std::uint8_t names12 = 0;
    std::uint8_t names34 = 0;
};

// A character not in its table is stored as index 15, which no table has.
TLegacyMoveName EncodeLegacyMoveName(const QString& name, bool red);
// Four characters; an index beyond its table reads as "？".
QString DecodeLegacyMoveName(TLegacyMoveName code, bool red);

} // namespace dv
