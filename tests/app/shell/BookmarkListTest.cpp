/*
 * Tests the bookmark list's rules: the same state is never stored twice, the list stops at
 * MaxBookmarks, and Replace, Delete, MoveUp and MoveDown work by index and return false when they
 * refuse.
 */
#include "app/shell/BookmarkList.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Bookmark n: the time is fixed, while the title, file and GUID follow n and the moves default to
// one move, so equal n and moves give the same state.
TBookmarksItem state(int n, const QString& moves = QStringLiteral("H2-E2"))
{
    return {QStringLiteral("2024-01-01 1:00:00"), QStringLiteral("T%1").arg(n), QStringLiteral("/g/%1.dvr").arg(n),
            QStringLiteral("{G%1}").arg(n), moves};
}

} // namespace

TEST(BookmarkList, NeverTheSameStateTwiceNorMoreThanTwenty)
{
    TBookmarkList list;
    EXPECT_FALSE(list.CanAdd({})) << "a new record without a file";
    ASSERT_TRUE(list.Add(state(1)));
    TBookmarksItem later = state(1);
    later.Time = QStringLiteral("2025-01-01 1:00:00"); // the time does not make it another state
    EXPECT_FALSE(list.Add(later));
    EXPECT_TRUE(list.Add(state(1, QStringLiteral("H2-E2 H9-G7")))) << "another position of the same record";

    // Distinct states fill the list up to the cap; one more is then refused by both CanAdd and
    // Add.
    for (int i = 2; list.Count() < MaxBookmarks; ++i)
        ASSERT_TRUE(list.Add(state(i)));
    EXPECT_FALSE(list.CanAdd(state(99)));
    EXPECT_FALSE(list.Add(state(99)));
    EXPECT_EQ(list.Count(), MaxBookmarks);
}

TEST(BookmarkList, ReplaceDeleteAndReorder)
{
    // Trace: [1,2,3], Replace(0) gives [4,2,3], MoveDown(0) gives [2,4,3], Delete(2) gives [2,4].
    TBookmarkList list({state(1), state(2), state(3)});
    EXPECT_FALSE(list.Replace(0, state(2))) << "already stored";
    EXPECT_FALSE(list.Replace(3, state(4))) << "no such bookmark";
    ASSERT_TRUE(list.Replace(0, state(4)));
    EXPECT_FALSE(list.MoveUp(0));
    EXPECT_FALSE(list.MoveDown(2));
    ASSERT_TRUE(list.MoveDown(0));
    ASSERT_TRUE(list.Delete(2));
    EXPECT_EQ(list.Items(), (QList<TBookmarksItem>{state(2), state(4)}));
}
