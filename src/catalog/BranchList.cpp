/*
 * Turns the search's continuation entries into the rows of the continuation list. In each entry's
 * counts, 1 is red wins, 2 black wins and 3 draws; decided adds only these, while total() is used
 * for games and share. BranchListRows first adds up the counts of all entries, then makes one row
 * per entry in the given order, with rates in whole percent rounded half to even. It then marks
 * every row whose win rate equals the highest one and adds a summary row at the end.
 */
#include "BranchList.h"

#include "SearchInfoText.h"

#include "core/MoveName.h"

#include <algorithm>

namespace dv {

namespace {

QString percent(int value) { return QString::number(value) + QLatin1Char('%'); }

// Counts 0 and 4 are left out, so they never weigh on the win or draw rate.
int decided(const TSearchBranchEntry& e) { return e.count[1] + e.count[2] + e.count[3]; }

} // namespace

int BranchWinRate(const TSearchBranchEntry& e, const TBoard& searched)
{
    const TPieceColor mover = searched.at(e.fx, e.fy).Color;
    const int wins = mover == pcRed ? e.count[1] : mover == pcBlack ? e.count[2] : 0;
    const int games = decided(e);
    // Example: red moves with 3 wins, 1 loss and 2 draws: (3 + 1) * 100 / 6 = 66.7, rounded to 67.
    // With no piece on the from-square, only draws score.
    return games == 0 ? 0 : RoundHalfEven((double(wins) + double(e.count[3]) / 2.0) * 100.0 / games);
}

std::vector<TBranchRow> BranchListRows(const std::vector<TSearchBranchEntry>& entries, const TBoard& searched,
                                       TLanguage language, const TScriptConverter& convert)
{
    int totals[5] = {};
    int overall = 0;
    for (const TSearchBranchEntry& e : entries) {
        for (int r = 0; r < 5; ++r)
            totals[r] += e.count[r];
        overall += e.total();
    }

    std::vector<TBranchRow> rows;
    int best = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TSearchBranchEntry& e = entries[i];
        TBranchRow row;
        row.entry = e;
        row.number = QString::number(i + 1) + QLatin1Char('.');
        // An empty from-square leaves the move name blank.
        if (!isEmpty(searched.at(e.fx, e.fy)))
            row.move = getmovename(searched, e.fx, e.fy, e.tx, e.ty, language);
        row.redWins = QString::number(e.count[1]);
        row.blackWins = QString::number(e.count[2]);
        row.draws = QString::number(e.count[3]);
        row.games = QString::number(e.total());
        const int rate = BranchWinRate(e, searched);
        best = std::max(best, rate);
        row.winRate = percent(rate);
        row.drawRate = percent(decided(e) == 0 ? 0 : RoundHalfEven(double(e.count[3]) * 100.0 / decided(e)));
        // Share weighs this entry's total() against the total of all entries.
        row.share = percent(overall == 0 ? 0 : RoundHalfEven(double(e.total()) * 100.0 / overall));
        rows.push_back(row);
    }
    for (TBranchRow& row : rows)
        row.best = best != 0 && BranchWinRate(row.entry, searched) == best;

    // The summary row comes only when some game was counted; its rate columns show "-".
    if (overall > 0) {
        TBranchRow sum;
        sum.summary = true;
        sum.number = convert(QStringLiteral("总计"));
        sum.move = QString::number(entries.size()) + convert(QStringLiteral(" 变"));
        sum.redWins = QString::number(totals[1]);
        sum.blackWins = QString::number(totals[2]);
        sum.draws = QString::number(totals[3]);
        sum.games = QString::number(overall);
        sum.winRate = sum.drawRate = sum.share = QStringLiteral("-");
        rows.push_back(sum);
    }
    return rows;
}

} // namespace dv
