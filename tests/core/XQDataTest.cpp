// The flat preorder form of a record.

#include "TreeTestSupport.h"

#include "core/Fen.h"
#include "core/XQData.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Each int is an item's ply, given in preorder. Items below the root get squares derived from
// their index, and their comment is that index, so a test can find where each item landed.
std::vector<TSimpMoveNode> flat(std::initializer_list<int> depths)
{
    std::vector<TSimpMoveNode> items;
    int i = 0;
    for (int no : depths) {
        TSimpMoveNode item;
        item.no = no;
        if (no > 0)
            item.from = item.to = {static_cast<std::int8_t>(i % 9), static_cast<std::int8_t>(no)};
        item.comment = QString::number(i++);
        items.push_back(item);
    }
    return items;
}

} // namespace

// The root's existing child is dropped. Each item hangs under the latest item one ply shallower,
// so plies 0,1,2,1,2 give a root with two children, each with one child. The root item's select is
// kept.
TEST(XQData, PreorderListBuildsTheTree)
{
    auto root = NewRootNode();
    addMove(*root, 1, 1, 1, 2); // replaced
    auto items = flat({0, 1, 2, 1, 2});
    items[0].select = 1;
    ASSERT_EQ(BuildTreeFromFlat(items, *root), 5);
    EXPECT_EQ(root->comment, QStringLiteral("0"));
    EXPECT_EQ(root->from, NoSquare);
    EXPECT_EQ(root->select, 1);
    ASSERT_EQ(root->child.size(), 2u);
    for (int i : {0, 1}) {
        const TMoveNode& first = *root->child[i];
        EXPECT_EQ(first.comment, QString::number(1 + 2 * i));
        EXPECT_EQ(first.no, 1);
        EXPECT_EQ(first.parent, root.get());
        ASSERT_EQ(first.child.size(), 1u);
        EXPECT_EQ(first.child[0]->comment, QString::number(2 + 2 * i));
        // Item index 2 + 2i set x to (2 + 2i) % 9 in flat().
        EXPECT_EQ(first.child[0]->from, (TNodeSquare{std::int8_t((2 + 2 * i) % 9), 2}));
        EXPECT_EQ(first.child[0]->no, 2);
    }
}

TEST(XQData, ItemsWithoutParentAreSkippedWithTheirFollowers)
{
    auto root = NewRootNode();
    // 0: root, 1: a, 3: no parent (a gap), 4: below the skipped one, 2: below a.
    auto items = flat({0, 1, 3, 4, 2});
    items[1].select = 5; // out of range: becomes 0
    EXPECT_EQ(BuildTreeFromFlat(items, *root), 3);
    ASSERT_EQ(root->child.size(), 1u);
    EXPECT_EQ(root->child[0]->select, 0);
    ASSERT_EQ(root->child[0]->child.size(), 1u);
    EXPECT_EQ(root->child[0]->child[0]->comment, QStringLiteral("4"));

    // An empty list returns 0 and still removes the children built before.
    EXPECT_EQ(BuildTreeFromFlat({}, *root), 0);
    EXPECT_TRUE(IsLeaf(*root));
}

TEST(XQData, DeepListsBuildWithoutRecursion)
{
    std::vector<TSimpMoveNode> items(20000);
    for (size_t i = 0; i < items.size(); ++i)
        items[i].no = static_cast<int>(i);
    auto root = NewRootNode();
    int built = 0;
    onSmallStack([&] { built = BuildTreeFromFlat(items, *root); });
    EXPECT_EQ(built, 20000);
    EXPECT_EQ(FindNodeByNo(*root, 19999)->no, 19999);
    onSmallStack([&] { root.reset(); });
}

TEST(XQData, ClearingGoesBackToTheInitialHeader)
{
    // The fields are set first, so ClearXQData must empty the moves and restore the header
    // InitHeader gives: empty name, empty board and record type 1.
    TXQData data;
    data.header.name = QStringLiteral("x");
    data.header.board = InitialBoard;
    data.moves = flat({0, 1});
    ClearXQData(data);
    EXPECT_TRUE(data.moves.empty());
    EXPECT_EQ(data.header.name, QString());
    EXPECT_EQ(data.header.board, EmptyBoard);
    EXPECT_EQ(data.header.recordtype, 1);
}
