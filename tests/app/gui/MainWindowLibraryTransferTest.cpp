// The library page's transfer commands offscreen, through their real menu
// items: records copied to another library, a folder of real record files
// imported as libraries, the copy without duplicates showing its report,
// and the progress window drawn.

#include "MainWindowFixture.h"

#include "support/SampleLibrary.h"

#include "app/gui/LibraryPageActions.h"
#include "app/gui/StandardDialogs.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"

#include <QMenu>
#include <QProgressDialog>

using namespace dv;
using namespace dv::test;

namespace {

// Each test starts with source.dvl holding three copies of the sample and target.dvl holding none.
class LibraryTransferWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        installCoreServices(*settings);
        source = Library(QStringLiteral("source.dvl"));
        target = Library(QStringLiteral("target.dvl"));
        guids = MakeSampleLibrary(source, SampleRecord(), 3);
        MakeSampleLibrary(target, SampleRecord(), 0);
    }

    TLibraryPage& Page() { return form->LibraryPage(); }
    void ShowPage() { Trigger(Action("mmsViewSheetLibrary")); }
    void Select(const QString& path)
    {
        Page().Tree().SelectPath(path);
        QCoreApplication::processEvents();
    }

    QString source;
    QString target;
    QStringList guids;
};

TEST_F(LibraryTransferWindowTest, SelectedRecordsAreCopiedThroughTheRecordMenu)
{
    Start();
    ShowPage();
    Select(source);
    ASSERT_EQ(Page().RecordList().model()->rowCount(), 3);
    const TLibraryPageActions& a = form->LibraryActions();

    // Without a selection the copy is not offered.
    Page().RecordList().clearSelection();
    // Emitting aboutToShow directly runs the menu's enable update without opening the menu.
    emit a.recordMenu->aboutToShow();
    EXPECT_FALSE(a.recordCopy->isEnabled());

    Page().RecordList().SelectRows({0, 2});
    libraryDialogs->chosen = {target};
    Choose(a.recordMenu, "pmRecordCopy");
    QStringList expected{guids[0], guids[2]};
    QStringList copied = StoredGuids(target);
    // Both lists are sorted because only which records reach the target is checked, not their
    // order.
    copied.sort();
    expected.sort();
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(dialogs->sounds.filter(QStringLiteral("ok.wav")).size(), 1);

    // Moving one: the list of the source shows what is left.
    Page().RecordList().SelectRows({1});
    libraryDialogs->chosen = {target};
    // A move also removes the records from the source, and the source's list reloads to two rows.
    Choose(a.recordMenu, "pmRecordMove");
    EXPECT_EQ(StoredGuids(source), (QStringList{guids[0], guids[2]}));
    EXPECT_EQ(Page().RecordList().model()->rowCount(), 2);
}

TEST_F(LibraryTransferWindowTest, AFolderOfRealRecordFilesBecomesLibrariesInTheTree)
{
    // A PGN file sits at the top of the folder, and the XQF file and the HTML page sit in the old/
    // subfolder.
    const QString games = Folder() + QStringLiteral("games/");
    CopyIn(QStringLiteral(DV_TEST_DATA_DIR "/pgn/xqbase-gbk-1.pgn"), QStringLiteral("games/a.pgn"));
    CopyIn(QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"), QStringLiteral("games/old/b.xqf"));
    CopyIn(QStringLiteral(DV_TEST_DATA_DIR "/dhtmlxq/44.html"), QStringLiteral("games/old/c.html"));
    Start();
    ShowPage();
    // The DVL root is selected as the place where the new libraries go.
    Select(Folder() + QStringLiteral("DVL"));
    // The folder dialog double answers with the games folder.
    dialogs->folderName = games;
    Choose(form->LibraryActions().folderMenu, "pmFolderImportRecordFolder");
    // Each folder becomes a library named after it. games.dvl holds the PGN's one record, and
    // games/old.dvl holds the two files from old/.
    EXPECT_EQ(StoredGuids(Library(QStringLiteral("games.dvl"))).size(), 1);
    // The XQF file and the DhtmlXQ page.
    EXPECT_EQ(StoredGuids(Library(QStringLiteral("games/old.dvl"))).size(), 2);
    Select(Library(QStringLiteral("games/old.dvl")));
    EXPECT_EQ(Page().LibraryPath(), Library(QStringLiteral("games/old.dvl")));
}

TEST_F(LibraryTransferWindowTest, CopyWithoutDuplicatesShowsItsReport)
{
    Start();
    ShowPage();
    Select(source);
    libraryDialogs->chosen = {target};
    Choose(form->LibraryActions().libraryMenu, "pmLibraryCopyUnique");
    // The three copies of one game end alike: one is copied.
    EXPECT_EQ(StoredGuids(target).size(), 1);
    ASSERT_EQ(dialogs->outputs.size(), 1u);
    EXPECT_EQ(dialogs->outputs[0].caption, QStringLiteral("复制无重复棋谱"));
    EXPECT_TRUE(dialogs->outputs[0].text.contains(QStringLiteral("下面清单中每一段的棋谱为重复棋谱")));
    EXPECT_EQ(Page().LibraryPath(), target); // the tree shows the target
}

TEST_F(LibraryTransferWindowTest, TheProgressWindowShowsItsTextsAndTakesTheCancel)
{
    Start();
    // Unlike the recording doubles, these are the real dialogs in the simplified-language
    // interface, so the actual QProgressDialog is created.
    std::unique_ptr<TMainFormDialogs> real = StandardDialogs(lgSimplified);
    std::unique_ptr<TMainFormDialogs::TProgress> progress = real->StartProgress(QStringLiteral("合并复制棋谱"),
                                                                               QStringLiteral("为复制操作准备数据中..."), 10);
    progress->SetTexts(QStringLiteral("合并复制棋谱"), QStringLiteral("复制进行中 - [ 棋库总计:10 / 已复制棋库:4 / 已复制棋谱:1234 ]"));
    // Step returns true as long as the window has not been cancelled.
    EXPECT_TRUE(progress->Step(4));
    QProgressDialog* window = nullptr;
    // The progress window is found among the top-level widgets. If there were several, the last
    // one would win.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
            window = dialog;
    ASSERT_TRUE(window);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("合并复制棋谱"));
    EXPECT_EQ(window->labelText(), QStringLiteral("复制进行中 - [ 棋库总计:10 / 已复制棋库:4 / 已复制棋谱:1234 ]"));
    EXPECT_EQ(window->value(), 4);
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    ASSERT_TRUE(window->grab().toImage().save(QStringLiteral(DV_SCREENSHOT_DIR "/transfer-progress.png")));
    // After cancel, the next Step returns false, which tells the work it is running to stop.
    window->cancel();
    EXPECT_FALSE(progress->Step(5));
}

} // namespace
