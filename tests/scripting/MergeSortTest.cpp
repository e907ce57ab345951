// The sort of the compare scripts: stable with a sound comparison, a
// permutation with any answers at all.

#include "scripting/MergeSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace dv::test {
namespace {

TEST(MergeSortTest, SortsStablyLikeTheStandardStableSort)
{
    std::mt19937 random(7);
    for (const int n : {0, 1, 2, 3, 17, 64, 1000}) {
        std::vector<std::pair<int, int>> items;
        for (int i = 0; i < n; ++i)
            items.push_back({int(random() % 10), i});
        std::vector<std::pair<int, int>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first < b.first; });
        MergeSortStable(items, [](auto a, auto b) { return a.first - b.first; });
        EXPECT_EQ(items, expected) << n;
    }
}

TEST(MergeSortTest, ContradictoryAnswersStillGiveAPermutation)
{
    std::mt19937 random(11);
    std::vector<int> items(5000);
    for (int i = 0; i < int(items.size()); ++i)
        items[size_t(i)] = i;
    int calls = 0;
    MergeSortStable(items, [&](int, int) {
        ++calls;
        return int(random() % 3) - 1;
    });
    EXPECT_LE(calls, 5000 * 13); // n log2 n: every comparison is one call
    std::sort(items.begin(), items.end());
    for (int i = 0; i < int(items.size()); ++i)
        ASSERT_EQ(items[size_t(i)], i);
}

} // namespace
} // namespace dv::test
