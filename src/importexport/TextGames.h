#pragma once

#include "formats/GameTexts.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace dv {

// The games of a free-text score that holds several, as pages and forums
// put them one after the other. A game begins where the moves start again
// from move 1, or, in a score without move numbers, at a line that opens a
// game's header (title, event, date, place, players, FEN) between two
// moves. A restarted "1." takes the lines above it from the first blank
// line after the previous game's moves (its header, tags and all); the text
// before that stays with the previous game, as its last comment. A text in
// which no such place is found is one game. `extraFiller` is the
// text import's setting of further characters allowed before a move.
std::vector<TGameSpan> SplitTextGames(QStringView text, const QString& extraFiller);

} // namespace dv
