// The library tree as an item model: building from disk, the order of
// folders and libraries, the root's caption, hidden paths, links, typed
// lookup, rescans shared between trees and the search scope's check boxes.

#include "LibraryFolderFixture.h"

#include "catalog/DVLTreeModel.h"
#include "catalog/PinyinFirst.h"

#include "app/InstallCoreServices.h"

#include "support/QStringPrinter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <climits>

using namespace dv;
using namespace dv::test;

namespace {

const TPinyinFirst& Pinyin()
{
    static const TPinyinFirst table = [] {
        TPinyinFirst t;
        t.LoadFromText(QStringLiteral("赵,z\r\n国,g\r\n荣,r\r\n胡,h\r\n华,h\r\n对,d\r\n局,j\r\n"));
        return t;
    }();
    return table;
}

// The captions the model shows below `parent`, in order.
QStringList Shown(const TDVLTreeModel& model, const QModelIndex& parent)
{
    QStringList captions;
    for (int row = 0; row < model.rowCount(parent); ++row)
        captions << model.index(row, 0, parent).data().toString();
    return captions;
}

// Every caption the model shows, indented by depth.
QStringList Outline(const TDVLTreeModel& model, const QModelIndex& parent = {}, int depth = 0)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth * 2, u' ') + index.data().toString();
        lines << Outline(model, index, depth + 1);
    }
    return lines;
}

class TreeModelTest : public ::testing::Test {
protected:
    void SetUp() override { installCoreServices(); }

    TDVLTreeModel& Tree(bool useNames = true, const QString& rootName = QStringLiteral("棋库"),
                        TLanguage language = lgSimplified)
    {
        trees.push_back(std::make_unique<TDVLTreeModel>(Pinyin()));
        TDVLTreeModel& tree = *trees.back();
        tree.SetOptions({language, useNames, rootName});
        return tree;
    }

    LibraryFolder folder;
    std::vector<std::unique_ptr<TDVLTreeModel>> trees;
};

} // namespace

TEST_F(TreeModelTest, FoldersComeFirstThenLibrariesByDisplayOrder)
{
    folder.Folder(QStringLiteral("b"));
    folder.Folder(QStringLiteral("A"));
    folder.Library(QStringLiteral("last.dvl"), QStringLiteral("New"), INT_MAX);
    folder.Library(QStringLiteral("fifth.DVL"), QStringLiteral("Fifth"), 5);
    folder.Library(QStringLiteral("b/inner.dvl"), QStringLiteral("Inner"), 0);
    folder.File(QStringLiteral("notes.txt"));

    TDVLTreeModel& tree = Tree();
    tree.SetRootFolder(folder.Root());
    ASSERT_TRUE(tree.Built());
    EXPECT_EQ(tree.RootFolder(), folder.Root());
    // Code-unit order puts "A" before "b"; ".DVL" counts as a library.
    EXPECT_EQ(Outline(tree), (QStringList{QStringLiteral("棋库"), QStringLiteral("  A"), QStringLiteral("  b"),
                                          QStringLiteral("    Inner"), QStringLiteral("  Fifth"), QStringLiteral("  New")}));
    const QModelIndex root = tree.RootIndex();
    EXPECT_EQ(root.data(TDVLTreeModel::KindRole).toInt(), nkRoot);
    EXPECT_EQ(tree.index(0, 0, root).data(TDVLTreeModel::KindRole).toInt(), nkFolder);
    EXPECT_EQ(tree.index(2, 0, root).data(TDVLTreeModel::PathRole).toString(), folder.Path(QStringLiteral("fifth.DVL")));
    EXPECT_EQ(tree.index(0, 0, root).data(TDVLTreeModel::PathRole).toString(), folder.Path(QStringLiteral("A/")));
    EXPECT_EQ(tree.parent(tree.index(0, 0, tree.index(1, 0, root))), tree.index(1, 0, root));
}

TEST_F(TreeModelTest, LibraryNamesOrFileNames)
{
    folder.Library(QStringLiteral("good.dvl"), QStringLiteral("赵国荣对局"), 0);
    folder.File(QStringLiteral("x.dvl"));
    // With library names a file that is not a readable library is left out.
    TDVLTreeModel& named = Tree(true);
    named.SetRootFolder(folder.Root());
    EXPECT_EQ(Shown(named, named.RootIndex()), QStringList{QStringLiteral("赵国荣对局")});
    // Without them every library file shows its file name.
    TDVLTreeModel& files = Tree(false);
    files.SetRootFolder(folder.Root());
    EXPECT_EQ(Shown(files, files.RootIndex()), (QStringList{QStringLiteral("good.dvl"), QStringLiteral("x.dvl")}));
}

TEST_F(TreeModelTest, RootCaption)
{
    const QString sub = folder.Folder(QStringLiteral("Games"));
    const struct {
        const char* setting;
        TLanguage language;
        const char* shown;
    } cases[] = {
        {"棋库", lgTraditional, "棋庫"},   // the default text in the interface script
        {"棋库", lgSimplified, "棋库"},
        {"我的棋库", lgTraditional, "我的棋库"}, // anything else as typed
        {"", lgSimplified, "Games"},        // the folder's name
    };
    for (const auto& c : cases) {
        TDVLTreeModel& tree = Tree(true, QString::fromUtf8(c.setting), c.language);
        tree.SetRootFolder(sub);
        EXPECT_EQ(tree.RootIndex().data().toString(), QString::fromUtf8(c.shown)) << c.setting;
    }
}

TEST_F(TreeModelTest, LinkedFoldersAreFollowedOnce)
{
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"), 0);
    ASSERT_TRUE(QFile::link(folder.Root(), folder.Path(QStringLiteral("a/up"))));         // back to the root
    ASSERT_TRUE(QFile::link(folder.Path(QStringLiteral("a")), folder.Path(QStringLiteral("z")))); // a second way in
    TDVLTreeModel& tree = Tree();
    tree.SetRootFolder(folder.Root());
    // The walk ends; every real folder and library shows once.
    EXPECT_EQ(Outline(tree), (QStringList{QStringLiteral("棋库"), QStringLiteral("  a"), QStringLiteral("    One")}));
}

TEST_F(TreeModelTest, HiddenPathsAndFoldersOnly)
{
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"), 0);
    folder.Library(QStringLiteral("a/b/two.dvl"), QStringLiteral("Two"), 0);
    folder.Folder(QStringLiteral("c"));
    folder.Library(QStringLiteral("top.dvl"), QStringLiteral("Top"), 0);
    TDVLTreeModel& tree = Tree();
    tree.HidePath(folder.Path(QStringLiteral("A/B"))); // in another case, without the separator
    tree.SetFoldersOnly(true);
    tree.SetRootFolder(folder.Root());
    EXPECT_EQ(Outline(tree), (QStringList{QStringLiteral("棋库"), QStringLiteral("  a"), QStringLiteral("  c")}));
    // The nodes exist; the model does not show them.
    TDVLNode* hidden = tree.FindNode(folder.Path(QStringLiteral("a/b/two.dvl")));
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(tree.IndexOf(hidden).isValid());
}

TEST_F(TreeModelTest, FindNodeWantsTheExactPathFirst)
{
    folder.Library(QStringLiteral("Case.dvl"), QStringLiteral("Upper"), 0);
    folder.Library(QStringLiteral("case.dvl"), QStringLiteral("Lower"), 1);
    TDVLTreeModel& tree = Tree();
    tree.SetRootFolder(folder.Root());
    ASSERT_TRUE(tree.FindNode(folder.Path(QStringLiteral("case.dvl"))));
    EXPECT_EQ(tree.FindNode(folder.Path(QStringLiteral("case.dvl")))->caption, QStringLiteral("Lower"));
    EXPECT_EQ(tree.FindNode(folder.Path(QStringLiteral("Case.dvl")))->caption, QStringLiteral("Upper"));
    EXPECT_EQ(tree.FindNode(folder.Path(QStringLiteral("CASE.DVL")))->caption, QStringLiteral("Upper"));
    // Folders with or without their separator, paths with a detour.
    EXPECT_EQ(tree.FindNode(folder.Root()), &tree.Root());
    EXPECT_EQ(tree.FindNode(folder.Path(QStringLiteral("x/..//"))), &tree.Root());
    EXPECT_EQ(tree.FindNode(folder.Path(QStringLiteral("missing.dvl"))), nullptr);
}

TEST_F(TreeModelTest, FindNextWalksTheMatchesInTreeOrder)
{
    folder.Library(QStringLiteral("乙/a.dvl"), QStringLiteral("赵国荣对局"), 0);
    folder.Library(QStringLiteral("甲/b.dvl"), QStringLiteral("胡荣华对局"), 0);
    folder.Library(QStringLiteral("甲/c.dvl"), QStringLiteral("赵国荣新局"), 1);
    TDVLTreeModel& tree = Tree();
    tree.SetRootFolder(folder.Root());
    TDVLNode* a = tree.FindNode(folder.Path(QStringLiteral("乙/a.dvl")));
    TDVLNode* b = tree.FindNode(folder.Path(QStringLiteral("甲/b.dvl")));
    TDVLNode* c = tree.FindNode(folder.Path(QStringLiteral("甲/c.dvl")));
    TDVLNode* root = &tree.Root();

    EXPECT_EQ(tree.FindNext(QStringLiteral("zgr"), root), a);
    EXPECT_EQ(tree.FindNext(QStringLiteral("zgr"), a), c);
    EXPECT_EQ(tree.FindNext(QStringLiteral("zgr"), c), a); // after the last: the first again
    // Every word must match; blanks separate words.
    EXPECT_EQ(tree.FindNext(QStringLiteral("  hrh   dj "), root), b);
    // The only match is the current node: it is found again.
    EXPECT_EQ(tree.FindNext(QStringLiteral("hrh"), b), b);
    EXPECT_EQ(tree.FindNext(QStringLiteral("xyz"), root), nullptr);
    EXPECT_EQ(tree.FindNext(QStringLiteral("   "), root), nullptr);
    // Paths match too: the folder 甲 and then what lies in it.
    EXPECT_EQ(tree.FindNext(QStringLiteral("甲"), root)->path, folder.Path(QStringLiteral("甲/")));
    EXPECT_EQ(tree.FindNext(QStringLiteral("甲"), tree.FindNode(folder.Path(QStringLiteral("甲/")))), b);
}

TEST_F(TreeModelTest, ATreeForAShownRootCopiesItAndRescansReachEveryTree)
{
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"), 0);
    TDVLTreeModel& first = Tree();
    first.SetRootFolder(folder.Root());
    folder.Library(QStringLiteral("a/two.dvl"), QStringLiteral("Two"), 1);
    // The second tree copies the first one's nodes: it does not see the new
    // library until a rescan.
    TDVLTreeModel& second = Tree();
    second.SetCheckBoxes(true);
    second.SetRootFolder(folder.Root());
    const QModelIndex a2 = second.index(0, 0, second.RootIndex());
    EXPECT_EQ(Shown(second, a2), QStringList{QStringLiteral("One")});
    EXPECT_EQ(second.RootIndex().data(Qt::CheckStateRole).toInt(), Qt::Checked);

    first.RefreshFolder(folder.Path(QStringLiteral("a")));
    EXPECT_EQ(Shown(first, first.index(0, 0, first.RootIndex())), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(Shown(second, second.index(0, 0, second.RootIndex())), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    // A rescanned folder of a tree with check boxes comes back checked.
    EXPECT_TRUE(second.FindNode(folder.Path(QStringLiteral("a/two.dvl")))->checked);
    // A path that is not a folder of the tree changes nothing.
    first.RefreshFolder(folder.Path(QStringLiteral("a/one.dvl")));
    first.RefreshFolder(QStringLiteral("/nowhere/"));
    EXPECT_EQ(first.rowCount(first.index(0, 0, first.RootIndex())), 2);
    // The same root again changes nothing; an empty one empties the tree.
    second.SetRootFolder(folder.Root());
    EXPECT_EQ(second.rowCount(), 1);
    second.SetRootFolder(QString());
    EXPECT_FALSE(second.Built());
    EXPECT_EQ(second.rowCount(), 0);
}

TEST_F(TreeModelTest, CheckedPathsOfTheSearchScope)
{
    folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"), 0);
    folder.Library(QStringLiteral("a/two.dvl"), QStringLiteral("Two"), 1);
    folder.Library(QStringLiteral("b/three.dvl"), QStringLiteral("Three"), 0);
    folder.Folder(QStringLiteral("empty"));
    TDVLTreeModel& tree = Tree();
    tree.SetCheckBoxes(true);
    tree.SetRootFolder(folder.Root());
    const QString one = folder.Path(QStringLiteral("a/one.dvl"));
    const QString two = folder.Path(QStringLiteral("a/two.dvl"));
    const QString three = folder.Path(QStringLiteral("b/three.dvl"));
    EXPECT_EQ(tree.GetCheckedPaths(), one + QStringLiteral("\r\n") + two + QStringLiteral("\r\n") + three + QStringLiteral("\r\n"));

    // Listed paths compare without regard to case.
    tree.SetCheckedPaths(one.toUpper() + QStringLiteral("\r\n") + three);
    EXPECT_EQ(tree.GetCheckedPaths(), one + QStringLiteral("\r\n") + three + QStringLiteral("\r\n"));
    EXPECT_FALSE(tree.FindNode(folder.Path(QStringLiteral("a/")))->checked);
    EXPECT_TRUE(tree.FindNode(folder.Path(QStringLiteral("b/")))->checked);
    EXPECT_TRUE(tree.FindNode(folder.Path(QStringLiteral("empty/")))->checked); // no children: checked
    EXPECT_FALSE(tree.Root().checked);
    EXPECT_FALSE(TDVLTreeModel::AllChildrenChecked(tree.Root()));

    // The user ticks the second library: the model hears of it.
    std::vector<TDVLNode*> changed;
    QObject::connect(&tree, &TDVLTreeModel::checkBoxsChange, [&](TDVLNode* node) { changed.push_back(node); });
    TDVLNode* twoNode = tree.FindNode(two);
    EXPECT_TRUE(tree.setData(tree.IndexOf(twoNode), Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], twoNode);
    EXPECT_TRUE(TDVLTreeModel::AllChildrenChecked(*tree.FindNode(folder.Path(QStringLiteral("a/")))));
    tree.CheckSubtree(tree.Root(), false);
    EXPECT_TRUE(tree.GetCheckedPaths().isEmpty());
}
