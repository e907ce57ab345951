// The commands of the main window with their captions, shortcuts and hints,
// and the menus and tool bars that show them.

#include "DVAMainForm.h"
#include "MainFormScripting.h"
#include "RecordPage.h"
#include "ScriptConsole.h"
#include "WindowTexts.h"

#include "app/engine/EngineMenu.h"
#include "core/TextDiagram.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace dv {

// The action is parented to the window, which owns it; its object name is the command name. A hint
// is set only when one is given. When triggered, the command runs through Run and an idle update
// is requested afterwards, so the enabled and checked states of the commands catch up with
// whatever the command changed.
QAction* TDVAMainForm::NewAction(const char* name, const QString& caption, std::function<void()> command,
                                 const QString& hint)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        SetHint(*action, hint);
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        Run(command);
        RequestIdleUpdate();
    });
    return action;
}

// Fills m_actions. CreateMenus and CreateToolBars add these pointers to menus and bars, so this
// must run before them.
void TDVAMainForm::CreateActions()
{
    TMainFormActions& a = m_actions;
    // Icons come from the current style's standard set, so they follow the platform's look.
    const QStyle& style = *QApplication::style();

    a.fileNew = NewAction("actFileNew", QStringLiteral("新建(&N)"), [this] { m_session.StartNewRecord(); },
                          QStringLiteral("新建|新建一个棋谱"));
    a.fileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    a.fileNew->setIcon(style.standardIcon(QStyle::SP_FileIcon));
    // Starts another program instance with an empty argument.
    a.fileNewWindow = NewAction("mmsFileNewWindow", QStringLiteral("新建到新窗口"), [this] { StartNewInstance({}); });
    a.fileOpen = NewAction("actFileOpen", QStringLiteral("打开(&O)..."), [this] { FileOpen(); },
                           QStringLiteral("打开|打开棋谱文件"));
    a.fileOpen->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    a.fileOpen->setIcon(style.standardIcon(QStyle::SP_DialogOpenButton));
    a.fileOpenNew = NewAction("mmsFileOpenNew", QStringLiteral("打开到新窗口"), [this] { FileOpenInNewWindow(); });
    a.fileSave = NewAction("actFileSave", QStringLiteral("保存(&S)"), [this] { m_session.Save(); },
                           QStringLiteral("保存|保存当前棋谱"));
    a.fileSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    a.fileSave->setIcon(style.standardIcon(QStyle::SP_DialogSaveButton));
    a.fileSaveIncludeStatus = NewAction("mmsFileSaveIncludeStatus", QStringLiteral("保存[包括状态](&T)"),
                                        [this] { m_session.SaveCurrentRecord(false); });
    a.fileSaveAsLibrary = NewAction("mmsFileSaveAsLibrary", QStringLiteral("另存到棋库(&A)..."), [this] { SaveAsLibrary(); });
    // The dialog caption is given in simplified, traditional and English forms; Text picks the one
    // for the current language.
    a.fileSaveAsFile = NewAction("mmsFileSaveAsFile", QStringLiteral("另存为文件(&F)..."),
                                 [this] { m_session.SaveAsFile(Text(u"另存为", u"另存新檔", u"Save As")); });
    a.fileDelete = NewAction("actFileDelete", QStringLiteral("删除当前棋谱(&D)"), [this] { m_session.DeleteCurrentRecord(); });
    a.fileDelete->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));
    // -1 and 1 step to the record before or after the current one.
    a.fileOpenPrev = NewAction("actFileOpenPrev", QStringLiteral("打开前一局(&R)"), [this] { OpenNeighbourRecord(-1); });
    a.fileOpenPrev->setShortcut(QKeySequence(QStringLiteral("Ctrl+Left")));
    a.fileOpenNext = NewAction("actFileOpenNext", QStringLiteral("打开后一局(&E)"), [this] { OpenNeighbourRecord(1); });
    a.fileOpenNext->setShortcut(QKeySequence(QStringLiteral("Ctrl+Right")));
    a.bookmarks = NewAction("actBookmarks", QStringLiteral("书签(&M)..."), [this] { ShowBookmarks(); });
    a.bookmarks->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    a.historyClear = NewAction("mmsFileHistoryClear", QStringLiteral("清除记录(&C)"), [this] { m_session.ClearHistory(); });
    a.fileExit = NewAction("mmsFileExit", QStringLiteral("退出(&X)"), [this] { close(); });
    // Twice the history length: the first half goes into the File menu's history submenu and the
    // second half into the Open tool button's popup. A QAction appears once per menu here, so each
    // place gets its own items.
    for (int i = 0; i < 2 * TFileHistory::MaxEntries; ++i) {
        auto* item = new QAction(this);
        item->setObjectName(QStringLiteral("mmsFileHistoryItem"));
        connect(item, &QAction::triggered, this, [this, item] {
            // The entry index is read from the item's data when it is triggered, so whoever fills
            // the history must set each item's data before it can be used. The command goes
            // through Run and the idle update like the actions from NewAction.
            Run([this, item] { m_session.OpenHistoryEntry(item->data().toInt()); });
            RequestIdleUpdate();
        });
        a.historyItems << item;
    }

    a.editUndo = NewAction("actEditUndo", QStringLiteral("撤销(&U)"), [this] { m_record.Undo(); },
                           QStringLiteral("撤销|撤销上一步操作"));
    a.editUndo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    a.editUndo->setIcon(style.standardIcon(QStyle::SP_ArrowBack));
    a.editRedo = NewAction("actEditRedo", QStringLiteral("重做(&R)"), [this] { m_record.Redo(); },
                           QStringLiteral("重做|重做撤销的操作"));
    a.editRedo->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    a.editRedo->setIcon(style.standardIcon(QStyle::SP_ArrowForward));
    a.editDelete = NewAction("actEditDelete", QStringLiteral("删除(&L)"), [this] { m_record.DeleteFromCurrent(); },
                             QStringLiteral("删除|删除当前及之后的所有棋步."));
    // The clipboard write is wrapped by CopyToClipboard instead of being done directly in the
    // command.
    a.editCopyFen = NewAction("mmsEditCopyCurrFEN", QStringLiteral("复制&FEN"), [this] {
        CopyToClipboard([this] { QGuiApplication::clipboard()->setText(m_record.GetCurrentFEN()); });
    });
    a.editCopyFen->setShortcut(QKeySequence(QStringLiteral("F9")));
    a.editCopyBoardPicture = NewAction("pmEditCopyBoardPicture", QStringLiteral("复制图形"), [this] {
        CopyToClipboard([this] { QGuiApplication::clipboard()->setImage(Board().ImgBuffer()); });
    });
    a.editCopyBoardText = NewAction("pmEditCopyBoardText", QStringLiteral("复制棋图"), [this] {
        // The text diagram is made from the board's current position in the window's language.
        CopyToClipboard([this] { QGuiApplication::clipboard()->setText(maketext(Board().Position(), m_language)); });
    });
    a.editMirror = NewAction("mmsEditChangeLeftRight", QStringLiteral("左右交换(&M)"), [this] { m_record.MirrorRecord(); });
    a.editSwapColors =
        NewAction("mmsEditChangeRedBlack", QStringLiteral("红黑对换(&A)"), [this] { m_record.SwapColors(); });

    a.searchFindFen = NewAction("mmsSearchFindFen", QStringLiteral("查找盘面路径(&P)"), [this] { FindClipboardPosition(); });
    a.searchFindFen->setShortcut(QKeySequence(QStringLiteral("F11")));

    a.viewTopBottom = NewAction("actViewTopBottomInversion", QStringLiteral("上下倒置(&I)"), [this] { ToggleInversion(true); });
    a.viewLeftRight = NewAction("actViewLeftRightInversion", QStringLiteral("左右对置(&L)"), [this] { ToggleInversion(false); });
    a.viewSheetRecord = NewAction("mmsViewSheetRecord", QStringLiteral("打谱(&1)"),
                                  [this] { m_pages->setCurrentWidget(m_recordPage); });
    a.viewSheetRecord->setShortcut(QKeySequence(QStringLiteral("Ctrl+F1")));
    a.viewSheetLibrary = NewAction("mmsViewSheetLibrary", QStringLiteral("棋谱管理(&2)"), [this] { ShowLibraryPage(); });
    a.viewSheetLibrary->setShortcut(QKeySequence(QStringLiteral("Ctrl+F2")));
    a.viewSheetSearch = NewAction("mmsViewSheetSearch", QStringLiteral("搜索(&3)"), [this] { ShowSearchPage(); });
    a.viewSheetSearch->setShortcut(QKeySequence(QStringLiteral("Ctrl+F3")));
    a.viewToolbar = NewAction("mmsViewToolbar", QStringLiteral("工具栏(&B)"), [this] {
        // Flips the tool bar's visibility and stores the new state in the settings.
        m_toolBar->setVisible(!m_toolBar->isVisible());
        m_settings.Write(rkToolbarVisible, m_toolBar->isVisible());
    });
    a.viewStatusbar = NewAction("mmsViewStatusbar", QStringLiteral("状态条(&S)"), [this] {
        statusBar()->setVisible(!statusBar()->isVisible());
        m_settings.Write(rkStatusbarVisible, statusBar()->isVisible());
    });
    a.viewStayOnTop = NewAction("mmsViewStayOnTop", QStringLiteral("常居顶端"), [this] {
        // A QAction toggles its checked state before it emits triggered, so isChecked already
        // gives the new wish. Changing a window flag on a shown window hides it in Qt, which is
        // why show follows.
        setWindowFlag(Qt::WindowStaysOnTopHint, m_actions.viewStayOnTop->isChecked());
        show();
    });
    // Only shows an information message; no statistics are computed.
    a.viewCount = NewAction("mmsViewCount", QStringLiteral("统计信息(&C)..."), [this] {
        Message(Text(u"请等待", u"請等待"), Text(u"该功能正在开发中。", u"該功能正在開發中。"),
                TMainFormDialogs::TIcon::Information);
    });
    // These commands become checkable, which is what makes isChecked meaningful in the Stay on Top
    // command above.
    for (QAction* check : {a.viewTopBottom, a.viewLeftRight, a.viewSheetRecord, a.viewSheetLibrary, a.viewSheetSearch, a.viewToolbar,
                           a.viewStatusbar, a.viewStayOnTop})
        check->setCheckable(true);

    a.toolsSetup = NewAction("mmsToolsSetup", QStringLiteral("系统设置(&S)..."), [this] { ShowSettings(); });
    a.toolsScriptConsole = NewAction("mmsToolsScriptConsole", QStringLiteral("脚本控制台(&C)"),
                                     [this] { m_scripting->Console().ShowForInput(); });
    a.helpThanks = NewAction("mmsHelpThanks", QStringLiteral("感谢(&T)..."), [this] { ShowThanks(); });
    a.helpAbout = NewAction("mmsHelpAbout", QStringLiteral("关于(&A)..."), [this] { ShowAbout(); });

    // Move number 0 is the start position.
    a.navFirst = NewAction("actFirst", QStringLiteral("跳至开局"), [this] { GoToMove(0); }, QStringLiteral("跳至开局"));
    a.navFirst->setIcon(style.standardIcon(QStyle::SP_MediaSkipBackward));
    // Goes to one less than the current move number; what happens below 0 is left to GoToMove.
    a.navPrev = NewAction("actPrev", QStringLiteral("上一步"), [this] { GoToMove(m_record.no() - 1); },
                          QStringLiteral("上一步"));
    a.navPrev->setIcon(style.standardIcon(QStyle::SP_MediaSeekBackward));
    a.navNext = NewAction("actNext", QStringLiteral("下一步"), [this] { StepForward(); }, QStringLiteral("下一步"));
    a.navNext->setIcon(style.standardIcon(QStyle::SP_MediaSeekForward));
    a.navLast = NewAction("actLast", QStringLiteral("跳至结局"), [this] { GoToLineEnd(); }, QStringLiteral("跳至结局"));
    a.navLast->setIcon(style.standardIcon(QStyle::SP_MediaSkipForward));
    // The record works out the move number of the previous branch point, and the window goes there
    // like any other jump.
    a.navBranchPrev = NewAction("actBranchPrev", QStringLiteral("跳至上一变着位置"),
                                [this] { GoToMove(m_record.BranchPrevTarget()); }, QStringLiteral("跳至上一变着位置"));
    a.navBranchPrev->setIcon(style.standardIcon(QStyle::SP_ArrowUp));
    a.navBranchNext = NewAction("actBranchNext", QStringLiteral("跳至下一变着位置"),
                                [this] { GoToMove(m_record.BranchNextTarget()); }, QStringLiteral("跳至下一变着位置"));
    a.navBranchNext->setIcon(style.standardIcon(QStyle::SP_ArrowDown));
    // -1 and 1 select the branch above or below the current one.
    a.navBranchSelectUp = NewAction("actBranchSelectUp", QStringLiteral("上一变着"), [this] { SelectBranchBy(-1); });
    a.navBranchSelectDown = NewAction("actBranchSelectDown", QStringLiteral("下一变着"), [this] { SelectBranchBy(1); });
    // Runs the same command as editDelete, but as a separate action with an icon for the
    // navigation bar. editDelete's shortcuts are set per focus by the idle update, and this action
    // keeps the button independent of that.
    a.deleteButton = NewAction("tbDelete", QStringLiteral("删除"), [this] { m_record.DeleteFromCurrent(); },
                               QStringLiteral("删除当前及之后的所有棋步."));
    a.deleteButton->setIcon(style.standardIcon(QStyle::SP_TrashIcon));

    a.branchDelete = NewAction("pmBranchDelete", QStringLiteral("删除(&D)"), [this] { m_record.DeleteBranch(); });
    a.branchMoveUp = NewAction("pmBranchUp", QStringLiteral("上移(&U)"), [this] { m_record.MoveBranchUp(); },
                               QStringLiteral("变着上移"));
    a.branchMoveDown = NewAction("pmBranchDown", QStringLiteral("下移(&M)"), [this] { m_record.MoveBranchDown(); },
                                 QStringLiteral("变着下移"));

    // Further groups of actions are created after the ones above.
    CreateHeaderActions();
    CreateToolActions();

    // Shortcuts that only hold while the move list has the focus are set by
    // the idle update; these actions must still be part of the window.
    addActions({a.navPrev, a.navNext, a.navBranchSelectUp, a.navBranchSelectDown, a.editDelete});
    // The clipboard actions are created only after the shortcut-only actions have been added to
    // the window.
    CreateClipboardActions();
}

// Builds the menu bar from the actions. Some of the actions added here are set outside
// CreateActions' own lines, so all the Create…Actions steps must have run first.
void TDVAMainForm::CreateMenus()
{
    TMainFormActions& a = m_actions;
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->addActions({a.fileNew, a.fileNewWizard, a.fileNewWindow});
    file->addSeparator();
    file->addActions({a.fileOpen, a.fileOpenNew});
    file->addSeparator();
    file->addActions({a.fileSave, a.fileSaveIncludeStatus, a.fileSaveAsLibrary, a.fileSaveAsFile, a.fileProperty});
    file->addSeparator();
    file->addActions({a.fileDelete, a.fileOpenPrev, a.fileOpenNext});
    file->addSeparator();
    file->addAction(a.bookmarks);
    // The submenu holds the first half of the history items, followed by the clear command.
    a.historyMenu = file->addMenu(QStringLiteral("最近打开(&H)"));
    a.historyMenu->addActions(a.historyItems.mid(0, TFileHistory::MaxEntries));
    a.historyMenu->addSeparator();
    a.historyMenu->addAction(a.historyClear);
    file->addSeparator();
    file->addAction(a.fileExit);
    // Holds the second half of the history items. CreateToolBars attaches it to the Open tool
    // button, so CreateMenus must run first or the button gets no menu.
    a.historyPopup = new QMenu(this);
    a.historyPopup->addActions(a.historyItems.mid(TFileHistory::MaxEntries));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    edit->addActions({a.editUndo, a.editRedo});
    edit->addSeparator();
    edit->addActions({a.editDelete, a.editCopyFen, a.editCopyBoardPicture, a.editCopyBoardText});
    edit->addSeparator();
    edit->addActions({a.editMirror, a.editSwapColors});
    // The clipboard submenus are appended at the end of the Edit menu.
    AddClipboardMenus(*edit);

    CreateImportExportMenus();

    QMenu* search = menuBar()->addMenu(QStringLiteral("搜索(&S)"));
    search->addAction(a.searchFindFen);

    QMenu* view = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    view->addActions({a.viewTopBottom, a.viewLeftRight});
    view->addActions({a.viewDeduceBoard, a.viewTree});
    view->addSeparator();
    view->addActions({a.viewSheetRecord, a.viewSheetLibrary, a.viewSheetSearch});
    view->addSeparator();
    view->addActions({a.viewToolbar, a.viewStatusbar, a.viewStayOnTop});
    view->addSeparator();
    view->addAction(a.viewCount);

    CreateEngineMenus();

    QMenu* tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    tools->addActions({a.toolsSetup, a.toolsAutoSet, a.toolsCreateFen, a.toolsScriptConsole, a.toolsConvertDvl});

    // Receives the Edit, Search and Tools menus so script commands can be placed in them.
    CreateScriptMenus(edit, search, tools);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->addActions({a.helpContents, a.helpHome, a.helpForum});
    help->addSeparator();
    help->addActions({a.helpThanks, a.helpAbout});

    // Before any of these menus opens, the command states are refreshed, so the items show the
    // current enabled and checked state.
    for (QMenu* menu : {file, edit, search, view, tools, a.historyMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
}

// Dereferences m_engineMenu and m_recordPage, so both must exist by now. The history popup comes
// from CreateMenus.
void TDVAMainForm::CreateToolBars()
{
    TMainFormActions& a = m_actions;
    m_toolBar = addToolBar(QStringLiteral("工具栏"));
    m_toolBar->setObjectName(QStringLiteral("ToolBarMain"));
    m_toolBar->setMovable(false);
    m_toolBar->addAction(a.fileNew);
    // A plain tool bar action cannot carry a drop-down, so Open gets its own button: clicking the
    // main part runs fileOpen, and the arrow shows the popup of recent files.
    auto* open = new QToolButton(m_toolBar);
    open->setDefaultAction(a.fileOpen);
    open->setMenu(a.historyPopup);
    open->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolBar->addWidget(open);
    m_toolBar->addAction(a.fileSave);
    m_toolBar->addSeparator();
    m_toolBar->addActions({a.editUndo, a.editRedo});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_engineMenu->TrainerAction());
    m_toolBar->addAction(a.viewDeduceBoard);

    // The move navigation commands go on the record page's own bar, not on the main tool bar.
    QToolBar& navigation = m_recordPage->NavigationBar();
    navigation.addActions({a.navFirst, a.navPrev, a.navNext, a.navLast, a.navBranchPrev, a.navBranchNext});
    navigation.addAction(a.navAuto);
    navigation.addSeparator();
    navigation.addAction(a.deleteButton);
}

} // namespace dv
