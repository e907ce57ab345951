// Batch scripts from the library page's "脚本操作" menus over the sample
// library: the window's frame around them (question, progress, end message,
// the window enabled again) and their results held against the records.
// The judgement is the test's own; the filter and the compare script are
// the shipped samples.

#include "MainWindowFixture.h"

#include "catalog/DVLLists.h"
#include "catalog/RecordListModel.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "library/DVLrw.h"

#include "support/StoredRecords.h"

#include <QDirIterator>
#include <QMenu>

#include <algorithm>

namespace dv::test {
namespace {

// Each test works on a copy of a shipped sample library and adds its own judgement script. Batch
// commands are reached through the script menus and checked against the stored records, read
// before and after.
class MainWindowBatchScriptsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the steps below use its folder and settings.
        MainWindowFixture::SetUp();
        installCoreServices(*settings);
        // The tests change this copy, never the shipped sample.
        library = CopyIn(QStringLiteral(DV_SAMPLE_LIBRARY_DIR "/大师对局/世界象棋联合会名局.dvl"),
                         QStringLiteral("DVL/大师对局/世界象棋联合会名局.dvl"));
        // A judgement a coach might use: the games of the LIU players as Red.
        const QString script = Folder() + QStringLiteral("Plugins/Batch/Judgement/liu.dvs");
        // The script folder must exist, or the write-only open below fails.
        QDir().mkpath(QFileInfo(script).absolutePath());
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // MenuName supplies the item text that ScriptItem looks for. MenuExecute is true when
        // "LIU" sits at position 1 of the red player's name, that is, when the name starts with
        // it. The tests count the same records with startsWith("LIU"). These five lines are also
        // the base for the Lua line number expected in the failing-start test.
        file.write("function MenuName() return 'LIU red' end\n"
                   "function MenuExecute(mm)\n"
                   "  local red = dva.GetHeaderData(dva.GetMoveManageData(mm, 'header'), 'red')\n"
                   "  return dva.Pos('LIU', red) == 1\n"
                   "end\n");
    }

    // The stored records' red players.
    QStringList Reds() const
    {
        // Reads every header from the library file itself, in stored order and without opening it
        // for writing, so results do not depend on what the window shows.
        QStringList reds;
        TDVL dvl;
        dvl.FileName = library;
        dvl.ReadOnly = true;
        EXPECT_EQ(dvl.Open(false), lsOK);
        for (int i = 0; i < dvl.RecordCount(); ++i) {
            TXQDataHeader header;
            EXPECT_TRUE(dvl.ReadRecordHeader(i, header));
            reds << header.red;
        }
        return reds;
    }

    // The item of a script in a submenu of a "脚本操作" menu.
    QAction* ScriptItem(const char* menu, const QString& operation, const QString& script) const
    {
        // Finds the menu by its object name, then a submenu whose text equals the operation, then
        // an item whose text equals the script's MenuName. It returns null when any step misses,
        // and callers turn that into an assertion failure.
        QMenu* scripts = form->findChild<QMenu*>(QLatin1String(menu));
        if (!scripts)
            return nullptr;
        for (QAction* sub : scripts->actions())
            if (sub->menu() && sub->text() == operation)
                for (QAction* item : sub->menu()->actions())
                    if (item->text() == script)
                        return item;
        return nullptr;
    }

    void ShowLibrary()
    {
        // Switches to the library sheet and selects the copied library, so that the record list
        // and both script menus act on it. processEvents lets the selection reach the list before
        // the test goes on.
        Trigger(Action("mmsViewSheetLibrary"));
        form->LibraryPage().Tree().SelectPath(library);
        QCoreApplication::processEvents();
    }

    // Path of the working copy made in SetUp.
    QString library;
};

TEST_F(MainWindowBatchScriptsTest, SelectThenDeleteFromTheLibraryMenu)
{
    Start();
    ShowLibrary();
    // The reference taken before any script runs.
    const QStringList reds = Reds();
    QList<int> liu;
    for (int i = 0; i < reds.size(); ++i)
        if (reds[i].startsWith(QLatin1String("LIU")))
            liu << i;
    // At least one match and at least one non-match, so the results prove filtering rather than
    // all-or-nothing.
    ASSERT_GT(liu.size(), 0);
    ASSERT_LT(liu.size(), reds.size());

    // 选择: the matching rows end selected, the "ok" sound plays.
    QAction* select = ScriptItem("pmRecordScripts", QStringLiteral("选择"), QStringLiteral("LIU red"));
    ASSERT_TRUE(select);
    select->trigger();
    QList<int> selected = form->LibraryPage().RecordList().SelectedRows();
    // Sorted so that only which rows are selected counts, not the order they are reported in.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, liu); // the list shows the stored order
    EXPECT_EQ(dialogs->sounds.filter(QStringLiteral("ok.wav")).size(), 1);

    // 删除 on the library: asked, then the records go, then the end message.
    QAction* remove = ScriptItem("pmLibraryScripts", QStringLiteral("删除"), QStringLiteral("LIU red"));
    ASSERT_TRUE(remove);
    // Answers the confirmation question that deletion asks first.
    dialogs->answers = {TMainFormDialogs::TAnswer::Yes};
    remove->trigger();
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].caption, QStringLiteral("脚本删除"));
    EXPECT_EQ(dialogs->questions[0].text,
              QStringLiteral("删除的条件: LIU red\r\n是否确定要通过脚本删除符合条件的棋谱?"));
    EXPECT_TRUE(dialogs->progressCaptions.contains(QStringLiteral("脚本删除棋谱 - LIU red")));
    EXPECT_TRUE(form->isEnabled());
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("LIU red - 脚本删除棋谱完成."));
    QStringList kept;
    for (int i = 0; i < reds.size(); ++i)
        if (!liu.contains(i))
            kept << reds[i];
    // The expected survivors are the original reds minus the matched indices, in their original
    // order.
    EXPECT_EQ(Reds(), kept);
}

TEST_F(MainWindowBatchScriptsTest, AFailingScriptStartStopsTheOperationWithItsError)
{
    QFile file(Folder() + QStringLiteral("Plugins/Batch/Judgement/liu.dvs"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("function ScriptStart()\n  return nil .. 'x'\nend\n");
    file.close();
    Start();
    ShowLibrary();
    const QStringList reds = Reds();
    QAction* remove = ScriptItem("pmLibraryScripts", QStringLiteral("删除"), QStringLiteral("LIU red"));
    ASSERT_TRUE(remove);
    dialogs->answers = {TMainFormDialogs::TAnswer::Yes};
    remove->trigger();
    // No question was asked, so the start hook's failure ends the command before confirmation.
    EXPECT_TRUE(dialogs->questions.empty());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("ScriptStart")));
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("(7) attempt to concatenate")))
        << dialogs->messages[0].text.toStdString();
    // The library is unchanged because nothing was deleted.
    EXPECT_EQ(Reds(), reds);
}

TEST_F(MainWindowBatchScriptsTest, CopyFromTheLibraryMenuAppendsTheMatchingRecordsToTheChosenLibrary)
{
    const QString target = Folder() + QStringLiteral("DVL/LIU.dvl");
    {
        TDVL created;
        created.FileName = target;
        ASSERT_EQ(created.Open(true), lsOK);
    }
    Start();
    ShowLibrary();
    const std::vector<TStoredRecord> before = ReadStoredRecords(library);
    QStringList expected;
    for (const TStoredRecord& stored : before)
        if (stored.record->header.red.startsWith(QLatin1String("LIU")))
            expected << stored.guid;
    ASSERT_GT(expected.size(), 0);
    ASSERT_LT(expected.size(), qsizetype(before.size()));

    QAction* copy = ScriptItem("pmLibraryScripts", QStringLiteral("复制"), QStringLiteral("LIU red"));
    ASSERT_TRUE(copy);
    // Preset answer for the library chooser the copy command opens.
    libraryDialogs->chosen = {target};
    copy->trigger();
    ASSERT_EQ(libraryDialogs->choosers.size(), 1u);
    EXPECT_EQ(libraryDialogs->choosers[0].caption, QStringLiteral("脚本复制棋谱 - LIU red"));
    EXPECT_EQ(libraryDialogs->choosers[0].prompt, QStringLiteral(" 请选择棋谱复制目标棋库 "));
    EXPECT_EQ(libraryDialogs->choosers[0].hidden, library); // the source is not offered
    EXPECT_TRUE(form->isEnabled());
    ASSERT_FALSE(dialogs->messages.empty()) << ShownMessages().toStdString();
    EXPECT_EQ(dialogs->messages.back().caption, QStringLiteral("脚本复制棋谱"));
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("LIU red - 脚本复制棋谱完成."));

    // Appended unchanged, in stored order; the source keeps every record.
    QStringList copied;
    for (const TStoredRecord& stored : ReadStoredRecords(target))
        copied << stored.guid;
    EXPECT_EQ(copied, expected);
    // Copying leaves the source with as many records as before.
    EXPECT_EQ(ReadStoredRecords(library).size(), before.size());
}

TEST_F(MainWindowBatchScriptsTest, TheSampleFilterRewritesTheSelectedRowsItMatches)
{
    Start();
    ShowLibrary();
    const std::vector<TStoredRecord> before = ReadStoredRecords(library);
    int sacrifices = 0;
    for (const TStoredRecord& stored : before)
        sacrifices += RedRookSacrificePly(*stored.record) > 0;
    ASSERT_GT(sacrifices, 0);
    ASSERT_LT(sacrifices, int(before.size()));

    TLibraryListView& list = form->LibraryPage().RecordList();
    QList<int> every;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        every << row;
    // Every row is selected because the filter only rewrites selected rows.
    list.SelectRows(every);
    QAction* filter = ScriptItem("pmRecordScripts", QStringLiteral("过滤器"), QStringLiteral("注明红方弃车"));
    ASSERT_TRUE(filter);
    dialogs->answers = {TMainFormDialogs::TAnswer::Yes};
    filter->trigger();
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].caption, QStringLiteral("脚本过滤器"));
    EXPECT_EQ(dialogs->questions[0].text,
              QStringLiteral("当前选择的过滤器: 注明红方弃车\r\n是否确定要通过脚本过滤器处理棋谱?"));
    EXPECT_TRUE(dialogs->progressCaptions.contains(QStringLiteral("脚本过滤器 - 注明红方弃车")));
    EXPECT_TRUE(form->isEnabled());
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("注明红方弃车 - 脚本过滤器操作完成."));

    // A record with the sacrifice has the mark at that move and a new GUID,
    // in its old place; every other record is untouched.
    const std::vector<TStoredRecord> after = ReadStoredRecords(library);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const int ply = RedRookSacrificePly(*before[i].record);
        const std::vector<const TMoveNode*> line = SelectedLine(*after[i].record);
        // Equal lengths show the filter adds a comment and no moves.
        ASSERT_EQ(line.size(), SelectedLine(*before[i].record).size());
        if (ply == 0) {
            EXPECT_EQ(after[i].guid, before[i].guid);
            continue;
        }
        EXPECT_NE(after[i].guid, before[i].guid);
        // The mark is appended after a CRLF to an existing comment, or becomes the comment when
        // there is none. For ply 15 the node checked is line[14].
        const QString old = SelectedLine(*before[i].record)[size_t(ply - 1)]->comment;
        EXPECT_EQ(line[size_t(ply - 1)]->comment,
                  old.isEmpty() ? QStringLiteral("红方弃车") : old + QStringLiteral("\r\n红方弃车"));
    }
}

TEST_F(MainWindowBatchScriptsTest, TheSampleCompareSortsTheListStablyByLength)
{
    Start();
    ShowLibrary();
    const std::vector<TStoredRecord> stored = ReadStoredRecords(library);
    std::vector<int> expected(stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
        expected[i] = int(i);
    // The expected display order is the stored indices sorted by move count. stable_sort keeps
    // equal counts in stored order. For counts 40, 30, 30 the order is 1, 2, 0.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return stored[size_t(a)].record->count() < stored[size_t(b)].record->count(); });
    // Without this, a sort that did nothing could pass.
    ASSERT_NE(expected.front(), 0); // the stored order is not already the sorted one

    QAction* sort = ScriptItem("pmRecordScripts", QStringLiteral("排序"), QStringLiteral("按回合数排序"));
    ASSERT_TRUE(sort);
    sort->trigger();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(dialogs->sounds.filter(QStringLiteral("ok.wav")).size(), 1);
    const TRecordListModel& records = form->LibraryPage().Lists().Records();
    std::vector<int> shown;
    // StoredIndex maps each shown row back to its position in the library.
    for (int row = 0; row < records.Count(); ++row)
        shown.push_back(records.StoredIndex(row));
    EXPECT_EQ(shown, expected);
    // Only the list's order: the library keeps its own.
    std::vector<QString> guids;
    for (const TStoredRecord& record : ReadStoredRecords(library))
        guids.push_back(record.guid);
    ASSERT_EQ(guids.size(), stored.size());
    // Same GUIDs at the same stored positions show that only the list was reordered.
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(guids[i], stored[i].guid);
}

} // namespace
} // namespace dv::test
