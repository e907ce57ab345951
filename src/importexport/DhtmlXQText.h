#pragma once

#include "core/Board.h"

#include <QString>
#include <QStringView>

namespace dv {

// The value of the tag "[DhtmlXQ_" + name + "]": the text up to the next
// "[/DhtmlXQ_" + name + "]" after its first occurrence, markup characters
// written as entities read back ("&nbsp;" is a blank); empty when the tag
// or its end is missing.
QString DhtmlXQTag(QStringView text, QStringView name);

// HTML character entities (&lt; &gt; &amp; &quot; &apos; &nbsp; and the
// numeric forms) as the characters they stand for; anything else as it is.
QString DecodeEntities(QStringView text);

// Record text ready to stand inside a tag of a page: "&", "<" and ">" as
// entities, and "[" and "]" too, so that no text can end its tag or open
// another; with `pipes` also "|", which comments use for line breaks.
QString EscapeDhtmlXQText(const QString& text, bool pipes = false);

// The 64 binit digits of a board: two per piece slot 1..32 (file, then
// rank from the top), "99" for a piece that is not on the board.
QString BinitDigits(const TBoard& board);

// The board 64 binit digits describe: pairs that name no square leave
// their piece off the board. False unless exactly 64 characters are given.
bool BoardFromBinit(QStringView digits, TBoard& board);

// The board of piece slots 1..32 placed by a function that gives each
// slot's square (false: not on the board).
template <class SquareOf>
TBoard BoardFromSlots(SquareOf squareOf);

} // namespace dv

#include "core/PieceSlots.h"

namespace dv {

template <class SquareOf>
TBoard BoardFromSlots(SquareOf squareOf)
{
    TSlotGrid grid{};
    for (int slot = 1; slot <= 32; ++slot) {
        int x = 0, y = 0;
        if (squareOf(slot, x, y) && x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight)
            grid[std::size_t(x * BoardHeight + y)] = slot;
    }
    return placepieces(grid);
}

} // namespace dv
