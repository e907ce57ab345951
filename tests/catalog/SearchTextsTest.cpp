// The statistics text and the continuation rows shown after a search.

#include "catalog/BranchList.h"
#include "catalog/SearchInfoText.h"

#include "app/ScriptConversion.h"
#include "core/Rules.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Returns its input unchanged, so the expected texts below stay in the wording the functions
// produce.
const TScriptConverter identity = [](const QString& s) { return s; };

// Sets count[1], count[2] and count[3] to red wins, black wins and draws; the other counts keep
// whatever the entry's defaults are.
TSearchBranchEntry branch(int fx, int fy, int tx, int ty, int red, int black, int draw)
{
    TSearchBranchEntry e;
    e.fx = std::uint8_t(fx);
    e.fy = std::uint8_t(fy);
    e.tx = std::uint8_t(tx);
    e.ty = std::uint8_t(ty);
    e.count[1] = red;
    e.count[2] = black;
    e.count[3] = draw;
    return e;
}

} // namespace

TEST(SearchInfoText, Lines)
{
    const int none[5] = {0, 0, 0, 0, 0};
    // 125 ms prints as 0.125s and 2000 ms as 2s. With true and the traditional converter, the
    // wording itself changes too (搜尋, 耗時).
    EXPECT_EQ(SearchInfoText(none, 125, 0, false, identity), QStringLiteral("总共搜索到符合条件的棋谱 0 局. 耗时: 0.125s\r\n"));
    EXPECT_EQ(SearchInfoText(none, 2000, 0, true, [](const QString& s) { return ToTraditionalChars(s); }),
              QStringLiteral("總共搜尋到符合條件的棋譜 0 局. 耗時: 2s\r\n"));

    // 1 unknown, 3 red wins, 1 black win, 2 draws, 1 multiple: 8 games.
    const int counts[5] = {1, 3, 1, 2, 1};
    // Percentages are taken of all 8 games: 1/8 = 12.5 becomes 12, 3/8 = 37.5 becomes 38 and 2/8 =
    // 25. Red's rate counts half the draws over red, black and draws: (3 + 1) * 100 / 6 = 66.7,
    // shown as 67.
    const QString red = SearchInfoText(counts, 40, 1, false, identity);
    EXPECT_EQ(red, QStringLiteral("总共搜索到符合条件的棋谱 8 局. 耗时: 0.04s\r\n"
                                  "结果未知:     1      红胜:     3      黑胜:     1      和局:     2      多结果:     1\r\n"
                                  "结果未知:   12%      红胜:   38%      黑胜:   12%      和局:   25%      多结果:   12%"
                                  "      红胜率: 67%"));
    // Black to move gives Black's rate: (1 + 1) * 100 / 6 = 33.3.
    EXPECT_TRUE(SearchInfoText(counts, 40, 2, false, identity).endsWith(QStringLiteral("      黑胜率: 33%")));
    // Only unknown results: no decided game, rate 0.
    const int unknown[5] = {4, 0, 0, 0, 0};
    // With no wins or draws the denominator is zero, and the rate prints as 0, padded to two
    // places.
    EXPECT_TRUE(SearchInfoText(unknown, 1, 0, false, identity).endsWith(QStringLiteral("      红胜率:  0%")));
}

TEST(SearchInfoText, RoundsHalvesToEven)
{
    // Exact halves go to the even neighbour (12.5 to 12, 37.5 to 38, 0.5 to 0, 1.5 to 2). Other
    // fractions round to the nearest integer.
    const std::pair<double, int> cases[] = {{12.5, 12}, {37.5, 38}, {0.5, 0}, {1.5, 2}, {66.7, 67}, {33.3, 33}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(BranchList, RowsRatesAndTheBestRow)
{
    // Red to move in the start position.
    const std::vector<TSearchBranchEntry> entries = {
        branch(7, 7, 4, 7, 3, 1, 2), // 炮二平五: (3 + 1) * 100 / 6 = 66.7
        branch(6, 9, 4, 7, 4, 2, 0), // 相三进五: 4 * 100 / 6 = 66.7, the same best rate
        branch(2, 6, 2, 5, 0, 1, 0), // 兵七进一: 0
    };
    // One row per entry plus a summary row. A move's share is its games over all 13 games, so 6/13
    // = 46.2 shows as 46%.
    const auto rows = BranchListRows(entries, InitialBoard, lgSimplified, identity);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].number, QStringLiteral("1."));
    EXPECT_EQ(rows[0].move, QStringLiteral("炮二平五"));
    EXPECT_EQ(rows[0].winRate, QStringLiteral("67%"));
    EXPECT_EQ(rows[0].drawRate, QStringLiteral("33%"));
    EXPECT_EQ(rows[0].games, QStringLiteral("6"));
    EXPECT_EQ(rows[0].share, QStringLiteral("46%")); // 6 of 13
    // Both rows with the top rate of 66.7 are marked best, not only the first.
    EXPECT_TRUE(rows[0].best);
    EXPECT_TRUE(rows[1].best);
    EXPECT_FALSE(rows[2].best);
    EXPECT_EQ(rows[2].move, QStringLiteral("兵七进一"));
    EXPECT_EQ(rows[2].winRate, QStringLiteral("0%"));
    const TBranchRow& sum = rows[3];
    EXPECT_TRUE(sum.summary);
    EXPECT_EQ(sum.number, QStringLiteral("总计"));
    EXPECT_EQ(sum.move, QStringLiteral("3 变"));
    EXPECT_EQ(sum.redWins, QStringLiteral("7"));
    EXPECT_EQ(sum.games, QStringLiteral("13"));
    EXPECT_EQ(sum.winRate, QStringLiteral("-"));

    EXPECT_TRUE(BranchListRows({}, InitialBoard, lgSimplified, identity).empty()) << "no summary row without games";

    // Black's continuation is rated by black wins; letters under the English notation.
    TBoard afterCannon = InitialBoard;
    move(afterCannon, 7, 7, 4, 7);
    // After 炮二平五 it is Black to move, so the rate counts black wins: 3 * 100 / 4 = 75.
    const auto black = BranchListRows({branch(7, 0, 6, 2, 1, 3, 0)}, afterCannon, lgEnglish, identity);
    EXPECT_EQ(black[0].move, QStringLiteral("N8+7"));
    EXPECT_EQ(black[0].winRate, QStringLiteral("75%"));
}

TEST(SearchBranch, MirrorImagesShareARowInSymmetricPositions)
{
    TDVASearchBranch b;
    // The two cannon moves to the centre file are mirror images in the start position, so they
    // land in one row. The row keeps the coordinates of the move counted first, and a result of 0
    // adds nothing.
    b.SetPosition(InitialBoard, true);
    b.Add(TBranchOrientation::AsSearched, squareIndex(7, 7), squareIndex(4, 7), 1); // 炮二平五
    b.Add(TBranchOrientation::AsSearched, squareIndex(1, 7), squareIndex(4, 7), 2); // 炮八平五
    b.Add(TBranchOrientation::AsSearched, squareIndex(1, 7), squareIndex(4, 7), 0); // unknown: not counted
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.Get(0).fx, 7) << "the orientation first counted";
    EXPECT_EQ(b.Get(0).count[1], 1);
    EXPECT_EQ(b.Get(0).count[2], 1);

    // Not symmetric: a mirrored find is turned back onto the searched position.
    TBoard lopsided = InitialBoard;
    // Emptying (0, 6) breaks the symmetry, so mirrored finds are flipped back: (1,7)->(4,7)
    // becomes (7,7)->(4,7) and joins the following Add, giving two draws.
    lopsided.at(0, 6) = NoPiece;
    TDVASearchBranch c;
    c.SetPosition(lopsided, false);
    c.Add(TBranchOrientation::Mirrored, squareIndex(1, 7), squareIndex(4, 7), 3);
    c.Add(TBranchOrientation::AsSearched, squareIndex(7, 7), squareIndex(4, 7), 3);
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Get(0).count[3], 2);

    TDVASearchBranch merged;
    merged.SetPosition(InitialBoard, true);
    // b's two games and c's two both fall on the 炮二平五 row, so the merged branch has one row with 4
    // games.
    merged.Merge(b);
    merged.Merge(c);
    merged.Sort();
    ASSERT_EQ(merged.Count(), 1);
    EXPECT_EQ(merged.Get(0).total(), 4);
}
