#pragma once

#include "SearchBranch.h"
#include "ThreadSearchData.h"

#include "core/Piece.h"

#include <QString>

#include <vector>

namespace dv {

// One row of the continuation list: the texts of its nine columns.
struct TBranchRow {
    QString number, move, redWins, blackWins, draws, games, winRate, drawRate, share;
    bool summary = false;
    bool best = false; // the highest win rate of the list (shown highlighted)
    TSearchBranchEntry entry;
};

// The win rate of the side that plays the continuation (from the piece on
// its from-square), with half a point for a draw, in whole percent.
int BranchWinRate(const TSearchBranchEntry& entry, const TBoard& searched);

// The rows for the continuations (already sorted) on the searched position,
// with the summary row when any game was counted; move names in the
// notation of `language`.
std::vector<TBranchRow> BranchListRows(const std::vector<TSearchBranchEntry>& entries, const TBoard& searched,
                                       TLanguage language, const TScriptConverter& toInterfaceScript);

} // namespace dv
