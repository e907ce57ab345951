// Menu scripts: the items that the scripts of Plugins/MenuEdit, MenuSearch,
// MenuTools, PopupMenuBoard and PopupMenuMoveList add to the edit, search
// and tools menus and to the board's and the move list's context menus,
// enabled from their scripts whenever the window updates its commands.

#include "DVAMainForm.h"
#include "MainFormScripting.h"
#include "RecordPage.h"

#include "presentation/BoardBox.h"

#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>

namespace dv {

namespace {

// A script's shortcut: a Windows virtual-key code (letters, digits, F1 to
// F24) plus 8192 for Shift, 16384 for Ctrl and 32768 for Alt.
QKeySequence shortCutOf(int code)
{
    if (code <= 0)
        return {};
    const int key = code & 0xFF;
    int qtKey = 0;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        qtKey = key;
    else if (key >= 0x70 && key <= 0x87)
        qtKey = Qt::Key_F1 + (key - 0x70);
    else
        return {};
    int modifiers = 0;
    if (code & 8192)
        modifiers |= Qt::SHIFT;
    if (code & 16384)
        modifiers |= Qt::CTRL;
    if (code & 32768)
        modifiers |= Qt::ALT;
    return QKeySequence(modifiers | qtKey);
}

} // namespace

void TDVAMainForm::CreateScriptMenus(QMenu* edit, QMenu* search, QMenu* tools)
{
    TMainFormScripting& scripting = *m_scripting;
    QWidget* const popups[] = {&Board(), &m_recordPage->MoveList()};
    QMenu* const menus[] = {edit, search, tools};
    for (int m = 0; m < int(TMainFormScripting::MenuFolders.size()); ++m) {
        TScriptSet& set = scripting.MenuSet(m);
        set.Load(scripting.Host(), m_folders.Locate(QLatin1String(TMainFormScripting::MenuFolders[size_t(m)])));
        if (set.Count() > 0 && m < 3)
            menus[m]->addSeparator();
        for (int i = 0; i < set.Count(); ++i) {
            const QString hint = set.Hint(i);
            QAction* item = new QAction(set.Name(i), this);
            item->setObjectName(QStringLiteral("ScriptMenuItem"));
            item->setToolTip(hint.section(u'|', 0, 0));
            item->setStatusTip(hint.section(u'|', -1));
            item->setShortcut(shortCutOf(set.ShortCut(i)));
            item->setData(i);
            connect(item, &QAction::triggered, this, [this, m, i] {
                Run([this, m, i] { m_scripting->MenuSet(m).Execute(i); });
                RequestIdleUpdate();
            });
            if (m < 3) {
                menus[m]->addAction(item);
            } else {
                popups[m - 3]->addAction(item);
                popups[m - 3]->setContextMenuPolicy(Qt::ActionsContextMenu);
            }
            m_scriptMenuItems[size_t(m)] << item;
        }
    }
}

void TDVAMainForm::UpdateScriptMenus()
{
    if (!m_scripting)
        return;
    for (int m = 0; m < int(m_scriptMenuItems.size()); ++m)
        for (int i = 0; i < m_scriptMenuItems[size_t(m)].size(); ++i)
            m_scriptMenuItems[size_t(m)][i]->setEnabled(m_scripting->MenuSet(m).Enabled(i));
}

} // namespace dv
