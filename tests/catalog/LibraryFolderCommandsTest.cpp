// The folder commands of the library page with a scripted user: what they
// ask, what they refuse, what they change on disk, what the tree then shows
// and which libraries the search hears of.

#include "LibraryFolderFixture.h"

#include "catalog/DVLTreeModel.h"
#include "catalog/LibraryFolderCommands.h"
#include "catalog/PinyinFirst.h"

#include "app/InstallCoreServices.h"
#include "library/DVLReaders.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedLibraryDialogs.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;
using TAnswer = TLibraryCommandDialogs::TAnswer;

namespace {

// Each test starts from a fresh temporary folder holding a/one.dvl with one plain record,
// a/sub/two.dvl, top.dvl and an empty folder b, all loaded into a tree model rooted there. The
// scripted dialogs stand in for the user: the queued lists supply the answers in order, and the
// other lists record what was asked or shown.
class FolderCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installCoreServices();
        // The desktop trash of the test, on the file system of its files.
        QDir().mkpath(folder.Path(QStringLiteral(".xdg")));
        // The freedesktop trash lives under XDG_DATA_HOME. Pointing it into the temporary folder
        // puts trashed items in .xdg/Trash/files, where Trash() reads them, and keeps them on the
        // same file system as the test's files.
        qputenv("XDG_DATA_HOME", folder.Path(QStringLiteral(".xdg")).toLocal8Bit());
        // Only one.dvl gets a record; all three libraries take display order 0.
        folder.Library(QStringLiteral("a/one.dvl"), QStringLiteral("One"), 0, PlainRecords(1));
        folder.Library(QStringLiteral("a/sub/two.dvl"), QStringLiteral("Two"), 0);
        folder.Library(QStringLiteral("top.dvl"), QStringLiteral("Top"), 0);
        folder.Folder(QStringLiteral("b"));
        tree.SetOptions({lgSimplified, true, QStringLiteral("棋库")});
        // The root is set after the files exist, so the tree's first read covers them. Files
        // written later in a test need RefreshFolder before the tree knows of them.
        tree.SetRootFolder(folder.Root());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    TLibraryFolderCommands Commands(TLanguage language = lgSimplified)
    {
        // Each call builds a new command object over the same tree and dialogs. The first callback
        // records each path the commands ask to select, so tests check selected.last(). The second
        // records each library path announced to the search.
        return TLibraryFolderCommands({&tree, &dialogs, language, [this](const QString& p) { selected << p; },
                                       [this](const QString& p) { announced << p; }});
    }
    // The path must be in the tree, because FindNode's result is dereferenced unchecked. Folder
    // paths carry a trailing slash as the tree keeps them, so a folder is reached as Node("a/").
    const TDVLNode& Node(const QString& relative) { return *tree.FindNode(folder.Path(relative)); }
    bool Exists(const QString& relative) const { return QFileInfo::exists(folder.Path(relative)); }
    // Paths are made relative to the root and sorted, so comparisons ignore the order of
    // announcements but keep duplicates.
    QStringList Announced()
    {
        QStringList list;
        for (const QString& p : announced)
            list << QDir(folder.Root()).relativeFilePath(p);
        list.sort();
        return list;
    }
    QStringList Trash() const
    {
        return QDir(folder.Path(QStringLiteral(".xdg/Trash/files"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    LibraryFolder folder;
    TPinyinFirst pinyin;
    // The tree is declared after pinyin, so pinyin is constructed first and destroyed after the
    // tree that holds it. folder, declared first, outlives both.
    TDVLTreeModel tree{pinyin};
    TScriptedLibraryDialogs dialogs;
    QStringList selected;
    QStringList announced;
};

} // namespace

TEST_F(FolderCommandsTest, TheRootRefusesCopyMoveDeleteAndRename)
{
    // Traditional language is chosen here, so the refusal below is expected in traditional script,
    // unlike the simplified texts of the other tests.
    auto commands = Commands(lgTraditional);
    // A folder and a name are queued, so a command that was not refused would have answers to act
    // on.
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    dialogs.typed = {QStringLiteral("x")};
    commands.CopyFolder(tree.Root());
    commands.MoveFolder(tree.Root());
    commands.DeleteFolder(tree.Root());
    commands.RenameFolder(tree.Root());
    // Exactly one warning per command, four in all, and no chooser or question was opened.
    ASSERT_EQ(dialogs.messages.size(), 4u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.text, QStringLiteral("棋庫起始資料夾不支持該操作."));
        EXPECT_EQ(m.icon, TLibraryCommandDialogs::TIcon::Warning);
    }
    EXPECT_TRUE(dialogs.choosers.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(Exists(QStringLiteral("a/one.dvl")));
}

TEST_F(FolderCommandsTest, NewFolders)
{
    auto commands = Commands();
    // Each NewFolder call takes the next typed answer. The first is full of characters a file name
    // cannot hold and ends as the folder a-b-c. The second repeats that name, the third names the
    // parent, and the empty fourth cancels.
    dialogs.typed = {QStringLiteral("a/b:c*?"), QStringLiteral("a-b-c"), QStringLiteral(".."), QStringLiteral("")};
    commands.NewFolder(Node(QStringLiteral("b/")));
    EXPECT_TRUE(QFileInfo(folder.Path(QStringLiteral("b/a-b-c"))).isDir());
    // The new folder is selected in its trailing-slash form and is already in the tree.
    EXPECT_EQ(selected, QStringList{folder.Path(QStringLiteral("b/a-b-c/"))});
    EXPECT_TRUE(tree.FindNode(folder.Path(QStringLiteral("b/a-b-c/"))));
    EXPECT_EQ(dialogs.inputs[0].caption, QStringLiteral("新建"));
    EXPECT_EQ(dialogs.inputs[0].text, QStringLiteral("请输入新文件夹的名字："));
    // The same name again, and a name that would leave the folder: refused.
    commands.NewFolder(Node(QStringLiteral("b/")));
    commands.NewFolder(Node(QStringLiteral("b/")));
    // Both refusals, the ".." one included, give the same-name text.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& m : dialogs.messages)
        EXPECT_EQ(m.text, QStringLiteral("和已有文件夹同名，新文件夹创建失败。"));
    // Cancelled: nothing.
    commands.NewFolder(Node(QStringLiteral("b/")));
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // After all four calls, b holds only the one folder that was made.
    EXPECT_EQ(QDir(folder.Path(QStringLiteral("b"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"a-b-c"});
}

TEST_F(FolderCommandsTest, RenamingAFolder)
{
    auto commands = Commands();
    // The same name in other letter case, and nothing typed: nothing happens.
    dialogs.typed = {QStringLiteral("A"), QString(), QStringLiteral("top.dvl"), QStringLiteral(".."),
                     QStringLiteral("games")};
    commands.RenameFolder(Node(QStringLiteral("a/")));
    commands.RenameFolder(Node(QStringLiteral("a/")));
    // The input box starts from the folder's own name, without the trailing slash.
    EXPECT_EQ(dialogs.inputStarts[0], QStringLiteral("a"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(Exists(QStringLiteral("a")));
    // A name that is taken, or that leaves the folder: refused.
    commands.RenameFolder(Node(QStringLiteral("a/")));
    commands.RenameFolder(Node(QStringLiteral("a/")));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // Only the second text is checked: the ".." refusal uses the same-name wording.
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("和已有文件夹同名，文件夹重命名失败。"));
    EXPECT_TRUE(Exists(QStringLiteral("a/one.dvl")));
    EXPECT_TRUE(Exists(QStringLiteral("top.dvl")));

    commands.RenameFolder(Node(QStringLiteral("a/")));
    EXPECT_TRUE(Exists(QStringLiteral("games/sub/two.dvl")));
    EXPECT_FALSE(Exists(QStringLiteral("a")));
    EXPECT_EQ(selected.last(), folder.Path(QStringLiteral("games/")));
    EXPECT_TRUE(tree.FindNode(folder.Path(QStringLiteral("games/sub/two.dvl"))));
    EXPECT_FALSE(tree.FindNode(folder.Path(QStringLiteral("a/"))));
    // A rename announces each library under both its old and its new path: two libraries give four
    // entries.
    EXPECT_EQ(Announced(), (QStringList{"a/one.dvl", "a/sub/two.dvl", "games/one.dvl", "games/sub/two.dvl"}));
}

TEST_F(FolderCommandsTest, CopyingAndMovingAFolder)
{
    auto commands = Commands();
    // The chooser hides the folder and refuses its parent.
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    commands.CopyFolder(Node(QStringLiteral("a/")));
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].caption, QStringLiteral("复制棋库文件夹"));
    EXPECT_EQ(dialogs.choosers[0].prompt, QStringLiteral("请选择复制目标文件夹"));
    // The chooser hides the folder being copied and refuses its parent, the root here, where a
    // copy would clash with itself.
    EXPECT_EQ(dialogs.choosers[0].hidden, folder.Path(QStringLiteral("a/")));
    EXPECT_EQ(dialogs.choosers[0].refused, folder.Root());
    EXPECT_FALSE(dialogs.choosers[0].library);
    EXPECT_TRUE(Exists(QStringLiteral("b/a/sub/two.dvl")));
    EXPECT_TRUE(Exists(QStringLiteral("a/sub/two.dvl")));
    EXPECT_TRUE(tree.FindNode(folder.Path(QStringLiteral("b/a/one.dvl"))));
    // A copy announces only the new paths; the sources stay and are not announced.
    EXPECT_EQ(Announced(), (QStringList{"b/a/one.dvl", "b/a/sub/two.dvl"}));

    // Again into the same folder: the name is taken.
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    commands.CopyFolder(Node(QStringLiteral("a/")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("复制文件夹"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("目标文件夹内已存在同名文件夹,无法复制."));
    // Into itself, however the path is spelled: refused, the source stays.
    dialogs.chosen = {folder.Path(QStringLiteral("b/../a/./sub"))};
    commands.MoveFolder(Node(QStringLiteral("a/")));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("移动文件夹"));
    EXPECT_TRUE(Exists(QStringLiteral("a/one.dvl")));
    // Cancelled: nothing.
    commands.MoveFolder(Node(QStringLiteral("a/")));
    EXPECT_TRUE(Exists(QStringLiteral("a/one.dvl")));

    // Cleared so that only the move's announcements are compared.
    announced.clear();
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    commands.MoveFolder(Node(QStringLiteral("a/sub/")));
    EXPECT_FALSE(Exists(QStringLiteral("a/sub")));
    EXPECT_TRUE(Exists(QStringLiteral("b/sub/two.dvl")));
    ASSERT_FALSE(selected.isEmpty());
    // After a move, the folder is selected at its new place.
    EXPECT_EQ(selected.last(), folder.Path(QStringLiteral("b/sub/")));
    EXPECT_FALSE(tree.FindNode(folder.Path(QStringLiteral("a/sub/"))));
    EXPECT_TRUE(tree.FindNode(folder.Path(QStringLiteral("b/sub/two.dvl"))));
    // A move announces every library under its old and its new path.
    EXPECT_EQ(Announced(), (QStringList{"a/sub/two.dvl", "b/sub/two.dvl"}));
}

TEST_F(FolderCommandsTest, DeletingAFolderAsks)
{
    auto commands = Commands();
    // The No answer goes to the first delete and the Yes answer to the second.
    dialogs.answers = {TAnswer::No, TAnswer::Yes};
    commands.DeleteFolder(Node(QStringLiteral("a/sub/")));
    EXPECT_TRUE(Exists(QStringLiteral("a/sub/two.dvl")));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].caption, QStringLiteral("删除棋库文件夹"));
    EXPECT_EQ(dialogs.questions[0].text,
              QStringLiteral("确定要删除棋库文件夹 ") + folder.Path(QStringLiteral("a/sub")) + QStringLiteral(" ?"));
    commands.DeleteFolder(Node(QStringLiteral("a/sub/")));
    EXPECT_FALSE(Exists(QStringLiteral("a/sub")));
    EXPECT_EQ(Trash(), QStringList{"sub"});
    // After a delete, the selection falls to the parent folder.
    EXPECT_EQ(selected.last(), folder.Path(QStringLiteral("a/")));
    EXPECT_FALSE(tree.FindNode(folder.Path(QStringLiteral("a/sub/"))));
    EXPECT_EQ(Announced(), QStringList{"a/sub/two.dvl"});
    // Shift held as the command starts: for good.
    dialogs.shift = true;
    commands.DeleteFolder(Node(QStringLiteral("a/")));
    EXPECT_FALSE(Exists(QStringLiteral("a")));
    // The trash still holds only the earlier "sub": this delete bypassed it.
    EXPECT_EQ(Trash(), QStringList{"sub"});
}

TEST_F(FolderCommandsTest, TheLibraryListCopiesMovesAndDeletesItsRows)
{
    auto commands = Commands();
    // A library already in b with the same file name as top.dvl but another title, so copying
    // top.dvl into b clashes. RefreshFolder makes the tree see it.
    folder.Library(QStringLiteral("b/top.dvl"), QStringLiteral("Older top"), 0);
    tree.RefreshFolder(folder.Path(QStringLiteral("b")));
    // Both rows are children of the root, so the root is passed as their parent.
    const QStringList rows{folder.Path(QStringLiteral("a/")), folder.Path(QStringLiteral("top.dvl"))};

    // top.dvl is in b already: the user is asked; No skips it.
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    dialogs.answers = {TAnswer::No};
    commands.CopyListed(tree.Root(), rows);
    // One chooser serves all rows, hiding the first row, the folder a/.
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].caption, QStringLiteral("复制"));
    EXPECT_EQ(dialogs.choosers[0].hidden, folder.Path(QStringLiteral("a/")));
    EXPECT_EQ(dialogs.choosers[0].refused, folder.Root());
    // Only top.dvl clashes, so only one question is asked; the folder a is copied without one.
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, folder.Path(QStringLiteral("b/top.dvl")) +
                                             QStringLiteral("\r\n目标文件夹已存在相同文件名的棋库,是否覆盖?"));
    EXPECT_TRUE(Exists(QStringLiteral("b/a/one.dvl")));
    QString name;
    std::int32_t order;
    ASSERT_TRUE(ReadLibraryTitle(folder.Path(QStringLiteral("b/top.dvl")), name, order));
    // The title is unchanged, which shows the No answer kept the existing file.
    EXPECT_EQ(name, QStringLiteral("Older top"));

    // Move with Yes: the older one goes to the trash, the new one takes its place.
    announced.clear();
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    dialogs.answers = {TAnswer::Yes};
    commands.MoveListed(tree.Root(), {folder.Path(QStringLiteral("top.dvl"))});
    ASSERT_TRUE(ReadLibraryTitle(folder.Path(QStringLiteral("b/top.dvl")), name, order));
    EXPECT_EQ(name, QStringLiteral("Top"));
    EXPECT_FALSE(Exists(QStringLiteral("top.dvl")));
    EXPECT_EQ(Trash(), QStringList{"top.dvl"});
    // b/top.dvl appears twice, since the sort keeps duplicates, beside the source path top.dvl.
    EXPECT_EQ(Announced(), (QStringList{"b/top.dvl", "b/top.dvl", "top.dvl"}));
    // After the list command, the parent node that was passed in, the root, is selected.
    EXPECT_EQ(selected.last(), folder.Root());

    // Cancel ends the command: nothing after it is copied.
    folder.Library(QStringLiteral("c/top.dvl"), QStringLiteral("C top"), 0);
    folder.Library(QStringLiteral("c/zz.dvl"), QStringLiteral("Z"), 1);
    tree.RefreshFolder(folder.Root());
    dialogs.chosen = {folder.Path(QStringLiteral("b"))};
    dialogs.answers = {TAnswer::Cancel};
    commands.CopyListed(Node(QStringLiteral("c/")),
                        {folder.Path(QStringLiteral("c/top.dvl")), folder.Path(QStringLiteral("c/zz.dvl"))});
    EXPECT_FALSE(Exists(QStringLiteral("b/zz.dvl")));

    // Deleting the rows asks once, then sends them to the trash.
    announced.clear();
    // A single Yes covers both rows, because the list delete asks only once.
    dialogs.answers = {TAnswer::Yes};
    commands.DeleteListed(Node(QStringLiteral("c/")),
                          {folder.Path(QStringLiteral("c/top.dvl")), folder.Path(QStringLiteral("c/zz.dvl"))});
    EXPECT_EQ(dialogs.questions.back().text, QStringLiteral("确定要删除选中的棋库和文件夹?"));
    EXPECT_FALSE(Exists(QStringLiteral("c/zz.dvl")));
    EXPECT_EQ(Announced(), (QStringList{"c/top.dvl", "c/zz.dvl"}));
    // The tree's node for c is emptied along with the disk.
    EXPECT_EQ(tree.FindNode(folder.Path(QStringLiteral("c/")))->children.size(), 0u);
}

TEST_F(FolderCommandsTest, NewLibraryAndItsProperties)
{
    auto commands = Commands();
    // Cancelled: nothing.
    EXPECT_TRUE(commands.NewLibrary(folder.Path(QStringLiteral("b"))).isEmpty());
    ASSERT_EQ(dialogs.edits.size(), 1u);
    EXPECT_TRUE(dialogs.edits[0].creation);
    EXPECT_EQ(dialogs.edits[0].folder, folder.Path(QStringLiteral("b/")));

    dialogs.editInfo = [](TLibraryInfoEdit& edit) {
        // A Chinese file name with an upper-case extension is kept exactly as typed, as the
        // returned path shows.
        edit.fileName = QStringLiteral("赵国荣.DVL");
        edit.info.Name = QStringLiteral("赵国荣对局");
        edit.info.Creator = QStringLiteral("me");
        return true;
    };
    const QString made = commands.NewLibrary(folder.Path(QStringLiteral("b")));
    EXPECT_EQ(made, folder.Path(QStringLiteral("b/赵国荣.DVL")));
    TDVL library;
    library.FileName = made;
    library.ReadOnly = true;
    // The new file is reopened read-only to read back the information the edit gave it.
    ASSERT_EQ(library.Open(false), lsOK);
    TDVLInfo info;
    library.ReadInfo(info);
    library.Close();
    EXPECT_EQ(info.Name, QStringLiteral("赵国荣对局"));
    EXPECT_EQ(info.Creator, QStringLiteral("me"));
    // The creation date is filled in even though the edit never set it.
    EXPECT_FALSE(info.DateCreated.isEmpty());
    EXPECT_EQ(selected.last(), made);
    EXPECT_TRUE(tree.FindNode(made));
    EXPECT_EQ(Announced(), QStringList{"b/赵国荣.DVL"});

    // A file of that name appearing meanwhile is not taken over.
    dialogs.editInfo = [](TLibraryInfoEdit& edit) {
        // top.dvl already exists in the root, so creation there must fail with a message and
        // return an empty path.
        edit.fileName = QStringLiteral("top.dvl");
        return true;
    };
    EXPECT_TRUE(commands.NewLibrary(folder.Root()).isEmpty());
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("棋库文件创建失败."));

    // Properties: the information is rewritten, a new file name renames the file.
    announced.clear();
    dialogs.editInfo = [](TLibraryInfoEdit& edit) {
        // The properties edit starts from the file's current name and information, not in creation
        // mode.
        EXPECT_FALSE(edit.creation);
        EXPECT_EQ(edit.fileName, QStringLiteral("赵国荣.DVL"));
        EXPECT_EQ(edit.info.Name, QStringLiteral("赵国荣对局"));
        edit.info.Name = QStringLiteral("赵国荣全集");
        edit.fileName = QStringLiteral("zhao.dvl");
        return true;
    };
    EXPECT_TRUE(commands.EditLibraryProperties(made));
    const QString renamed = folder.Path(QStringLiteral("b/zhao.dvl"));
    EXPECT_FALSE(QFileInfo::exists(made));
    std::int32_t order;
    QString name;
    ASSERT_TRUE(ReadLibraryTitle(renamed, name, order));
    EXPECT_EQ(name, QStringLiteral("赵国荣全集"));
    EXPECT_EQ(selected.last(), renamed);
    // A rename through the properties dialog announces both the new and the old file name.
    EXPECT_EQ(Announced(), (QStringList{"b/zhao.dvl", "b/赵国荣.DVL"}));
}
