// The move tree: ownership, copies, navigation, mirroring and name codes.

#include "TreeTestSupport.h"

#include "core/InternalError.h"
#include "core/TreeMerge.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <functional>

using namespace dv;
using namespace dv::test;

namespace {

// root ─ a (H2-E2) ─ b ─ c
//      └ v (B2-E2)
class TreeMoveNodeTest : public testing::Test {
protected:
    // Builds the tree drawn above for every test. Only a gets a comment, so tests can tell a, or a
    // copy of it, by that text. v is appended after a, so it is root's child 1, and root's select
    // of 0 follows a.
    void SetUp() override
    {
        a = addMove(*root, 7, 7, 4, 7, QStringLiteral("a"));
        b = addMove(*a, 7, 0, 6, 2);
        c = addMove(*b, 7, 9, 6, 7);
        v = addMove(*root, 1, 7, 4, 7);
    }

    // The fixture owns the whole tree through root. a, b, c and v are plain pointers into it and
    // stay valid only while the tree still holds those nodes.
    std::unique_ptr<TMoveNode> root = NewRootNode();
    TMoveNode* a = nullptr;
    TMoveNode* b = nullptr;
    TMoveNode* c = nullptr;
    TMoveNode* v = nullptr;
};

} // namespace

// Name codes are four byte indices into one character table, and they convert both ways with
// four-character text. A 0 index, an index past the table, an unknown character or a fifth
// character gives no result. The root's code differs between the two scripts in the second index
// only, and English uses the simplified one.
TEST(MoveNameCode, CodesAndTexts)
{
    EXPECT_EQ(TextToNameCode(QStringLiteral("炮二平五")), (TMoveNameCode{6, 17, 41, 20}));
    EXPECT_EQ(NameCodeToText({6, 17, 41, 20}), QStringLiteral("炮二平五"));
    EXPECT_EQ(NameCodeToText({6, 0, 41, 20}), QString());  // three characters are no name
    EXPECT_EQ(NameCodeToText({6, 17, 41, 46}), QString()); // nor is a byte beyond the table
    EXPECT_EQ(TextToNameCode(QStringLiteral("炮二平X")), NoNameCode);
    EXPECT_EQ(TextToNameCode(QStringLiteral("炮二平五五")), NoNameCode);
    EXPECT_EQ(RootNameCode(lgSimplified), (TMoveNameCode{42, 43, 44, 42}));
    EXPECT_EQ(RootNameCode(lgTraditional), (TMoveNameCode{42, 45, 44, 42}));
    EXPECT_EQ(RootNameCode(lgEnglish), RootNameCode(lgSimplified));
    // Every character stands at one place only, so every index survives a
    // trip through text.
    for (std::uint8_t i = 1; i <= MoveNameCharCount; ++i) {
        const TMoveNameCode code{i, i, i, i};
        // Covers indices 1 to MoveNameCharCount. Index 0 is left out because the first test case
        // shows that a 0 index gives empty text.
        EXPECT_EQ(TextToNameCode(NameCodeToText(code)), code) << int(i);
    }
}

// SetNodeName stores the parsed code. A name that does not parse resets the code to NoNameCode
// instead of keeping the earlier one. The root carries no move, so its ICCS text is empty.
TEST_F(TreeMoveNodeTest, NodeNameAndIccs)
{
    SetNodeName(*a, QStringLiteral("炮二平五"));
    EXPECT_EQ(a->name, (TMoveNameCode{6, 17, 41, 20}));
    EXPECT_EQ(GetNodeName(*a), QStringLiteral("炮二平五"));
    SetNodeName(*a, QStringLiteral("炮二平"));
    EXPECT_EQ(a->name, NoNameCode);
    EXPECT_EQ(GetNodeICCS(*a), QStringLiteral("H2-E2"));
    EXPECT_EQ(GetNodeICCS(*root), QString());
}

// The search answers numbers at or below the start node's ply by walking parents. Higher numbers
// follow each node's selected child. Tracing from root with select 0 for no 3 gives a(1), b(2),
// c(3). With root->select 1, ply 1 is v, and ply 2 is null because v is a leaf.
TEST_F(TreeMoveNodeTest, FindNodeByNoWalksTheSelectedLineAndTheParents)
{
    EXPECT_EQ(FindNodeByNo(*root, 0), root.get());
    EXPECT_EQ(FindNodeByNo(*root, 3), c);
    EXPECT_EQ(FindNodeByNo(*root, 4), nullptr);
    EXPECT_EQ(FindNodeByNo(*root, -1), nullptr);
    EXPECT_EQ(FindNodeByNo(*c, 0), root.get());
    EXPECT_EQ(FindNodeByNo(*c, 1), a);
    EXPECT_EQ(FindNodeByNo(*b, 2), b);
    root->select = 1;
    EXPECT_EQ(FindNodeByNo(*root, 1), v);
    EXPECT_EQ(FindNodeByNo(*root, 2), nullptr);
}

// An index past the end or below zero is set back to 0 and gives child 0. A leaf has no selected
// child, so the result is null.
TEST_F(TreeMoveNodeTest, SelectedChildResetsASelectionOutOfRange)
{
    root->select = 7;
    EXPECT_EQ(SelectedChild(*root), a);
    EXPECT_EQ(root->select, 0);
    root->select = -3;
    EXPECT_EQ(SelectedChild(*root), a);
    EXPECT_EQ(SelectedChild(*c), nullptr);
    EXPECT_TRUE(IsLeaf(*c));
    EXPECT_FALSE(IsLeaf(*b));
}

// CopyTree frees the destination's old children and returns the number of nodes copied, counting
// the top node. The 5 here is root plus a, b, c and v.
TEST_F(TreeMoveNodeTest, CopyTreeMakesAnIndependentDeepCopy)
{
    auto copy = NewRootNode();
    addMove(*copy, 0, 0, 0, 1, QStringLiteral("replaced")); // freed by the copy
    TMoveNode holder;
    // Gives the destination a parent, so the test can show that CopyTree leaves the destination's
    // own parent link unchanged.
    copy->parent = &holder;
    EXPECT_EQ(CopyTree(*copy, *root), 5);
    EXPECT_EQ(copy->parent, &holder);
    copy->parent = nullptr;
    QString why;
    EXPECT_TRUE(sameTree(*copy, *root, &why)) << why.toStdString();

    // Changes made to the copy must not reach the original. a keeps its comment and the original
    // still counts 5 nodes.
    copy->child[0]->comment = QStringLiteral("changed");
    deleteall(*copy->child[0]->child[0]);
    EXPECT_EQ(a->comment, QStringLiteral("a"));
    EXPECT_EQ(countNodes(*root), 5);

    // A root with three nodes below copies as four.
    auto three = NewRootNode();
    // Builds two nodes in one line and one more beside them, so three nodes sit below this root.
    addMove(*addMove(*three, 0, 9, 0, 8), 0, 0, 0, 1);
    addMove(*three, 8, 9, 8, 8);
    auto small = NewRootNode();
    EXPECT_EQ(CopyTree(*small, *three), 4);
}

TEST_F(TreeMoveNodeTest, CopyTreeOntoItsOwnAncestorKeepsTheCopiedPart)
{
    // The squares are saved first because b is freed while root's old children are replaced.
    const TNodeSquare from = b->from, to = b->to;
    // b's fields move up into root, root's number becomes b's 2, and c's copy becomes root's only
    // child.
    EXPECT_EQ(CopyTree(*root, *b), 2); // b is freed on the way; its copy must survive
    EXPECT_EQ(root->from, from);
    EXPECT_EQ(root->to, to);
    EXPECT_EQ(root->no, 2);
    ASSERT_EQ(root->child.size(), 1u);
    EXPECT_EQ(root->child[0]->from, (TNodeSquare{7, 9}));
    EXPECT_EQ(root->child[0]->parent, root.get());
}

TEST_F(TreeMoveNodeTest, DeletingLinesAndClearing)
{
    // With select 1, deleteselected removes v, and root's select falls back to 0.
    root->select = 1;
    deleteselected(*root);
    EXPECT_EQ(root->child.size(), 1u);
    EXPECT_EQ(root->child[0].get(), a);
    EXPECT_EQ(root->select, 0);

    deleteselected(*c); // no continuations, nothing selected: nothing happens
    EXPECT_TRUE(IsLeaf(*c));
    c->select = 2;
    // Unlike SelectedChild, deleteselected does not repair an out-of-range selection. It throws
    // instead.
    EXPECT_THROW(deleteselected(*c), EInternalError);

    a->select = 0;
    // deleteall removes every continuation and clears the comment, which leaves root and a, 2
    // nodes.
    deleteall(*a);
    EXPECT_TRUE(IsLeaf(*a));
    EXPECT_EQ(a->comment, QString());
    EXPECT_EQ(a->from, (TNodeSquare{7, 7})); // the move itself stays
    EXPECT_EQ(countNodes(*root), 2);
}

// The asserts show that x becomes 8 − x while y is kept. For example, a goes from 7 to 1 and v
// from 1 to 7. The root keeps NoSquare.
TEST_F(TreeMoveNodeTest, MirrorTreeReflectsMovesButNotTheRoot)
{
    addMove(*c, 1, 3, 4, 3);
    MirrorTree(*root);
    EXPECT_EQ(root->from, NoSquare);
    EXPECT_EQ(a->from, (TNodeSquare{1, 7}));
    EXPECT_EQ(a->to, (TNodeSquare{4, 7}));
    EXPECT_EQ(c->child[0]->from, (TNodeSquare{7, 3}));
    EXPECT_EQ(c->child[0]->to, (TNodeSquare{4, 3}));
    EXPECT_EQ(v->from, (TNodeSquare{7, 7}));
}

// Long lines and large trees: every walk works without recursion, so it
// runs on a stack far smaller than one frame per ply would need.
TEST(MoveTreeSize, DeepLinesAndLargeTreesOnASmallStack)
{
    // A 5000-ply single line, plus a 20000-node tree built at random, both handled on a 128 KiB
    // stack.
    constexpr int Plies = 5000;
    constexpr int Nodes = 20000;
    int copied = 0, bushyCopied = 0, merged = 0;
    TMoveNode* foundLeaf = nullptr;
    TMoveNode* leaf = nullptr;
    TMoveNode* foundRoot = nullptr;
    bool mirroredBack = false, mergedSame = false;
    auto line = NewRootNode();
    onSmallStack([&] {
        leaf = line.get();
        for (int i = 0; i < Plies; ++i)
            leaf = addMove(*leaf, i % 9, i % 10, (i + 1) % 9, i % 10, QStringLiteral("ply %1").arg(i));
        auto copy = NewRootNode();
        // Plies + 1, because the copied root is counted too.
        copied = CopyTree(*copy, *line);
        MirrorTree(*copy);
        // Mirroring twice must give back the original, which sameTree checks field by field.
        MirrorTree(*copy);
        mirroredBack = sameTree(*copy, *line);
        // Walks down the selected children from the root to the last ply, then up the parent chain
        // from the leaf back to the root.
        foundLeaf = FindNodeByNo(*line, Plies);
        foundRoot = FindNodeByNo(*leaf, 0);
        auto target = NewRootNode();
        // The first merge into an empty root adds the whole line. The second merge of the same
        // line must add nothing and change no field.
        MergeTree(*target, *line->child[0], 0);
        merged = countNodes(*target);
        MergeTree(*target, *line->child[0], 0);
        mergedSame = sameTree(*target->child[0], *line->child[0]);

        // A fixed seed makes the tree the same shape on every run.
        QRandomGenerator random(7);
        auto bushy = NewRootNode();
        std::vector<TMoveNode*> nodes{bushy.get()};
        // nodes starts with the root, so the loop ends with Nodes nodes in all, root included.
        // That is the count CopyTree must report.
        while (static_cast<int>(nodes.size()) < Nodes) {
            // Mostly extend the newest node, so that long lines form too.
            TMoveNode* under = random.bounded(4) ? nodes.back() : nodes[random.bounded(int(nodes.size()))];
            // Coordinates are random and may repeat, so siblings with equal moves can occur.
            nodes.push_back(addMove(*under, random.bounded(9), random.bounded(10), random.bounded(9), random.bounded(10)));
        }
        auto bushyCopy = NewRootNode();
        bushyCopied = CopyTree(*bushyCopy, *bushy);
        // Freeing the large tree also has to fit on the small stack.
        deleteall(*bushy);
        // bushyCopy, copy and target are freed here, on the small stack
    });
    EXPECT_EQ(copied, Plies + 1);
    EXPECT_TRUE(mirroredBack);
    EXPECT_EQ(foundLeaf, leaf);
    EXPECT_EQ(foundRoot, line.get());
    EXPECT_EQ(merged, Plies + 1);
    EXPECT_TRUE(mergedSame);
    EXPECT_EQ(bushyCopied, Nodes);
    // Destroying the 5000-ply line walks every ply, so it too runs on the small stack.
    onSmallStack([&] { line.reset(); });
    EXPECT_EQ(line, nullptr);
}

namespace {

// recordGone captures nothing, so the nodes it reports are collected in this namespace-scope
// vector.
std::vector<const TMoveNode*> gone;
void recordGone(const TMoveNode* node) { gone.push_back(node); }

} // namespace

// A reference held outside the tree (a script's handle) hears of its node's
// end on every path that frees nodes, and only watched nodes are reported;
// copies are not watched.
TEST_F(TreeMoveNodeTest, WatchedNodesReportTheirDestructionOnEveryPath)
{
    using Nodes = std::vector<const TMoveNode*>;
    // Holds the fixture's root by reference, so the owner case can reset the real unique_ptr.
    struct Tree {
        std::unique_ptr<TMoveNode>& root;
        TMoveNode *a, *c, *v;
    };
    struct Case {
        const char* path;
        std::function<void(Tree&)> free;
        std::function<Nodes(const Tree&)> expected;
    };
    // b is unwatched, so each case expects only the watched nodes among those freed. In the
    // CopyTree over case, a survives and only b and c are freed, so just c is reported.
    const Case cases[] = {
        {"deleteselected", [](Tree& t) { deleteselected(*t.root); }, [](const Tree& t) { return Nodes{t.a, t.c}; }},
        {"deleteall", [](Tree& t) { deleteall(*t.a); }, [](const Tree& t) { return Nodes{t.c}; }},
        {"FreeSubtree", [](Tree& t) { FreeSubtree(*t.root); }, [](const Tree& t) { return Nodes{t.a, t.c, t.v}; }},
        {"CopyTree over", [](Tree& t) { CopyTree(*t.a, *t.v); }, [](const Tree& t) { return Nodes{t.c}; }},
        {"owner", [](Tree& t) { t.root.reset(); }, [](const Tree& t) { return Nodes{t.a, t.c, t.v}; }},
    };
    SetMoveNodeWatcher(recordGone);
    for (const Case& kase : cases) {
        SCOPED_TRACE(kase.path);
        // Earlier cases freed parts of the tree, so a fresh root is built and SetUp reassigns a,
        // b, c and v.
        root = NewRootNode();
        SetUp();
        for (TMoveNode* n : {a, c, v})
            n->watched = true; // b is not
        auto copy = NewRootNode();
        // The copy is freed after each case, and nothing from it may show up in gone. This shows
        // that copied nodes are not watched.
        CopyTree(*copy, *root);
        Tree tree{root, a, c, v};
        Nodes want = kase.expected(tree);
        gone.clear();
        kase.free(tree);
        copy.reset();
        // Both lists are sorted, so the order in which nodes are freed does not affect the
        // comparison.
        std::sort(want.begin(), want.end());
        std::sort(gone.begin(), gone.end());
        EXPECT_EQ(gone, want);
    }
    // Clears the watcher, so later tests do not report into gone.
    SetMoveNodeWatcher(nullptr);
}
