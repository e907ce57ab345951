/*
 * Packs a four-character move name into two bytes by looking up each character in the table for
 * its position, in the moving side's set of four tables, and unpacks it by indexing the same
 * tables.
 */
#include "LegacyMoveName.h"

#include <array>

namespace dv {

namespace {

using Tables = std::array<QStringView, 4>;

const Tables RedTables = {u"车马相仕帅炮兵前中后", u"一二三四五六七八九车马相仕帅炮兵", u"进退平", u"一二三四五六七八九"};
const Tables BlackTables = {u"车马象士将炮卒前中后", u"１２３４５６７８９车马象士将炮卒", u"进退平", u"１２３４５６７８９"};

// The largest value a nibble holds.
constexpr int NotInTable = 15;
constexpr char16_t Unknown = u'？';

int indexIn(QStringView table, QChar c)
{
    const qsizetype at = table.indexOf(c);
    return at < 0 ? NotInTable : int(at);
}

// An index past the table's end reads as the placeholder character.
QChar charAt(QStringView table, int index) { return index < table.size() ? table[index] : QChar(Unknown); }

} // namespace

TLegacyMoveName EncodeLegacyMoveName(const QString& name, bool red)
{
    const Tables& tables = red ? RedTables : BlackTables;
    int index[4];
    for (int i = 0; i < 4; ++i)
        index[i] = i < name.size() ? indexIn(tables[std::size_t(i)], name[i]) : NotInTable;
    // Indexes 2, 5, 0, 3 pack to the bytes 0x25 and 0x03.
    return {std::uint8_t(index[0] << 4 | index[1]), std::uint8_t(index[2] << 4 | index[3])};
}

QString DecodeLegacyMoveName(TLegacyMoveName code, bool red)
{
    const Tables& tables = red ? RedTables : BlackTables;
    const int index[4] = {code.names12 >> 4, code.names12 & 15, code.names34 >> 4, code.names34 & 15};
    QString name;
    for (int i = 0; i < 4; ++i)
        name += charAt(tables[std::size_t(i)], index[i]);
    return name;
}

} // namespace dv
