// The search page in the main window offscreen: Ctrl+F3, a search of real
// master games, screenshots in both interfaces, results opened on the record
// page and stepped through, the library page's similar-record search, and
// the selected results combined into the open record or copied elsewhere.

#include "MainWindowFixture.h"

#include "catalog/SearchCorpus.h"
#include "support/SampleLibrary.h"

#include "catalog/DVASearchImpl.h"
#include "catalog/SearchResultModel.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "catalog/gui/SearchBranchPage.h"
#include "catalog/gui/SearchPage.h"
#include "presentation/BoardLayout.h"
#include "app/gui/LibraryPageActions.h"
#include "app/gui/CombineOptionsDialog.h"
#include "app/gui/MainFormScripting.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

using namespace dv;
using namespace dv::test;

namespace {

// Master games (with variations and comments) in a library below the
// library folder; `fresh` gives the records GUIDs of their own.
QStringList MakeMasterLibrary(const QString& path, std::size_t games, bool fresh = false)
{
    // Static, so the PGN is read once per test process and shared by every library built
    // afterwards.
    static const auto all = ReadIccsGames(QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    TDVL library;
    library.FileName = path;
    // The library must open at the path whose folder was just made, or no records can be added.
    EXPECT_EQ(library.Open(true), lsOK);
    QStringList guids;
    for (TCorpusRecord& r : MakeSearchCorpus(all, games, 7)) {
        // With fresh, each record gets a new GUID, so records built from the same games in two
        // libraries differ by GUID alone.
        if (fresh)
            newguid(r.header);
        EXPECT_TRUE(library.AddRecord(r.header, *r.root));
        guids << r.header.guid;
    }
    // The GUIDs come back in the order the records were added.
    return guids;
}

// Fixture whose helpers reach the window's search page and run a search to its end.
class SearchWindowTest : public MainWindowFixture {
protected:

    TSearchPage& Page()
    {
        // A window without a search page fails the test here.
        EXPECT_TRUE(form->SearchPage());
        return *form->SearchPage();
    }

    bool Search(const std::function<void()>& start)
    {
        // The spy is attached before the search starts, so a search that finishes inside start is
        // still counted; otherwise it waits up to 30 seconds and returns false on timeout.
        QSignalSpy spy(&Page(), &TSearchPage::searchFinished);
        start();
        return spy.count() > 0 || spy.wait(30000);
    }
};

} // namespace

TEST_F(SearchWindowTest, SearchPageWithResultsInBothInterfaces)
{
    struct Shot {
        TLanguage language;
        const char* file;
        const char* info;
        const char* cannon;
    };
    for (const Shot shot : {Shot{lgSimplified, "search-simplified.png", "总共搜索到符合条件的棋谱 ", "炮二平五"},
                            Shot{lgTraditional, "search-traditional.png", "總共搜尋到符合條件的棋譜 ", "炮二平五"}}) {
        // The 300-game library is built only when the file is not already there.
        if (!QFile::exists(Library(QStringLiteral("大师对局/胡荣华.dvl"))))
            MakeMasterLibrary(Library(QStringLiteral("大师对局/胡荣华.dvl")), 300);
        Start({}, shot.language);
        form->resize(1280, 820);
        Trigger(form->Actions().viewSheetSearch);
        // The action must switch the tab widget to the search page.
        ASSERT_EQ(form->findChild<QTabWidget*>()->currentWidget(), static_cast<QWidget*>(&Page()));
        EXPECT_EQ(form->Actions().viewSheetSearch->shortcut(), QKeySequence(QStringLiteral("Ctrl+F3")));

        // Searching from the initial position matches every game that starts from it, so most of
        // the 300 games come back.
        Page().Board().SetPosition(InitialBoard);
        ASSERT_TRUE(Search([&] { QTest::mouseClick(&Page().StartButton(), Qt::LeftButton); }));
        EXPECT_GT(Page().Results().rowCount(), 250);
        EXPECT_TRUE(Page().InfoText().text().startsWith(QString::fromUtf8(shot.info))) << Page().InfoText().text().toStdString();
        // The branch page lists the moves played from the searched position; one row must be the
        // cannon opening.
        const auto& rows = Page().BranchPage().Model().Rows();
        ASSERT_GT(rows.size(), 3u);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const TBranchRow& r) {
            return r.move == QString::fromUtf8(shot.cannon);
        }));
        Page().ResultList().selectRow(0);
        QCoreApplication::processEvents();
        // The list keeps the height the preview's board leaves (it showed four rows once).
        const QTableView& list = Page().ResultList();
        // Visible rows are the viewport height divided by the default row height; at least 10 must
        // fit beside the preview.
        EXPECT_GE(list.viewport()->height() / list.verticalHeader()->defaultSectionSize(), 10);

        const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
        ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + QLatin1String(shot.file)));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 50) << "a blank window";
        TearDown();
    }
}

TEST_F(SearchWindowTest, ResultsOpenOnTheRecordPageAndStepWithPreviousAndNext)
{
    const QString library = Library(QStringLiteral("a.dvl"));
    const QStringList guids = MakeMasterLibrary(library, 40);
    Start();
    Page().Board().SetPosition(InitialBoard);
    ASSERT_TRUE(Search([&] { Page().StartSearch(); }));
    const int count = Page().Results().rowCount();
    ASSERT_GT(count, 3);

    // Reads the GUID of a result row from the session's search, to compare with the record that
    // opens.
    const auto resultGuid = [&](int row) {
        TDVASearchResult r;
        form->Session().Search()->GetResult(row, r);
        return r.guid;
    };
    // Opening result 0 loads its record from the library and starts browsing the results at
    // position 0.
    Page().OpenResult(0);
    EXPECT_EQ(Record().header.guid, resultGuid(0));
    EXPECT_EQ(form->Files().FileName(), library);
    EXPECT_EQ(form->Session().SearchResultPosition(), 0);
    form->UpdateCommands();
    // Previous is disabled on the first result.
    EXPECT_FALSE(form->Actions().fileOpenPrev->isEnabled());
    // The status tip gives the position counted from 1, so result 0 reads 1 of count.
    EXPECT_TRUE(form->Actions().fileOpenNext->statusTip().endsWith(QStringLiteral("|当前棋谱在搜索结果中的位置:1/%1").arg(count)));

    // Two steps forward reach result 2, and the page's cursor follows the record.
    Trigger(form->Actions().fileOpenNext);
    Trigger(form->Actions().fileOpenNext);
    EXPECT_EQ(Record().header.guid, resultGuid(2));
    EXPECT_EQ(Page().Cursor(), 2);
    Trigger(form->Actions().fileOpenPrev);
    EXPECT_EQ(Record().header.guid, resultGuid(1));
    EXPECT_TRUE(form->Actions().fileOpenNext->statusTip().endsWith(QStringLiteral(":2/%1").arg(count)));

    // A new search: the record stays, the browsing ends.
    ASSERT_TRUE(Search([&] { Page().StartSearch(); }));
    // -1 means the record is no longer being browsed as a search result.
    EXPECT_EQ(form->Session().SearchResultPosition(), -1);
    form->UpdateCommands();
    EXPECT_FALSE(form->Actions().fileOpenNext->statusTip().contains(QStringLiteral("搜索结果")));
}

TEST_F(SearchWindowTest, SimilarRecordsAreLookedForInTheOtherLibrariesOnly)
{
    const QString mine = Library(QStringLiteral("mine.dvl"));
    const QString other = Library(QStringLiteral("sub/other.dvl"));
    MakeMasterLibrary(mine, 10);
    // The other library holds copies of its games under new GUIDs, so they can be found only by
    // their moves; the test expects them to match rows 0 and 1 of mine.
    const QStringList copies = MakeMasterLibrary(other, 3, true);
    Start();
    TLibraryPage& libraryPage = form->LibraryPage();
    Trigger(Action("mmsViewSheetLibrary"));
    libraryPage.Tree().SelectPath(mine);
    QCoreApplication::processEvents();
    // Rows 0 and 1 of mine are the records to look for elsewhere.
    libraryPage.RecordList().SelectRows({0, 1});
    ASSERT_EQ(libraryPage.LibraryPath(), mine);
    ASSERT_EQ(libraryPage.RecordList().SelectedRows(), (QList<int>{0, 1}));
    QAction* similar = form->LibraryActions().recordSearchSimilar;
    ASSERT_TRUE(similar->isVisible());
    ASSERT_TRUE(Search([&] { similar->trigger(); }));

    // The similar-record search brings the search page to the front.
    EXPECT_EQ(form->findChild<QTabWidget*>()->currentWidget(), static_cast<QWidget*>(&Page()));
    QStringList found;
    for (int row = 0; row < Page().Results().rowCount(); ++row) {
        TDVASearchResult r;
        form->Session().Search()->GetResult(row, r);
        EXPECT_EQ(r.library, other) << "never the chosen library itself";
        found << r.guid;
    }
    EXPECT_TRUE(found.contains(copies[0]) && found.contains(copies[1])) << found.join(u' ').toStdString();
    EXPECT_FALSE(settings->Read(rkSearchCumulative)) << "the setting is left as it was";

    // With no other library there is nothing to compare with: no search of every library.
    QFile::remove(other);
    libraryPage.RecordList().SelectRows({0});
    ASSERT_TRUE(Search([&] { similar->trigger(); }));
    // The result list stays empty instead of the search falling back to every library.
    EXPECT_EQ(Page().Results().rowCount(), 0);
}

TEST_F(SearchWindowTest, AScriptSearchWaitsForThePageAndShowsItsResults)
{
    MakeMasterLibrary(Library(QStringLiteral("a.dvl")), 60);
    Start();
    Page().Board().SetPosition(InitialBoard);
    // The page's search is started but not awaited, so the script's search runs while the page is
    // still busy.
    Page().StartSearch(); // still running (the index loads) when the script searches
    form->Scripting().RunProgramScript(
        QStringLiteral("local c = dva.SearchOp(nil, 'create') dva.SetSearchData(c, 'files', 'default') "
                       "dva.SetSearchData(c, 'red', 'no such player') dva.Search(c)"),
        QStringLiteral("search"));
    // By the time the script returns, the page's search is over and the script's search, for a
    // player no record has, owns the results.
    EXPECT_FALSE(Page().Busy());
    EXPECT_EQ(form->Session().Search()->GetResultCount(), 0);
    EXPECT_EQ(Page().Results().rowCount(), 0);
    // Waiting gives any late report from the page's own search a chance to refill the list; it
    // must not.
    QTest::qWait(100); // the page's own search reports nothing afterwards
    EXPECT_EQ(Page().Results().rowCount(), 0);
    EXPECT_TRUE(Page().InfoText().text().startsWith(QStringLiteral("总共搜索到符合条件的棋谱 0 局")));
}

TEST_F(SearchWindowTest, DeletingResultsAsksShowsProgressAndStopsWhenCancelled)
{
    const QString library = Library(QStringLiteral("a.dvl"));
    const QStringList guids = MakeMasterLibrary(library, 12);
    Start();
    ASSERT_TRUE(Search([&] { Page().StartSearch(); }));
    ASSERT_EQ(Page().Results().rowCount(), 12);
    Page().SelectAllResults();
    // The progress stub reports a cancel once two records have been deleted.
    dialogs->cancelAtStep = 2; // the user cancels after two records
    Page().DeleteSelected();

    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].caption, QStringLiteral("删除棋谱"));
    EXPECT_EQ(dialogs->questions[0].text, QStringLiteral("是否删除选中的棋谱?"));
    EXPECT_EQ(dialogs->progressCaptions, QStringList{QStringLiteral("删除棋谱")});
    // Twelve records less the two deleted before the cancel leaves ten in the library.
    EXPECT_EQ(StoredGuids(library).size(), 10);
    EXPECT_EQ(Page().Results().rowCount(), 10) << "only the two records deleted leave the list";
    EXPECT_EQ(form->Session().Search()->GetResultCount(), 10);
}

namespace {

// The result list's menu item with this caption.
QAction* ResultMenuItem(TSearchPage& page, const QString& caption)
{
    // The context menu is a child of the result list; without one there is no item to find.
    auto* menu = page.ResultList().findChild<QMenu*>();
    if (!menu)
        return nullptr;
    // Emitting aboutToShow runs the menu's enabling code without showing it.
    emit menu->aboutToShow(); // its items are enabled as it opens
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

} // namespace

TEST_F(SearchWindowTest, SelectedResultsCombineIntoTheOpenRecordAsOneUndoStep)
{
    MakeMasterLibrary(Library(QStringLiteral("a.dvl")), 6);
    Start();
    Trigger(form->Actions().viewSheetSearch);
    ASSERT_TRUE(Search([&] { Page().StartSearch(); }));
    ASSERT_EQ(Page().Results().rowCount(), 6);
    QAction* combine = ResultMenuItem(Page(), QStringLiteral("合并棋谱(&B)..."));
    ASSERT_TRUE(combine);
    EXPECT_FALSE(combine->isEnabled()) << "no row selected";
    // Selects rows 0 to 2 as whole rows, so three records are combined.
    Page().ResultList().selectionModel()->select(
        QItemSelection(Page().Results().index(0, 0), Page().Results().index(2, 0)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(ResultMenuItem(Page(), QStringLiteral("合并棋谱(&B)..."))->isEnabled());

    // Cancel in the options dialog: nothing happens.
    QTimer::singleShot(0, [] {
        // The single-shot runs once the options dialog's modal loop is running, finds the dialog
        // as the active modal widget and rejects it.
        auto* dialog = qobject_cast<TCombineOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->reject();
    });
    combine->trigger();
    // One node is the root alone: the cancelled dialog added nothing.
    EXPECT_EQ(Record().NodeCount(), 1);
    EXPECT_TRUE(dialogs->progressCaptions.isEmpty());

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TCombineOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置合并步数上限(0为不限)"));
        // A limit of four takes at most four plies from each selected record.
        dialog->Limit().setValue(4);
        dialog->accept();
    });
    combine->trigger();
    EXPECT_EQ(form->findChild<QTabWidget*>()->currentWidget(), static_cast<QWidget*>(&form->RecordPage()));
    EXPECT_GT(Record().NodeCount(), 4);
    // Three records of at most four plies each give at most 1 + 3 * 4 = 13 nodes, root included;
    // more than 4 shows that moves from more than one record were merged.
    EXPECT_LE(Record().NodeCount(), 1 + 3 * 4) << "four plies at most from each";
    EXPECT_TRUE(Record().modified());
    EXPECT_EQ(dialogs->progressCaptions, QStringList{QStringLiteral("合并棋谱")});
    // After the first of three records the progress is 1 / 3, shown as 33%.
    EXPECT_TRUE(dialogs->progressTexts.contains(
        QStringLiteral("合并棋谱 - 33%|正在合并棋谱 - [ 总计:3 / 进度:1 / 失败:0 ]")))
        << dialogs->progressTexts.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs->outputs.empty());
    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().NodeCount(), 1) << "one undo takes the whole combination back";
}

TEST_F(SearchWindowTest, SelectedResultsCopyIntoTheChosenLibraryWithProgress)
{
    const QString source = Library(QStringLiteral("a.dvl"));
    const QString target = Library(QStringLiteral("b.dvl"));
    const QStringList guids = MakeMasterLibrary(source, 4);
    // The target already holds one record; it is also among the results, so copying every result
    // into it fails for that one.
    MakeMasterLibrary(target, 1, true);
    Start();
    ASSERT_TRUE(Search([&] { Page().StartSearch(); }));
    // The four source records and the target's own record are all found.
    ASSERT_EQ(Page().Results().rowCount(), 5);
    Page().SelectAllResults();
    // The queued name answers the library chooser that the copy command opens.
    libraryDialogs->chosen.push_back(target);
    ResultMenuItem(Page(), QStringLiteral("复制(&C)..."))->trigger();

    ASSERT_EQ(libraryDialogs->choosers.size(), 1u);
    EXPECT_EQ(libraryDialogs->choosers[0].prompt, QStringLiteral("请选择棋谱复制目标棋库"));
    EXPECT_EQ(dialogs->progressCaptions, QStringList{QStringLiteral("复制棋谱")});
    EXPECT_TRUE(dialogs->progressTexts.contains(QStringLiteral("复制棋谱|排序待复制的棋谱")))
        << dialogs->progressTexts.join(u'\n').toStdString();
    // Four copies join the target's one record, making five.
    EXPECT_EQ(StoredGuids(target).size(), 5);
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("复制完成: 4 / 失败:1")) << "the target's own record";

    // A target that does not open says so.
    QFile broken(Library(QStringLiteral("broken.dvl")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Text that is not a library, so the target fails to open.
    broken.write("not a library");
    broken.close();
    libraryDialogs->chosen.push_back(broken.fileName());
    ResultMenuItem(Page(), QStringLiteral("复制(&C)..."))->trigger();
    // The failure reaches the user as a message under the copy caption.
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("目标棋库打开失败!"));
    EXPECT_EQ(dialogs->messages.back().caption, QStringLiteral("复制棋谱"));
}
