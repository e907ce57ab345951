#pragma once

class QAction;

namespace dv {

// The main window's clipboard, combination and split commands (edit menu,
// board and move-list menus), created once and enabled from the idle update.
struct TMainFormClipboardActions {
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* pasteFen = nullptr;
    QAction* pasteCombination = nullptr;
    QAction* pasteProperty = nullptr;
    QAction* pasteOverride = nullptr;
    QAction* pasteAll = nullptr;
    QAction* copySameBoard = nullptr;
    QAction* moveSameBoard = nullptr;
    QAction* combine = nullptr;
    QAction* folderCombine = nullptr;
    QAction* split = nullptr;
    QAction* symmetric = nullptr;
};

} // namespace dv
