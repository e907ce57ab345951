#pragma once

#include <QList>

class QAction;
class QMenu;
class QToolButton;

namespace dv {

// The commands of the main window, each declared once and enabled from one
// place (the idle update). Object names are the command names, so that
// scripts and tests find them.
struct TMainFormActions {
    // "文件(&F)"
    QAction* fileNew = nullptr;
    QAction* fileNewWizard = nullptr;
    QAction* fileNewWindow = nullptr;
    QAction* fileOpen = nullptr;
    QAction* fileOpenNew = nullptr;
    QAction* fileSave = nullptr;
    QAction* fileSaveIncludeStatus = nullptr;
    QAction* fileSaveAsLibrary = nullptr;
    QAction* fileSaveAsFile = nullptr;
    QAction* fileProperty = nullptr;
    QAction* fileDelete = nullptr;
    QAction* fileOpenPrev = nullptr;
    QAction* fileOpenNext = nullptr;
    QAction* bookmarks = nullptr;
    QAction* historyClear = nullptr;
    QAction* fileExit = nullptr;
    QMenu* historyMenu = nullptr;
    QMenu* historyPopup = nullptr; // drop-down of the open button
    QList<QAction*> historyItems;  // nine in the menu, then nine in the pop-up

    // "编辑(&E)"
    QAction* editUndo = nullptr;
    QAction* editRedo = nullptr;
    QAction* editDelete = nullptr;
    QAction* editCopyFen = nullptr;
    QAction* editCopyBoardPicture = nullptr;
    QAction* editCopyBoardText = nullptr;
    QAction* editMirror = nullptr;
    QAction* editSwapColors = nullptr;

    // "导入(&I)" and "导出(&P)": one item per importer and exporter, in
    // their registries' order; an item's data is its number.
    QMenu* importMenu = nullptr;
    QMenu* exportMenu = nullptr;
    QList<QAction*> importItems;
    QList<QAction*> exportItems;

    // "搜索(&S)"
    QAction* searchFindFen = nullptr;

    // "查看(&V)"
    QAction* viewTopBottom = nullptr;
    QAction* viewLeftRight = nullptr;
    QAction* viewSheetRecord = nullptr;
    QAction* viewSheetLibrary = nullptr;
    QAction* viewSheetSearch = nullptr;
    QAction* viewToolbar = nullptr;
    QAction* viewStatusbar = nullptr;
    QAction* viewStayOnTop = nullptr;
    QAction* viewCount = nullptr;
    QAction* viewDeduceBoard = nullptr;
    QAction* viewTree = nullptr;

    // "工具(&T)", "帮助(&H)"
    QAction* toolsSetup = nullptr;
    QAction* toolsCreateFen = nullptr;
    QAction* toolsScriptConsole = nullptr;
    QAction* helpThanks = nullptr;
    QAction* helpAbout = nullptr;
    QAction* toolsAutoSet = nullptr;
    QAction* toolsConvertDvl = nullptr;
    QAction* moveListAutoSet = nullptr; // the same, in the move list's menu
    QAction* helpContents = nullptr;
    QAction* helpHome = nullptr;
    QAction* helpForum = nullptr;

    // Navigation of the record page.
    QAction* navFirst = nullptr;
    QAction* navPrev = nullptr;
    QAction* navNext = nullptr;
    QAction* navLast = nullptr;
    QAction* navBranchPrev = nullptr;
    QAction* navBranchNext = nullptr;
    QAction* navBranchSelectUp = nullptr;
    QAction* navBranchSelectDown = nullptr;
    QAction* navAuto = nullptr; // automatic replay
    QAction* deleteButton = nullptr; // "删除" of the navigation bar

    // The variation list.
    QAction* branchDelete = nullptr;
    QAction* branchMoveUp = nullptr;
    QAction* branchMoveDown = nullptr;
};

} // namespace dv
