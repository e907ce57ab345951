// Menu scripts from two plug-in folders in the window's menus: their order,
// their enabling as the record changes, and their commands.

#include "MainWindowFixture.h"

#include "app/gui/MainFormScripting.h"

#include <QMenuBar>

namespace dv::test {
namespace {

// Writes plug-in scripts into the test folder before Start, so the window finds them when it
// builds its menus.
class MainWindowScriptMenusTest : public MainWindowFixture {
protected:
    void WritePlugin(const QString& name, const QByteArray& text)
    {
        const QString path = Folder() + QStringLiteral("Plugins/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A UTF-8 byte order mark goes in front of each script's text.
        file.write("\xEF\xBB\xBF" + text);
    }

    // Looks up a top-level menu by its exact caption, mnemonic included; returns nullptr when no
    // menu has that caption.
    QMenu* MainMenu(const QString& title) const
    {
        for (QAction* action : form->menuBar()->actions())
            if (action->text() == title)
                return action->menu();
        return nullptr;
    }

    // Keeps only actions named ScriptMenuItem, leaving out the menu's built-in items.
    static QList<QAction*> ScriptItems(QMenu* menu)
    {
        QList<QAction*> items;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("ScriptMenuItem"))
                items << action;
        return items;
    }

    static QStringList Texts(const QList<QAction*>& items)
    {
        QStringList texts;
        for (QAction* item : items)
            texts << item->text();
        return texts;
    }
};

TEST_F(MainWindowScriptMenusTest, OrderEnablingAndCommandsFromTwoFolders)
{
    // MenuOrder sorts the items: b's 1 comes before a's 2, and c, which defines no order, comes
    // last in the expected list.
    WritePlugin(QStringLiteral("MenuEdit/a.dvs"), "function MenuName() return '第二' end function MenuOrder() return 2 end");
    WritePlugin(QStringLiteral("MenuEdit/b.dvs"),
                "function MenuName() return '第一' end function MenuOrder() return 1 end\n"
                "function MenuShortCut() return 16384 + 8192 + 75 end\n"
                "function MenuExecute() dva.StringSet('ran', 'first') end");
    // A script in a subfolder of MenuEdit joins the same Edit menu.
    WritePlugin(QStringLiteral("MenuEdit/sub/c.dvs"),
                "function MenuName() return '有着法时' end\n"
                "function MenuEnabled() return dva.GetMoveManageData(dva.GetMainMoveManage(), 'count') > 0 end");
    // The hint's text after the bar becomes the item's status tip.
    WritePlugin(QStringLiteral("MenuTools/t.dvs"),
                "function MenuName() return '工具' end function MenuHint() return '工具|长的说明' end\n"
                "function MenuEnabled() return 0 end");
    // The broken script adds no item: the Tools menu holds only the one item from t.dvs.
    WritePlugin(QStringLiteral("MenuTools/broken.dvs"), "function MenuName( return 'x' end");
    Start();

    const QList<QAction*> edit = ScriptItems(MainMenu(QStringLiteral("编辑(&E)")));
    EXPECT_EQ(Texts(edit), (QStringList{"第一", "第二", "有着法时"}));
    const QList<QAction*> tools = ScriptItems(MainMenu(QStringLiteral("工具(&T)")));
    ASSERT_EQ(Texts(tools), QStringList{"工具"});
    EXPECT_EQ(tools[0]->statusTip(), QStringLiteral("长的说明"));
    EXPECT_EQ(edit[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));

    // MenuEnabled is evaluated when commands are updated, so each check of enabling follows an
    // UpdateCommands call.
    form->UpdateCommands();
    EXPECT_TRUE(edit[0]->isEnabled());
    EXPECT_FALSE(edit[2]->isEnabled()); // a new record has no moves
    EXPECT_TRUE(tools[0]->isEnabled()); // 0 is not the boolean false
    MoveByMouse(7, 7, 4, 7);            // 炮二平五
    form->UpdateCommands();
    EXPECT_TRUE(edit[2]->isEnabled());

    // Triggering the first item runs b.dvs's MenuExecute, whose stored string is read back through
    // the script host.
    Trigger(edit[0]);
    EXPECT_EQ(form->Scripting().Host().StringGet(QStringLiteral("ran")), QStringLiteral("first"));
}

} // namespace
} // namespace dv::test
