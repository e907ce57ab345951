/*
 * Takes each piece at its first case-insensitive place: the first from `from`, each later one at
 * least minGap after the previous piece's end; a missing piece gives the empty match.
 */
#include "LazyChain.h"

namespace dv {

TChainMatch FindChain(QStringView text, qsizetype from, std::initializer_list<TChainPiece> pieces)
{
    TChainMatch match;
    qsizetype at = from;
    bool first = true;
    for (const TChainPiece& piece : pieces) {
        const qsizetype found = text.indexOf(piece.text, first ? at : at + piece.minGap, Qt::CaseInsensitive);
        if (found < 0)
            return {};
        if (first)
            match.start = found;
        at = found + piece.text.size();
        first = false;
    }
    match.end = at;
    return match;
}

} // namespace dv
