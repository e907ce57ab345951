// Batch scripts from the library page's "脚本操作" menus over the sample
// library: the window's frame around them (question, progress, end message,
// the window enabled again) and their results held against the records.

#include "MainWindowFixture.h"

#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "library/DVLrw.h"

#include <QDirIterator>
#include <QMenu>

namespace dv::test {
namespace {

class MainWindowBatchScriptsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        installCoreServices(*settings);
        library = CopyIn(QStringLiteral(DV_SAMPLE_LIBRARY_DIR "/大师对局/世界象棋联合会名局.dvl"),
                         QStringLiteral("DVL/大师对局/世界象棋联合会名局.dvl"));
        // A judgement a coach might use: the games of the LIU players as Red.
        const QString script = Folder() + QStringLiteral("Plugins/Batch/Judgement/liu.dvs");
        QDir().mkpath(QFileInfo(script).absolutePath());
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("function MenuName() return 'LIU red' end\n"
                   "function MenuExecute(mm)\n"
                   "  local red = dva.GetHeaderData(dva.GetMoveManageData(mm, 'header'), 'red')\n"
                   "  return dva.Pos('LIU', red) == 1\n"
                   "end\n");
    }

    // The stored records' red players.
    QStringList Reds() const
    {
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
        Trigger(Action("mmsViewSheetLibrary"));
        form->LibraryPage().Tree().SelectPath(library);
        QCoreApplication::processEvents();
    }

    QString library;
};

TEST_F(MainWindowBatchScriptsTest, SelectThenDeleteFromTheLibraryMenu)
{
    Start();
    ShowLibrary();
    const QStringList reds = Reds();
    QList<int> liu;
    for (int i = 0; i < reds.size(); ++i)
        if (reds[i].startsWith(QLatin1String("LIU")))
            liu << i;
    ASSERT_GT(liu.size(), 0);
    ASSERT_LT(liu.size(), reds.size());

    // 选择: the matching rows end selected, the "ok" sound plays.
    QAction* select = ScriptItem("pmRecordScripts", QStringLiteral("选择"), QStringLiteral("LIU red"));
    ASSERT_TRUE(select);
    select->trigger();
    QList<int> selected = form->LibraryPage().RecordList().SelectedRows();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, liu); // the list shows the stored order
    EXPECT_EQ(dialogs->sounds.filter(QStringLiteral("ok.wav")).size(), 1);

    // 删除 on the library: asked, then the records go, then the end message.
    QAction* remove = ScriptItem("pmLibraryScripts", QStringLiteral("删除"), QStringLiteral("LIU red"));
    ASSERT_TRUE(remove);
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
    EXPECT_TRUE(dialogs->questions.empty());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("ScriptStart")));
    EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("(7) attempt to concatenate")))
        << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(Reds(), reds);
}

} // namespace
} // namespace dv::test
