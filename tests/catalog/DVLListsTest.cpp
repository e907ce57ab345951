// The lists of a selected node: a folder's libraries, a library's records,
// resources and information; moving rows up and down and deleting them.

#include "LibraryFolderFixture.h"

#include "catalog/DVLLists.h"
#include "catalog/DVLTreeModel.h"
#include "catalog/PinyinFirst.h"

#include "app/InstallCoreServices.h"
#include "library/DVLReaders.h"

#include "support/QStringPrinter.h"
#include "support/SampleLibrary.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Fixture that builds a tree over a temporary library folder and a TDVLLists bound to that tree.
// Each test first creates files, then calls Build, then Show on a node. Anything changed on disk
// after Build is not in the tree, but the list may still see it when it opens the file.
class ListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installCoreServices();
        // Every column starts at width zero except the first, which gets 250.
        std::array<int, 35> widths{};
        widths[0] = 250;
        lists.SetColumnWidths(widths);
    }

    // Reads the folder as it is at this moment. The first test garbles two.dvl after this call, so
    // the tree still has its node while the list can no longer open it.
    void Build() { tree.SetRootFolder(folder.Root()); }
    // Looks a node up by its absolute path under the test folder. Callers dereference the result,
    // so the path must exist in the built tree.
    TDVLNode* Node(const QString& relative) { return tree.FindNode(folder.Path(relative)); }

    // Names of the library list's rows in display order, folders included: a root holding sub, A,
    // B and C gives {"sub", "A", "B", "C"}.
    QStringList LibraryNames()
    {
        QStringList names;
        for (const auto& row : lists.Libraries().Rows())
            names << row.name;
        return names;
    }
    // Joins column 0 (the row's number with a dot) and column 1 (the title) of each shown row, so
    // one string checks both the display order and the numbering. For example "1." + "Game 0"
    // gives "1.Game 0".
    QStringList Titles()
    {
        QStringList titles;
        for (int row = 0; row < lists.Records().rowCount(); ++row)
            titles << lists.Records().index(row, 0).data().toString() + lists.Records().index(row, 1).data().toString();
        return titles;
    }
    // Reads the display order a library file stores. If the title cannot be read, this records a
    // test failure and returns -1.
    static std::int32_t OrderOf(const QString& path)
    {
        QString name;
        std::int32_t order = -1;
        EXPECT_TRUE(ReadLibraryTitle(path, name, order));
        return order;
    }

    // The declaration order matters: members are built in this order, tree takes pinyin by
    // reference and lists takes tree, so moving a line up would pass an object not yet
    // constructed.
    LibraryFolder folder;
    TPinyinFirst pinyin;
    TDVLTreeModel tree{pinyin};
    TDVLLists lists{tree};
};

} // namespace

TEST_F(ListsTest, AFolderListsItsSubfoldersAndTheLibrariesThatOpen)
{
    folder.Folder(QStringLiteral("sub"));
    folder.Library(QStringLiteral("one.dvl"), QStringLiteral("One"), 0, PlainRecords(2));
    folder.Library(QStringLiteral("two.dvl"), QStringLiteral("Two"), 1);
    Build();
    // A library that stops opening after the tree was built is left out.
    folder.File(QStringLiteral("two.dvl"), "garbage");
    // Showing a folder node switches the list to the library-list mode.
    lists.Show(&tree.Root());
    EXPECT_EQ(lists.Mode(), TDVLLists::TMode::LibraryList);
    // Two rows, sub and one.dvl; two.dvl no longer opens and is dropped.
    ASSERT_EQ(lists.Libraries().Count(), 2);
    const TLibHeader4ListView& sub = lists.Libraries().Row(0);
    EXPECT_TRUE(sub.IsFolder());
    EXPECT_EQ(sub.path, folder.Path(QStringLiteral("sub/")));
    const TLibHeader4ListView& one = lists.Libraries().Row(1);
    EXPECT_EQ(one.name, QStringLiteral("One"));
    EXPECT_EQ(one.recordCount, 2);
    EXPECT_FALSE(one.guid.isEmpty());
    // Row texts: a folder shows its name and path only.
    const QAbstractItemModel& model = lists.Libraries();
    EXPECT_EQ(model.columnCount(), 10);
    // Column 0 holds the 1-based row number followed by a dot.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1."));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("sub"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QString());
    // Column 9 holds the path, which for a folder ends with its separator.
    EXPECT_EQ(model.index(0, 9).data().toString(), folder.Path(QStringLiteral("sub/")));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("棋库名"));
}

TEST_F(ListsTest, ALibraryListsItsRecordsResourcesAndInformation)
{
    folder.Library(QStringLiteral("lib.dvl"), QStringLiteral("赵国荣对局"), 0, PlainRecords(3));
    {
        TDVL library;
        library.FileName = folder.Path(QStringLiteral("lib.dvl"));
        ASSERT_EQ(library.Open(false), lsOK);
        TDVLInfo info;
        library.ReadInfo(info);
        info.DataFrom = QStringLiteral("WXF");
        info.Memo = QStringLiteral("十五局");
        ASSERT_TRUE(library.WriteInfo(info));
        ASSERT_TRUE(library.AddResourceBytes(QStringLiteral("pics\\board.gif"), QByteArray(1024, 'x')));
    }
    Build();
    lists.Show(Node(QStringLiteral("lib.dvl")));
    EXPECT_EQ(lists.Mode(), TDVLLists::TMode::Library);
    EXPECT_EQ(Titles(), (QStringList{"1.Game 0", "2.Game 1", "3.Game 2"}));
    ASSERT_EQ(lists.Resources().Count(), 1);
    EXPECT_EQ(lists.Resources().index(0, 1).data().toString(), QStringLiteral("pics\\board.gif"));
    EXPECT_EQ(lists.Resources().index(0, 2).data().toString(), QStringLiteral("2 KB"));
    EXPECT_EQ(lists.Comment(), QStringLiteral("十五局"));
    const TPropertyListModel& properties = lists.Properties();
    EXPECT_EQ(properties.ValueOf(QStringLiteral("棋库名")), QStringLiteral("赵国荣对局"));
    EXPECT_EQ(properties.ValueOf(QStringLiteral("棋库文件")), QStringLiteral("lib.dvl"));
    EXPECT_EQ(properties.ValueOf(QStringLiteral("数据来源")), QStringLiteral("WXF"));
    // The value is record count, then resource count: 3 records and 1 resource.
    EXPECT_EQ(properties.ValueOf(QStringLiteral("棋谱/资源")), QStringLiteral("3 / 1"));
    EXPECT_TRUE(properties.ValueOf(QStringLiteral("创建人")).isEmpty()); // empty values have no row
    QStringList captions;
    for (const TPropertyRow& row : properties.Rows())
        captions << row.caption;
    // Unset fields such as the creator have no row, while both time rows appear although the test
    // never set them.
    EXPECT_EQ(captions, (QStringList{"棋库名", "棋库文件", "数据来源", "创建时间", "最后修改", "棋谱/资源"}));
}

TEST_F(ListsTest, RecordsMoveWithinTheListAndInTheLibrary)
{
    const QString path = folder.Path(QStringLiteral("lib.dvl"));
    const QStringList guids = folder.Library(QStringLiteral("lib.dvl"), QStringLiteral("Lib"), 0, PlainRecords(4));
    Build();
    lists.Show(Node(QStringLiteral("lib.dvl")));

    const struct {
        QList<int> rows;
        int offset;
        bool moved;
        QList<int> after;
    } refused[] = {{{0}, -1, false, {0}}, {{2, 3}, 1, false, {2, 3}}, {{}, 1, false, {}}};
    for (const auto& c : refused) {
        QList<int> rows = c.rows;
        EXPECT_EQ(lists.MoveSelectedRecords(rows, c.offset), c.moved);
        EXPECT_EQ(rows, c.after);
    }
    // Refusals leave the file's stored record order untouched.
    EXPECT_EQ(StoredGuids(path), guids);

    // Rows 1 and 2 move up by one, so their selection becomes {0, 1} and record 0 drops behind
    // them: stored order g1, g2, g0, g3.
    QList<int> rows{1, 2};
    ASSERT_TRUE(lists.MoveSelectedRecords(rows, -1));
    EXPECT_EQ(rows, (QList<int>{0, 1}));
    // The stored order changed; the list shows it numbered afresh.
    EXPECT_EQ(StoredGuids(path), (QStringList{guids[1], guids[2], guids[0], guids[3]}));
    EXPECT_EQ(Titles(), (QStringList{"1.Game 1", "2.Game 2", "3.Game 0", "4.Game 3"}));
    // Row 2 (Game 0) moves down one place and swaps with Game 3.
    rows = {2};
    ASSERT_TRUE(lists.MoveSelectedRecords(rows, 1));
    EXPECT_EQ(Titles(), (QStringList{"1.Game 1", "2.Game 2", "3.Game 3", "4.Game 0"}));

    // A library another writer holds refuses: nothing changes.
    TDVL holder;
    holder.FileName = path;
    ASSERT_EQ(holder.Open(false), lsOK);
    rows = {1};
    EXPECT_FALSE(lists.MoveSelectedRecords(rows, 1));
    EXPECT_EQ(Titles(), (QStringList{"1.Game 1", "2.Game 2", "3.Game 3", "4.Game 0"}));
    // Deleting is refused under the same hold.
    EXPECT_FALSE(lists.DeleteSelectedRecords({0}));
    holder.Close();

    // Deleting renumbers what is left in stored order.
    lists.Records().SortBy(1);
    lists.Records().SortBy(1); // titles descending: Game 3, 2, 1, 0
    // Display rows 1 and 3 of the descending order are Game 2 and Game 0.
    EXPECT_TRUE(lists.DeleteSelectedRecords({1, 3})); // Game 2 and Game 0
    // The survivors keep the sorted display order, but each number is the stored position: Game 1
    // is stored first, so it shows "1." below "2.Game 3".
    EXPECT_EQ(Titles(), (QStringList{"2.Game 3", "1.Game 1"}));
    EXPECT_EQ(StoredGuids(path), (QStringList{guids[1], guids[3]}));
}

TEST_F(ListsTest, LibrariesMoveAmongTheLibrariesOfTheirFolderOnly)
{
    folder.Folder(QStringLiteral("sub"));
    folder.Library(QStringLiteral("a.dvl"), QStringLiteral("A"), 0);
    folder.Library(QStringLiteral("b.dvl"), QStringLiteral("B"), 1);
    folder.Library(QStringLiteral("c.dvl"), QStringLiteral("C"), 7);
    Build();
    lists.Show(&tree.Root());
    ASSERT_EQ(LibraryNames(), (QStringList{"sub", "A", "B", "C"}));

    const struct {
        QList<int> rows;
        int offset;
    } refused[] = {{{1}, -1}, {{0}, 1}, {{3}, 1}, {{2, 3}, 1}, {{}, -1}};
    for (const auto& c : refused) {
        QList<int> rows = c.rows;
        EXPECT_FALSE(lists.MoveSelectedLibraries(rows, c.offset));
    }
    EXPECT_EQ(LibraryNames(), (QStringList{"sub", "A", "B", "C"}));

    QList<int> rows{3};
    // C moves from row 3 up to row 2.
    ASSERT_TRUE(lists.MoveSelectedLibraries(rows, -1));
    EXPECT_EQ(rows, QList<int>{2});
    EXPECT_EQ(LibraryNames(), (QStringList{"sub", "A", "C", "B"}));
    // The tree shows the new order and every library stores its place.
    const QModelIndex root = tree.RootIndex();
    EXPECT_EQ(tree.index(2, 0, root).data().toString(), QStringLiteral("C"));
    // The files' display orders are rewritten as 0, 1, 2 in the new list order, replacing the
    // original 0, 1, 7.
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("a.dvl"))), 0);
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("c.dvl"))), 1);
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("b.dvl"))), 2);
    // Built again from disk, the tree keeps that order.
    TDVLTreeModel fresh(pinyin);
    tree.SetRootFolder(QString());
    fresh.SetRootFolder(folder.Root());
    // Row 3, because row 0 is the folder sub.
    EXPECT_EQ(fresh.index(3, 0, fresh.RootIndex()).data().toString(), QStringLiteral("B"));
}

TEST_F(ListsTest, ALibraryThatIsNotListedKeepsItsPlaceWhenOthersMove)
{
    folder.Library(QStringLiteral("a.dvl"), QStringLiteral("A"), 0);
    folder.Library(QStringLiteral("b.dvl"), QStringLiteral("B"), 1);
    folder.Library(QStringLiteral("c.dvl"), QStringLiteral("C"), 2);
    Build();
    // b.dvl is held by another writer: it does not open for the list.
    TDVL holder;
    holder.FileName = folder.Path(QStringLiteral("b.dvl"));
    // The held b.dvl does not open, so the list shows only A and C.
    ASSERT_EQ(holder.Open(false), lsOK);
    lists.Show(&tree.Root());
    ASSERT_EQ(LibraryNames(), (QStringList{"A", "C"}));
    QList<int> rows{1};
    // Its display order cannot be written: the move fails and nothing changes.
    EXPECT_FALSE(lists.MoveSelectedLibraries(rows, -1));
    EXPECT_EQ(LibraryNames(), (QStringList{"A", "C"}));
    // Neither stored order changed: A keeps 0 and C keeps 2.
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("a.dvl"))), 0);
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("c.dvl"))), 2);
    holder.Close();
    // Once free the move goes through; B stays between the two places.
    ASSERT_TRUE(lists.MoveSelectedLibraries(rows, -1));
    EXPECT_EQ(LibraryNames(), (QStringList{"C", "A"}));
    const QModelIndex root = tree.RootIndex();
    EXPECT_EQ(tree.index(0, 0, root).data().toString(), QStringLiteral("C"));
    EXPECT_EQ(tree.index(1, 0, root).data().toString(), QStringLiteral("B"));
    EXPECT_EQ(tree.index(2, 0, root).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("c.dvl"))), 0);
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("b.dvl"))), 1);
    EXPECT_EQ(OrderOf(folder.Path(QStringLiteral("a.dvl"))), 2);
}

TEST_F(ListsTest, ResourcesMoveAndGo)
{
    const QString path = folder.Path(QStringLiteral("lib.dvl"));
    folder.Library(QStringLiteral("lib.dvl"), QStringLiteral("Lib"), 0, PlainRecords(1));
    {
        TDVL library;
        library.FileName = path;
        ASSERT_EQ(library.Open(false), lsOK);
        // Three resources are added, one after another, after the single record.
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            ASSERT_TRUE(library.AddResourceBytes(QString::fromLatin1(name), "x"));
    }
    Build();
    lists.Show(Node(QStringLiteral("lib.dvl")));
    QList<int> rows{0};
    // The first resource cannot move up.
    EXPECT_FALSE(lists.MoveSelectedResources(rows, -1));
    rows = {0, 1};
    // Rows 0 and 1 move down together, becoming {1, 2}, and c.txt comes to the front.
    ASSERT_TRUE(lists.MoveSelectedResources(rows, 1));
    EXPECT_EQ(rows, (QList<int>{1, 2}));
    const auto names = [&] {
        QStringList n;
        for (int i = 0; i < lists.Resources().Count(); ++i)
            n << lists.Resources().Row(i).name;
        return n;
    };
    EXPECT_EQ(names(), (QStringList{"c.txt", "a.txt", "b.txt"}));
    // Showing again reads the resources from the file, so this checks that the new order was
    // stored and not only displayed.
    lists.Show(Node(QStringLiteral("lib.dvl"))); // read again from the library
    EXPECT_EQ(names(), (QStringList{"c.txt", "a.txt", "b.txt"}));
    // Rows 0 and 2 are c.txt and b.txt, leaving only a.txt.
    EXPECT_TRUE(lists.DeleteSelectedResources({0, 2}));
    EXPECT_EQ(names(), QStringList{"a.txt"});
    lists.Show(Node(QStringLiteral("lib.dvl")));
    EXPECT_EQ(names(), QStringList{"a.txt"});
}
