// Combination through the window's real menus, offscreen: files with the
// progress in the window's caption, a whole folder with its progress window,
// failures in the output window and the cancel, and the library page's
// three combination items.

#include "MainWindowFixture.h"

#include "support/SampleLibrary.h"

#include "app/gui/CombineOptionsDialog.h"
#include "app/gui/LibraryPageActions.h"
#include "app/gui/RecordPage.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "core/Iccs.h"

#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

using namespace dv;
using namespace dv::test;

namespace {

// Tests the combine commands of the main window by running its real actions and menus against
// record files written in the test's folder. WriteGame builds and saves a record move by move.
// WithOptions runs a command and answers the modal options dialog from a polling timer while that
// command is still inside it. Results are read from the open record and from the scripted dialogs,
// which collect output windows, progress captions, infos, texts and totals. Start must run before
// any action is triggered, because the actions, the dialogs and the record all belong to the
// window it creates.
class CombineWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Start installs the services again over freshly read settings; this earlier call is what
        // covers the files WriteGame saves before Start runs.
        installCoreServices(*settings); // the records written before the start
    }

    // Runs a command that asks for the combination options; the dialog is
    // answered with a limit when it shows.
    void WithOptions(const std::function<void()>& command, int limit = 0)
    {
        bool seen = false;
        // The dialog is modal, so command() does not return while it is open. The answer therefore
        // has to come from a timer firing inside the dialog's own event loop, polling every 5 ms.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TCombineOptionsDialog*>(QApplication::activeModalWidget());
            // Until a TCombineOptionsDialog is the active modal widget, each tick does nothing;
            // any other modal widget is left alone.
            if (!dialog)
                return;
            // The timer stops before the dialog is touched, so only the first options dialog a
            // command shows is answered.
            poll.stop();
            seen = true;
            // Every caller here leaves the limit at its default of 0.
            dialog->Limit().setValue(limit);
            dialog->accept();
        });
        poll.start();
        command();
        // If seen is still false, the command finished without ever asking for the options.
        EXPECT_TRUE(seen) << "the options were not asked";
    }

    // A record file of moves given in coordinates, from the start or with
    // Black to move first.
    QString WriteGame(const QString& name, const QString& moves, bool blackFirst = false)
    {
        TMoveManage game;
        game.NewRecord();
        if (blackFirst)
            game.header.color = pcBlack;
        // The moves are split on single spaces, each as from-to coordinates such as "h2-e2". A
        // move that fails to parse or play records a failure, but the loop goes on with the next
        // one.
        for (const QString& move : moves.split(QLatin1Char(' '))) {
            int fx, fy, tx, ty;
            EXPECT_TRUE(parseiccs(move, fx, fy, tx, ty));
            EXPECT_TRUE(game.move(fx, fy, tx, ty));
        }
        const QString file = Folder() + name;
        // The name may hold subfolders, such as "games/deeper/b.dvr"; mkpath creates them before
        // the save.
        QDir().mkpath(QFileInfo(file).absolutePath());
        EXPECT_EQ(TXQDVRFile().SaveToFile(file, game.header, game.rootmovenode()), xrOK);
        return file;
    }

    TLibraryPage& Page() { return form->LibraryPage(); }
    // The combine commands end on the record page, so the tests compare the central tab widget's
    // current page with it.
    bool RecordPageShown() { return qobject_cast<QTabWidget*>(form->centralWidget())->currentWidget() == &form->RecordPage(); }
};

} // namespace

TEST_F(CombineWindowTest, FilesShowTheirProgressInTheCaption)
{
    const QString a = WriteGame(QStringLiteral("games/a.dvr"), QStringLiteral("h2-e2 h9-g7"));
    const QString b = WriteGame(QStringLiteral("games/b.dvr"), QStringLiteral("h2-e2 b9-c7"));
    // With Black moving first, this game's start differs from a and b, so it is the one the merge
    // reports as failed.
    const QString other = WriteGame(QStringLiteral("games/other.dvr"), QStringLiteral("h9-g7"), true);
    Start();
    const QString title = form->windowTitle();
    QStringList titles;
    QList<bool> enabled;
    const QObject listening; // ends the listening with the test's body
    // Each caption change is stored with the window's enabled state at that moment. The merge is
    // over by the time WithOptions returns, so this is the only way to see the state during it.
    QObject::connect(form.get(), &QWidget::windowTitleChanged, &listening, [&](const QString& shown) {
        titles << shown;
        enabled << form->isEnabled();
    });
    // The open dialog hands back the three names in this order, which puts the failing file
    // between the two good ones.
    dialogs->openNames = {a, other, b};
    WithOptions([&] { Trigger(Action("mmsEditCombination")); });

    ASSERT_FALSE(titles.isEmpty());
    // The counter shows the first of three files with nothing failed yet, matching the
    // total/progress/failed order of the folder command's progress text.
    EXPECT_EQ(titles.front(), QStringLiteral("合并棋谱进行中 - [1/3/0] - Dorvanta"));
    EXPECT_FALSE(enabled.front()); // the window waits while the files are merged
    // Once the merge ends, the caption saved before it is restored and the window accepts input
    // again.
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_TRUE(form->isEnabled());
    // a and b share h2-e2 and then split into h9-g7 and b9-c7. That gives the root, the shared
    // move and the two replies: 4 nodes.
    EXPECT_EQ(Record().NodeCount(), 4);
    EXPECT_EQ(Record().header.recordresult, 4);
    ASSERT_EQ(dialogs->outputs.size(), 1u);
    EXPECT_EQ(dialogs->outputs[0].caption, QStringLiteral("合并棋谱"));
    // The message header and a blank line (\r\n\r\n) come first, then the path of each file that
    // failed.
    EXPECT_EQ(dialogs->outputs[0].text,
              QStringLiteral("下列棋谱合并失败，可能是初始盘面不同造成的：\r\n\r\n") + other);
    Trigger(form->Actions().editUndo); // one step
    EXPECT_EQ(Record().NodeCount(), 1);
}

TEST_F(CombineWindowTest, AFolderListsUnreadableFilesAndTakesTheCancel)
{
    WriteGame(QStringLiteral("games/a.dvr"), QStringLiteral("h2-e2 h9-g7"));
    // Putting this file one folder deeper shows that the folder search goes into subfolders. It
    // opens with b2-e2 rather than h2-e2, so it becomes a second first move.
    WriteGame(QStringLiteral("games/deeper/b.dvr"), QStringLiteral("b2-e2 b9-c7"));
    // A real record file cut short, as a broken download leaves it.
    QFile bad(CopyIn(QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"), QStringLiteral("games/bad.xqf")));
    // Cutting the copy to 300 bytes leaves a file that can no longer be read whole.
    ASSERT_TRUE(bad.resize(300));
    Start();
    // This answers the folder dialog of the folder command.
    dialogs->folderName = Folder() + QStringLiteral("games");
    Trigger(Action("mmsViewSheetLibrary"));
    WithOptions([&] { Trigger(Action("mmsEditFolderCombination")); });

    EXPECT_TRUE(RecordPageShown());
    EXPECT_EQ(dialogs->progressCaptions, QStringList{QStringLiteral("合并棋谱")});
    EXPECT_EQ(dialogs->progressInfos, QStringList{QStringLiteral("查找待合并的棋谱文件")});
    ASSERT_FALSE(dialogs->progressTexts.isEmpty());
    // The bad file counts in the total, so after the first of three files the progress reads 33%.
    EXPECT_TRUE(dialogs->progressTexts.front().startsWith(QStringLiteral("合并棋谱 - 33%|合并棋谱进行中 - [ 总计:3 / 进度:1 / 失败:")))
        << dialogs->progressTexts.front().toStdString();
    // The root has two children, one for a and one for b; the unreadable file added nothing.
    EXPECT_EQ(Record().rootmovenode().child.size(), 2u);
    ASSERT_EQ(dialogs->outputs.size(), 1u);
    EXPECT_EQ(dialogs->outputs[0].caption, QStringLiteral("合并棋谱"));
    EXPECT_TRUE(dialogs->outputs[0].text.contains(QStringLiteral("下列棋谱无法读取或含有错误的行棋，已跳过：")));
    EXPECT_TRUE(dialogs->outputs[0].text.contains(QStringLiteral("bad.xqf")));

    // Cancelled after the first file: what was merged stays, no list.
    Trigger(form->Actions().editUndo);
    // The scripted progress window reports a cancel after its first step. The undo just before
    // left a record with no moves.
    dialogs->cancelAtStep = 1;
    WithOptions([&] { Trigger(Action("mmsEditFolderCombination")); });
    // Only one of the two games was merged before the cancel.
    EXPECT_EQ(Record().rootmovenode().child.size(), 1u);
    EXPECT_EQ(Record().header.recordresult, 4);
    // This is still the one output window from the first run, because the cancelled run listed
    // nothing.
    EXPECT_EQ(dialogs->outputs.size(), 1u);
}

TEST_F(CombineWindowTest, TheLibraryPageCombinesAFolderALibraryAndChosenRecords)
{
    // The two libraries hold 3 and 2 copies of the same sample record.
    MakeSampleLibrary(Library(QStringLiteral("games/one.dvl")), SampleRecord(), 3);
    MakeSampleLibrary(Library(QStringLiteral("games/two.dvl")), SampleRecord(), 2);
    TMoveManage sample;
    // The sample is loaded on its own to learn the node count a merge of identical games must
    // give; ValidateTree runs before NodeCount.
    ASSERT_EQ(TXQDVRFile().LoadFromFile(SampleRecord(), sample.header, sample.rootmovenode()), xrOK);
    sample.ValidateTree();
    const int sampleNodes = sample.NodeCount();
    Start();
    Trigger(Action("mmsViewSheetLibrary"));
    const TLibraryPageActions& a = form->LibraryActions();

    // Each run starts from an empty record and goes back to the library page before selecting.
    // processEvents lets the selection reach the page before the menu's aboutToShow decides which
    // items are enabled.
    const auto combined = [&](const std::function<void()>& select, QMenu* menu, const char* item) {
        Trigger(form->Actions().fileNew);
        Trigger(Action("mmsViewSheetLibrary"));
        select();
        QCoreApplication::processEvents();
        Choose(menu, item, [this](QAction* action) { WithOptions([action] { action->trigger(); }); });
        EXPECT_TRUE(RecordPageShown()) << item;
        EXPECT_EQ(Record().NodeCount(), sampleNodes) << item; // the same game each time: one line
        EXPECT_EQ(Record().header.recordresult, 4) << item;
        EXPECT_TRUE(dialogs->outputs.empty()) << item;
        // The modified flag is cleared so the next run's fileNew starts from an unmodified record.
        Record().SetModified(false);
    };
    combined([&] { Page().Tree().SelectPath(Library(QStringLiteral("games"))); }, a.folderMenu, "pmFolderCombine");
    // Selecting the folder takes in both libraries: 3 + 2 = 5 records.
    EXPECT_EQ(dialogs->progressTotals.back(), 5); // every record of the two libraries
    combined([&] { Page().Tree().SelectPath(Library(QStringLiteral("games/one.dvl"))); }, a.libraryMenu,
             "pmLibraryCombine");
    EXPECT_EQ(dialogs->progressTotals.back(), 3);
    combined(
        [&] {
            Page().Tree().SelectPath(Library(QStringLiteral("games/one.dvl")));
            QCoreApplication::processEvents();
            // Rows 0 and 2 of the three-record library give a total of 2.
            Page().RecordList().SelectRows({0, 2});
        },
        a.recordMenu, "pmRecordCombine");
    EXPECT_EQ(dialogs->progressTotals.back(), 2);
    EXPECT_EQ(dialogs->progressCaptions.back(), QStringLiteral("合并棋谱"));
    EXPECT_EQ(dialogs->progressInfos.back(), QStringLiteral("棋谱正在合并中,请稍候..."));
}
