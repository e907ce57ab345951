#pragma once

#include "catalog/DVLTreeModel.h"

#include <QTreeView>

#include <memory>

class QMenu;

namespace dv {

class TDVLLists;
class TPinyinFirst;

// The library tree control: the folders and libraries below the library
// root, with the lists attached to it (in the library page) filled for the
// selected node. The same control, with check boxes and no lists, is the
// search page's scope, and, in folders-only or library mode, the chooser's.
//
// Selecting a node fills the attached lists and chooses the context menu
// of the node's kind; a right click selects the node under the mouse first.
// Rescans keep the selection (the root when its path is gone).
class TDVLTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit TDVLTreeView(const TPinyinFirst& pinyin, QWidget* parent = nullptr);
    ~TDVLTreeView() override;

    TDVLTreeModel& Model() { return *m_model; }
    // The lists filled for the selected node (the library page); none by default.
    void AttachLists(TDVLLists* lists) { m_lists = lists; }
    TDVLLists* Lists() const { return m_lists; }

    // The context menus by the selected node's kind.
    void SetFolderPopupMenu(QMenu* menu) { m_folderMenu = menu; }
    void SetDVLPopupMenu(QMenu* menu) { m_libraryMenu = menu; }

    // Builds the tree for another folder (nothing for the present one), all
    // collapsed but the root, and selects the root.
    void SetRootFolder(const QString& folder);
    // Selects the node of the path, opens it one level and shows it;
    // nothing is selected when no node shown has that path.
    void SelectPath(const QString& path);
    TDVLNode* CurrentNode() const;
    // Selects the next node matching typed text (TDVLTreeModel::FindNext);
    // false when none matches.
    bool FindNext(const QString& text);
    // Selects the parent of the selected node.
    void SelectParent();

signals:
    void selectItem(TDVLNode* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void selectionChanged(const QModelIndex& current);
    void beforeRefresh(const QString& path);
    void afterRefresh(const QString& path);

    std::unique_ptr<TDVLTreeModel> m_model;
    TDVLLists* m_lists = nullptr;
    QMenu* m_folderMenu = nullptr;
    QMenu* m_libraryMenu = nullptr;
    bool m_frozen = false;
    QString m_keptPath;
};

} // namespace dv
