#pragma once

#include "ThreadSearchData.h"

#include <QString>

namespace dv {

// The statistics text of a search: how many records, how long, and the
// results by kind with their shares and the win rate of the side to move.
QString SearchInfoText(const int counts[5], qint64 elapsedMs, int movecolor, bool traditional,
                       const TScriptConverter& toInterfaceScript);

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

} // namespace dv
