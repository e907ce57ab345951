/*
 * Default importer behaviour: any text is treated as one game.
 */
#include "XQImport.h"

namespace dv {

TXQImport::~TXQImport() = default;

std::vector<TGameSpan> TXQImport::SplitGames(QStringView text) const
{
    return {TGameSpan{0, text.size()}};
}

} // namespace dv
