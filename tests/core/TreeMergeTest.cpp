// Merging lines into a move tree.

#include "CoreServicesGuard.h"
#include "TreeTestSupport.h"

#include "core/TreeMerge.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace dv;
using namespace dv::test;

namespace {

// The separator MergeComment places between an existing comment and a different new one; expected
// strings below are built from it.
const QString Label = QStringLiteral("\r\n\r\n注解合并：\r\n");

// Path by path, the way a merge is described: every root-to-leaf path of the
// source, in preorder, is matched from the target and the rest grafted.
void referenceMerge(TMoveNode& target, const TMoveNode& source, int limit)
{
    // A limit of 0 means no limit.
    if (limit == 0)
        limit = 999999999;
    std::vector<const TMoveNode*> path;
    std::function<void(const TMoveNode&)> walk = [&](const TMoveNode& n) {
        path.push_back(&n);
        // Only at a leaf is the whole root-to-leaf path walked from the target, so shared prefixes
        // are matched again for every leaf.
        if (n.child.empty()) {
            TMoveNode* at = &target;
            size_t i = 0;
            // Matching ignores the limit; each matched node also merges in the source comment.
            for (; i < path.size(); ++i) {
                TMoveNode* match = FindChildByMove(*at, path[i]->from, path[i]->to);
                if (!match)
                    break;
                MergeComment(match->comment, path[i]->comment);
                at = match;
            }
            // Depth counts from the source node itself at index 0: with limit 2, only path
            // positions 0 and 1 are ever added.
            for (; i < path.size() && static_cast<int>(i) < limit; ++i) {
                TMoveNode* made = addMove(*at, path[i]->from.x, path[i]->from.y, path[i]->to.x, path[i]->to.y,
                                          path[i]->comment);
                // Fields addMove does not take are copied from the source node one by one.
                made->current = path[i]->current;
                made->captured = path[i]->captured;
                made->name = path[i]->name;
                made->select = path[i]->select;
                at = made;
            }
        }
        for (const auto& c : n.child)
            walk(*c);
        path.pop_back();
    };
    walk(source);
}

// A random tree over few distinct moves and comments, so that merges both
// match and graft.
std::unique_ptr<TMoveNode> randomTree(QRandomGenerator& random, int nodes)
{
    auto root = NewRootNode();
    std::vector<TMoveNode*> all{root.get()};
    // Two empty entries make an empty comment two draws in five, and 好 is part of 好棋, so the rules
    // for empty and already contained comments both come up.
    const QString comments[] = {QString(), QString(), QStringLiteral("好棋"), QStringLiteral("劣着"), QStringLiteral("好")};
    for (int i = 0; i < nodes; ++i) {
        TMoveNode* under = all[random.bounded(int(all.size()))];
        const int m = random.bounded(3);
        // Only three distinct moves exist, (m, 9) to (m, 8), so siblings of target and source
        // often coincide.
        TMoveNode* made = addMove(*under, m, 9, m, 8, comments[random.bounded(5)]);
        made->select = random.bounded(2);
        made->name = {std::uint8_t(m + 1), 17, 41, 20};
        all.push_back(made);
    }
    return root;
}

} // namespace

TEST(TreeMerge, SameLineAddsNoNodeAndMergesComments)
{
    auto target = NewRootNode();
    TMoveNode* a = addMove(*target, 7, 7, 4, 7, QStringLiteral("中炮"));
    TMoveNode* b = addMove(*a, 7, 0, 6, 2);
    auto source = NewRootNode();
    TMoveNode* sa = addMove(*source, 7, 7, 4, 7, QStringLiteral("中炮"));
    addMove(*sa, 7, 0, 6, 2, QStringLiteral("屏风马"));

    // sa is merged onto the root: it matches a and its child matches b, so no node is added.
    MergeTree(*target, *sa, 0);
    EXPECT_EQ(countNodes(*target), 3);
    EXPECT_EQ(a->comment, QStringLiteral("中炮"));
    EXPECT_EQ(b->comment, QStringLiteral("屏风马")); // an empty comment takes the other

    MergeTree(*target, *sa, 0); // the same comment again stays once
    EXPECT_EQ(b->comment, QStringLiteral("屏风马"));

    // A different comment is appended after Label.
    sa->child[0]->comment = QStringLiteral("另一注解");
    MergeTree(*target, *sa, 0);
    EXPECT_EQ(b->comment, QStringLiteral("屏风马") + Label + QStringLiteral("另一注解"));
    sa->child[0]->comment = QStringLiteral("风马"); // already part of it
    MergeTree(*target, *sa, 0);
    EXPECT_EQ(b->comment, QStringLiteral("屏风马") + Label + QStringLiteral("另一注解"));
    EXPECT_EQ(countNodes(*target), 3);
}

TEST(TreeMerge, TheLabelFollowsTheInterfaceScript)
{
    TCoreServicesGuard guard;
    // With this conversion installed, passing lgTraditional writes the label in traditional
    // script.
    coreServices().toTraditional = fewTraditional;
    QString comment = QStringLiteral("甲");
    MergeComment(comment, QStringLiteral("乙"), lgTraditional);
    EXPECT_EQ(comment, QStringLiteral("甲\r\n\r\n注解合併：\r\n乙"));
}

TEST(TreeMerge, LimitCountsPliesBelowTheTarget)
{
    auto target = NewRootNode();
    addMove(*target, 7, 7, 4, 7);
    auto source = NewRootNode();
    TMoveNode* at = source.get();
    const int line[5][4] = {{7, 7, 4, 7}, {7, 0, 6, 2}, {7, 9, 6, 7}, {8, 0, 7, 0}, {8, 9, 7, 9}};
    for (const auto& m : line)
        at = addMove(*at, m[0], m[1], m[2], m[3]);

    // Limit 2 traced: the first move matches, the second is grafted at depth 1 and the third would
    // be depth 2, so it stops; the graft gets no = 2 and the matched node as parent.
    MergeTree(*target, *source->child[0], 2);
    EXPECT_EQ(countNodes(*target), 3); // only the second move is new
    ASSERT_EQ(target->child[0]->child.size(), 1u);
    EXPECT_TRUE(IsLeaf(*target->child[0]->child[0]));
    EXPECT_EQ(target->child[0]->child[0]->no, 2);
    EXPECT_EQ(target->child[0]->child[0]->parent, target->child[0].get());
}

TEST(TreeMerge, NewBranchesComeAfterTheExistingMainLine)
{
    auto target = NewRootNode();
    addMove(*target, 7, 7, 4, 7);
    auto source = NewRootNode();
    TMoveNode* first = addMove(*source, 1, 7, 4, 7, QStringLiteral("过宫炮"));
    first->select = 1;
    first->current = {pkCannon, pcRed};
    addMove(*first, 7, 0, 6, 2);
    addMove(*first, 1, 0, 2, 2);

    // The source's first move differs from the target's, so it becomes a second child; the
    // existing one stays first, and the graft carries comment, select, current and both replies.
    MergeTree(*target, *first, 0);
    ASSERT_EQ(target->child.size(), 2u);
    EXPECT_EQ(target->child[0]->from, (TNodeSquare{7, 7}));
    const TMoveNode& grafted = *target->child[1];
    EXPECT_EQ(grafted.comment, QStringLiteral("过宫炮"));
    EXPECT_EQ(grafted.select, 1);
    EXPECT_EQ(grafted.current, (TPiece{pkCannon, pcRed}));
    EXPECT_EQ(grafted.child.size(), 2u);
}

// Gathering transpositions merges a line of a tree into the same tree; the
// grafted nodes must not become part of what is being merged.
TEST(TreeMerge, MergingWithinOneTreeMergesWhatWasThere)
{
    auto root = NewRootNode();
    TMoveNode* a = addMove(*root, 7, 7, 4, 7);
    TMoveNode* b = addMove(*a, 7, 0, 6, 2);
    addMove(*b, 7, 7, 4, 7); // the same move again, deeper
    MergeTree(*root, *a, 0);  // a onto the root: matches itself
    EXPECT_EQ(countNodes(*root), 4);
    MergeTree(*b, *a, 0); // a's line below b: b's child matches a, then copies of b and c follow
    // Six nodes: only a's line as it stood is merged, and the copies just grafted are not merged
    // again.
    EXPECT_EQ(countNodes(*root), 6);
    auto expected = NewRootNode();
    TMoveNode* ea = addMove(*expected, 7, 7, 4, 7);
    TMoveNode* eb = addMove(*ea, 7, 0, 6, 2);
    TMoveNode* ec = addMove(*eb, 7, 7, 4, 7);
    TMoveNode* ed = addMove(*ec, 7, 0, 6, 2);
    addMove(*ed, 7, 7, 4, 7);
    QString why;
    EXPECT_TRUE(sameTree(*root, *expected, &why)) << why.toStdString();
}

TEST(TreeMerge, OnePassEqualsPathByPathOnRandomTrees)
{
    QRandomGenerator random(1234);
    for (int round = 0; round < 300; ++round) {
        auto target = randomTree(random, random.bounded(30));
        // The source gets at least one node so child[0] exists; the target may be a bare root.
        auto source = randomTree(random, 1 + random.bounded(30));
        auto expected = NewRootNode();
        // expected is filled from target by CopyTree and then receives the reference merge.
        CopyTree(*expected, *target);
        // Limits run from 0 to 4, so the unlimited case is included.
        const int limit = random.bounded(5);
        const TMoveNode& from = *source->child[0];
        referenceMerge(*expected, from, limit);
        MergeTree(*target, from, limit);
        QString why;
        ASSERT_TRUE(sameTree(*target, *expected, &why)) << "round " << round << ": " << why.toStdString();
    }
}
