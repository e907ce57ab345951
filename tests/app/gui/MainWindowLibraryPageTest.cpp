// The library page of the main window offscreen: the sample library listed,
// sorted and previewed, records opened from it, the pinyin lookup, moving
// rows, the folder commands through their menus, saving the open record
// into a library, and screenshots in both interface languages.

#include "MainWindowFixture.h"

#include "catalog/LibraryFolderFixture.h"
#include "support/SampleLibrary.h"

#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "catalog/gui/RecordPreviewFrame.h"
#include "app/gui/LibraryPageActions.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDirIterator>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace dv;
using namespace dv::test;
using TAnswer = TLibraryCommandDialogs::TAnswer;

namespace {

const QString SampleFolder = QStringLiteral("大师对局");
const QString Masters = QStringLiteral("胡荣华对局.dvl");

class LibraryPageTest : public MainWindowFixture {
protected:
    // Records made before the window starts take the user's name from this
    // test's settings.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        installCoreServices(*settings);
    }


    // The sample libraries the build makes, in this test's library folder.
    void CopySampleLibrary()
    {
        // Walks the build's sample folder recursively and takes only files ending in .dvl. Each
        // copy keeps its path relative to that folder, so a sample's subfolder, such as
        // SampleFolder, appears again under DVL/ in this test's folder.
        QDirIterator it(QStringLiteral(DV_SAMPLE_LIBRARY_DIR), {QStringLiteral("*.dvl")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int copied = 0;
        while (it.hasNext()) {
            const QString from = it.next();
            CopyIn(from, QStringLiteral("DVL/") + QDir(QStringLiteral(DV_SAMPLE_LIBRARY_DIR)).relativeFilePath(from));
            ++copied;
        }
        // The build is expected to make exactly three libraries. A failed ASSERT here returns only
        // from this helper, not from the test. The calling test goes on running, but it is already
        // marked failed.
        ASSERT_EQ(copied, 3);
    }

    TLibraryPage& Page() { return form->LibraryPage(); }
    TDVLTreeView& Tree() { return Page().Tree(); }
    TLibraryListView& Records() { return Page().RecordList(); }
    // Triggers the view command by its object name. This is the same action a menu click would
    // run, so the page switch and the checked state of the command are both exercised.
    void ShowPage() { Trigger(Action("mmsViewSheetLibrary")); }
    // SelectPath needs a full path, so Select passes a relative one through Library. The
    // processEvents call lets any work posted by the new selection run before the test reads the
    // lists or the preview.
    void Select(const QString& relative)
    {
        Tree().SelectPath(Library(relative));
        QCoreApplication::processEvents();
    }
    // Reads the display text from the view's own model, so the row numbers follow the current sort
    // order, not the order stored in the file.
    QString Cell(int row, int column) { return Records().model()->index(row, column).data().toString(); }
    // Counts the recorded sound names that contain name, for example "ok.wav". Counts build up
    // over the whole test, which is why later checks expect 2 instead of 1.
    int Sounds(const char* name) const
    {
        return int(dialogs->sounds.filter(QString::fromLatin1(name)).size());
    }
    // Clicks the centre of the row's cell in column 1, inside the viewport. This is a real mouse
    // event, so the view's own selection and preview handling run as they would for a user.
    void ClickRow(int row)
    {
        const QRect rect = Records().visualRect(Records().model()->index(row, 1));
        QTest::mouseClick(Records().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

} // namespace

TEST_F(LibraryPageTest, TheSampleLibraryIsListedSortedPreviewedAndOpened)
{
    CopySampleLibrary();
    Start();
    form->resize(1200, 800);
    ShowPage();
    EXPECT_EQ(qobject_cast<QTabWidget*>(form->centralWidget())->currentWidget(), &Page());
    EXPECT_TRUE(Action("mmsViewSheetLibrary")->isChecked());
    // The tree over the library folder: the root, then the sample's folder.
    ASSERT_TRUE(Tree().Model().Built());
    // The root folder is reported with a trailing slash: it is this test's folder followed by
    // "DVL/".
    EXPECT_EQ(Tree().Model().RootFolder(), Folder() + QStringLiteral("DVL/"));
    const QModelIndex root = Tree().Model().RootIndex();
    EXPECT_EQ(root.data().toString(), QStringLiteral("棋库"));
    // A library's tree caption is its title followed by its record count in parentheses. The 1391
    // here must match the row count checked once the library is selected.
    const QModelIndex sample = Tree().Model().index(0, 0, root);
    EXPECT_EQ(sample.data().toString(), SampleFolder);
    EXPECT_EQ(Tree().Model().index(0, 0, sample).data().toString(), QStringLiteral("胡荣华对局 (1391局)"));
    EXPECT_EQ(Tree().Model().index(1, 0, sample).data().toString(), QStringLiteral("世界象棋联合会名局 (15局)"));
    // The root's library list shows the folder.
    EXPECT_EQ(Page().Lists().Mode(), TDVLLists::TMode::LibraryList);
    // While the root is selected, the list shows libraries and the preview stays hidden. Selecting
    // a library switches the mode and shows the preview.
    EXPECT_FALSE(Page().Preview().isVisible());

    Select(SampleFolder + u'/' + Masters);
    ASSERT_EQ(Page().Lists().Mode(), TDVLLists::TMode::Library);
    EXPECT_TRUE(Page().Preview().isVisible());
    ASSERT_EQ(Records().model()->rowCount(), 1391);
    EXPECT_EQ(Records().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("棋谱标题"));
    EXPECT_EQ(Records().columnWidth(1), 250);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1."));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("China Team Championship 1998"));
    EXPECT_EQ(Cell(0, 3), QStringLiteral("HU RongHua"));

    // A header click sorts ascending, a second one descending.
    const int red = 3;
    // Emits the header signal directly, so the sorting code runs without a real click. Rows 0 and
    // 1390 are the first and last of the 1391 rows. After the second click they must have swapped
    // places.
    Records().header()->sectionClicked(red);
    const QString first = Cell(0, red);
    const QString last = Cell(1390, red);
    EXPECT_LE(first, last);
    Records().header()->sectionClicked(red);
    EXPECT_EQ(Cell(0, red), last);
    EXPECT_EQ(Cell(1390, red), first);
    EXPECT_EQ(Records().header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // A row shows in the preview; a double click opens it on the record page.
    ClickRow(5);
    const TLibraryPage& page = Page();
    TRecordPreview& preview = page.Preview().Preview();
    EXPECT_TRUE(preview.HasRecord());
    EXPECT_EQ(preview.Record().header.name, Cell(5, 1));
    // StoredIndex maps view row 5 back to the record's position in the library file. The opened
    // record's RecordIndex must equal this stored index, not the view row.
    const int stored = Page().Lists().Records().StoredIndex(5);
    const QRect rect = Records().visualRect(Records().model()->index(5, 1));
    QTest::mouseDClick(Records().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<QTabWidget*>(form->centralWidget())->currentWidget(), &form->RecordPage());
    EXPECT_EQ(form->Files().FileName(), Library(SampleFolder + u'/' + Masters));
    EXPECT_EQ(form->Files().RecordIndex(), stored);
    // The GUIDs must match, which shows that the double click opened the same record the preview
    // was showing.
    EXPECT_EQ(Record().header.guid, preview.Record().header.guid);

    // "定位" finds the open record's row again.
    ShowPage();
    // Selects the root first, so that "定位" has to change the selected library and find the row
    // again. It cannot simply rely on the current list.
    Page().Tree().SelectPath(Folder() + QStringLiteral("DVL/"));
    QTest::mouseClick(&Page().LocateButton(), Qt::LeftButton);
    EXPECT_EQ(Page().LibraryPath(), Library(SampleFolder + u'/' + Masters));
    ASSERT_EQ(Records().SelectedRows().size(), 1);
    EXPECT_EQ(Page().Lists().Records().StoredIndex(Records().SelectedRows().front()), stored);
    // So far, only the locate step has played ok.wav.
    EXPECT_EQ(Sounds("ok.wav"), 1);
}

TEST_F(LibraryPageTest, PinyinInitialsFindALibrary)
{
    MakeTestLibrary(Library(QStringLiteral("a/x.dvl")), QStringLiteral("胡荣华对局"), 0);
    MakeTestLibrary(Library(QStringLiteral("b/y.dvl")), QStringLiteral("赵国荣对局集"), 0);
    Start();
    ShowPage();
    QLineEdit& find = Page().FindBox();
    EXPECT_FALSE(find.placeholderText().isEmpty());
    // These are the pinyin initials of the second library's title. Pressing Return makes the
    // tree's current node jump to the library that matches.
    find.setText(QStringLiteral("zgr"));
    QTest::keyClick(&find, Qt::Key_Return);
    ASSERT_TRUE(Tree().CurrentNode());
    EXPECT_EQ(Tree().CurrentNode()->caption, QStringLiteral("赵国荣对局集"));
    // After a hit, the search text is left selected, so the next thing typed replaces it.
    EXPECT_EQ(find.selectedText(), QStringLiteral("zgr"));
    EXPECT_EQ(Sounds("ok.wav"), 1);
    // Two words: both must match.
    find.setText(QStringLiteral("hrh dj"));
    QTest::keyClick(&find, Qt::Key_Return);
    EXPECT_EQ(Tree().CurrentNode()->caption, QStringLiteral("胡荣华对局"));
    // When nothing matches, the current node stays on the last hit and no.wav plays once.
    find.setText(QStringLiteral("qqq"));
    QTest::keyClick(&find, Qt::Key_Return);
    EXPECT_EQ(Tree().CurrentNode()->caption, QStringLiteral("胡荣华对局"));
    EXPECT_EQ(Sounds("no.wav"), 1);
}

TEST_F(LibraryPageTest, RowsMoveOnlyWhereTheyMay)
{
    MakeTestLibrary(Library(QStringLiteral("a.dvl")), QStringLiteral("A"), 0, PlainRecords(3));
    MakeTestLibrary(Library(QStringLiteral("b.dvl")), QStringLiteral("B"), 1);
    Start();
    ShowPage();
    // The library list: the first library cannot go up.
    Records().SelectRows({0});
    QTest::mouseClick(&Page().MoveUpButton(), Qt::LeftButton);
    EXPECT_EQ(Sounds("no.wav"), 1);
    QTest::mouseClick(&Page().MoveDownButton(), Qt::LeftButton);
    EXPECT_EQ(Sounds("ok.wav"), 1);
    EXPECT_EQ(Tree().Model().index(0, 0, Tree().Model().RootIndex()).data().toString(), QStringLiteral("B"));

    // Inside a.dvl, moving up the first record is refused. Moving up row 1 succeeds, "Game 1"
    // takes row 0, and the selection follows the moved row.
    Select(QStringLiteral("a.dvl"));
    Records().SelectRows({0});
    QTest::mouseClick(&Page().MoveUpButton(), Qt::LeftButton);
    EXPECT_EQ(Sounds("no.wav"), 2);
    Records().SelectRows({1});
    QTest::mouseClick(&Page().MoveUpButton(), Qt::LeftButton);
    EXPECT_EQ(Sounds("ok.wav"), 2);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Game 1"));
    EXPECT_EQ(Records().SelectedRows(), QList<int>{0});
    // Sorted by another column: a warning, and nothing moves.
    Records().header()->sectionClicked(1);
    Records().SelectRows({1});
    QTest::mouseClick(&Page().MoveDownButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].caption, QStringLiteral("棋谱下移"));
    EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("棋谱必须是以序号排序并且正序才能移动."));
    EXPECT_EQ(StoredGuids(Library(QStringLiteral("a.dvl"))).size(), 3);
}

TEST_F(LibraryPageTest, FolderCommandsRunFromTheMenus)
{
    MakeTestLibrary(Library(QStringLiteral("a/one.dvl")), QStringLiteral("One"), 0);
    // XDG_DATA_HOME is pointed into the test folder, so deleted items go to xdg/Trash/files, where
    // the test can check for them.
    const QString xdg = Folder() + QStringLiteral("xdg");
    QDir().mkpath(xdg);
    qputenv("XDG_DATA_HOME", xdg.toLocal8Bit());
    Start();
    ShowPage();
    const TLibraryPageActions& a = form->LibraryActions();
    // The menus hold every item in order; items whose work is not built
    // yet wait hidden.
    EXPECT_EQ(a.folderMenu->actions().first(), a.folderOpen);
    EXPECT_EQ(a.folderMenu->actions().last(), a.folderRefresh);
    EXPECT_TRUE(a.folderMergeCopy->isVisible());
    EXPECT_TRUE(a.folderCombine->isVisible());
    EXPECT_FALSE(a.libraryNewRecord->isVisible());
    EXPECT_TRUE(a.folderNewFolder->isVisible());

    // The root refuses to be deleted.
    Trigger(a.folderDelete);
    ASSERT_EQ(libraryDialogs->messages.size(), 1u);
    EXPECT_EQ(libraryDialogs->messages[0].text, QStringLiteral("棋库起始文件夹不支持该操作."));

    // The slash in the typed name becomes "-" in the new folder's name, so a typed name cannot
    // create a subfolder.
    libraryDialogs->typed = {QStringLiteral("新/文件夹")};
    Trigger(a.folderNewFolder);
    EXPECT_TRUE(QFileInfo(Library(QStringLiteral("新-文件夹"))).isDir());
    ASSERT_TRUE(Tree().CurrentNode());
    EXPECT_EQ(Tree().CurrentNode()->caption, QStringLiteral("新-文件夹"));

    // With the question answered Yes, the folder goes to the trash and the tree falls back to the
    // root node.
    libraryDialogs->answers = {TAnswer::Yes};
    Trigger(a.folderDelete);
    EXPECT_FALSE(QFileInfo::exists(Library(QStringLiteral("新-文件夹"))));
    EXPECT_TRUE(QFileInfo(xdg + QStringLiteral("/Trash/files/新-文件夹")).isDir());
    EXPECT_EQ(Tree().CurrentNode(), &Tree().Model().Root());

    // The library list's delete, on the folder row "a".
    Records().SelectRows({0});
    libraryDialogs->answers = {TAnswer::Yes};
    Trigger(a.listDelete);
    EXPECT_FALSE(QFileInfo::exists(Library(QStringLiteral("a/one.dvl"))));
    EXPECT_TRUE(QFileInfo::exists(xdg + QStringLiteral("/Trash/files/a/one.dvl")));
    EXPECT_EQ(Page().Lists().Libraries().Count(), 0);
    qunsetenv("XDG_DATA_HOME");
}

// The record list's "导出到剪贴板" puts the selected records' texts on the
// clipboard through the chosen exporter, and only theirs.
TEST_F(LibraryPageTest, SelectedRecordsAreExportedToTheClipboard)
{
    MakeTestLibrary(Library(QStringLiteral("a.dvl")), QStringLiteral("A"), 0, PlainRecords(3));
    Start();
    ShowPage();
    Select(QStringLiteral("a.dvl"));
    const TLibraryPageActions& a = form->LibraryActions();
    // Both exporters are submenus, so the check is made on their menu actions.
    ASSERT_TRUE(a.recordExportClipboard->menuAction()->isVisible());
    ASSERT_TRUE(a.libraryImportFormat->menuAction()->isVisible());
    QAction* dhtmlxq = nullptr;
    // The exporter is found by its menu text. If several items had the same text, the last one
    // would win.
    for (QAction* item : a.recordExportClipboard->actions())
        if (item->text() == QStringLiteral("东萍UBB格式"))
            dhtmlxq = item;
    ASSERT_TRUE(dhtmlxq);

    // Cleared first, so only text from this export can be counted.
    QGuiApplication::clipboard()->clear();
    Records().SelectRows({0, 2});
    dhtmlxq->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // The marker appears once per exported record, so two occurrences mean rows 0 and 2.
    EXPECT_EQ(text.count(QStringLiteral("[DhtmlXQ]")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Game 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Game 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Game 1")));
}

// The Delete key deletes what has the focus: the tree's folder, or the rows
// of a folder's list; each asks first, and with Shift held deletes for good.
TEST_F(LibraryPageTest, TheDeleteKeyDeletesTheFocusedFolderOrRows)
{
    MakeTestLibrary(Library(QStringLiteral("a/one.dvl")), QStringLiteral("One"), 0);
    MakeTestLibrary(Library(QStringLiteral("b/two.dvl")), QStringLiteral("Two"), 0);
    const QString trash = Folder() + QStringLiteral("xdg/Trash/files/");
    qputenv("XDG_DATA_HOME", (Folder() + QStringLiteral("xdg")).toLocal8Bit());
    Start();
    ShowPage();
    // Focus decides which widget handles Delete, so the helper waits until the widget really has
    // focus before pressing the key. A failed ASSERT inside the lambda returns only from the
    // lambda.
    const auto press = [this](QWidget& widget, Qt::KeyboardModifiers modifiers) {
        widget.setFocus();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget.hasFocus(); }));
        QTest::keyClick(&widget, Qt::Key_Delete, modifiers);
        QCoreApplication::processEvents();
    };

    Select(QStringLiteral("a/"));
    // With the answer No, the question is still asked but the folder is kept. The next press is
    // answered Yes, and the folder goes to the trash.
    libraryDialogs->answers = {TAnswer::No};
    press(Tree(), Qt::NoModifier);
    ASSERT_EQ(libraryDialogs->questions.size(), 1u);
    EXPECT_TRUE(QFileInfo(Library(QStringLiteral("a"))).isDir());
    libraryDialogs->answers = {TAnswer::Yes};
    press(Tree(), Qt::NoModifier);
    EXPECT_FALSE(QFileInfo::exists(Library(QStringLiteral("a"))));
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("a/one.dvl")));

    // The root's list now holds "b" only.
    ASSERT_EQ(Page().Lists().Libraries().Count(), 1);
    Records().SelectRows({0});
    // With Shift held, and the dialog double's shift flag set, the delete is permanent. It asks a
    // further question, making three in all, and "b" is neither kept nor found in the trash.
    libraryDialogs->shift = true;
    libraryDialogs->answers = {TAnswer::Yes};
    press(Records(), Qt::ShiftModifier);
    EXPECT_EQ(libraryDialogs->questions.size(), 3u);
    EXPECT_FALSE(QFileInfo::exists(Library(QStringLiteral("b"))));
    EXPECT_FALSE(QFileInfo::exists(trash + QStringLiteral("b")));
    EXPECT_EQ(Page().Lists().Libraries().Count(), 0);
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(LibraryPageTest, TheOpenRecordIsSavedIntoAChosenLibrary)
{
    const QString library = Library(QStringLiteral("mine.dvl"));
    MakeTestLibrary(library, QStringLiteral("Mine"), 0, PlainRecords(2));
    Start(CopyIn(SampleRecord(), QStringLiteral("sample.dvr")));
    const QString guid = Record().header.guid;
    // The chooser double returns this library. An empty list, as at the end of the test, acts as a
    // cancel.
    libraryDialogs->chosen = {library};
    Trigger(Action("mmsFileSaveAsLibrary"));
    ASSERT_EQ(libraryDialogs->choosers.size(), 1u);
    EXPECT_TRUE(libraryDialogs->choosers[0].library);
    EXPECT_EQ(libraryDialogs->choosers[0].caption, QStringLiteral("保存到棋库"));
    EXPECT_EQ(libraryDialogs->choosers[0].prompt, QStringLiteral("请选择保存棋谱的棋库"));
    const QStringList stored = StoredGuids(library);
    // The library held two plain records, so the saved record is appended as the third, at index
    // 2. The file and record index then point at the new copy.
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(form->Files().FileName(), library);
    EXPECT_EQ(form->Files().RecordIndex(), 2);
    EXPECT_EQ(stored[2], Record().header.guid);
    // The stored copy gets a new GUID, different from the one the record file had.
    EXPECT_NE(Record().header.guid, guid);
    EXPECT_EQ(settings->Read(rkLastSavedLibrary), library);
    // The library page, shown afterwards, lists the new record.
    ShowPage();
    Select(QStringLiteral("mine.dvl"));
    EXPECT_EQ(Records().model()->rowCount(), 3);

    // Cancelled: nothing is saved.
    libraryDialogs->chosen.clear();
    Trigger(Action("mmsFileSaveAsLibrary"));
    EXPECT_EQ(StoredGuids(library).size(), 3);
}

TEST_F(LibraryPageTest, ScreenshotsWithTheSampleLibrary)
{
    CopySampleLibrary();
    // Each tuple gives one interface language, its screenshot file, and the page tab text,
    // property header and branch start text expected in that language.
    for (const auto& [language, file, tab, property, start] :
         {std::tuple{lgSimplified, "library-simplified.png", "棋谱管理 ", "属性", "==开始=="},
          std::tuple{lgTraditional, "library-traditional.png", "棋譜管理 ", "屬性", "==開始=="}}) {
        Start({}, language);
        form->resize(1200, 800);
        ShowPage();
        Select(SampleFolder + u'/' + Masters);
        // The tree is fully expanded so the screenshot shows the whole library tree.
        Tree().expandAll();
        ClickRow(2);
        QCoreApplication::processEvents();
        QTabWidget* pages = qobject_cast<QTabWidget*>(form->centralWidget());
        EXPECT_EQ(pages->tabText(1), QString::fromUtf8(tab));
        EXPECT_TRUE(Page().Preview().Preview().HasRecord());
        EXPECT_EQ(Page().Preview().PropertyList().model()->headerData(0, Qt::Horizontal).toString(),
                  QString::fromUtf8(property));
        EXPECT_EQ(Page().Preview().Branches().currentText(), QString::fromUtf8(start));
        const QImage image = form->grab().toImage();
        QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
        ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + QLatin1String(file)));
        // Closes this window so that the next language's Start builds a new one.
        TearDown();
    }
}
