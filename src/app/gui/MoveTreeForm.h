#pragma once

#include "app/shell/MainFormDialogs.h"
#include "app/shell/MovePath.h"

#include <QWidget>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace dv {

// The move tree window "行棋树": the whole record as a tree, one item per
// move. Choosing an item goes there in the record. The tree is built on
// demand ("刷新"), not after every edit; an item whose move the record no
// longer holds only beeps. Created hidden at start and kept until the
// program ends.
class TMoveTreeForm : public QWidget {
    Q_OBJECT

public:
    TMoveTreeForm(TMoveManage& record, TLanguage language, TMainFormDialogs& dialogs, QWidget* parent = nullptr);

    QTreeWidget& Tree() const { return *m_tree; }
    QAction& RefreshAction() const { return *m_refresh; }
    QAction& ExpandAction() const { return *m_expand; }
    QAction& CollapseAction() const { return *m_collapse; }

    // Builds the tree from the record and selects the current move.
    void Rebuild();
    // Selects the record's current move, when the tree holds it, without
    // navigating.
    void SelectCurrent();
    // The item of a path, or null.
    QTreeWidgetItem* ItemOf(const TMovePath& path) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ItemChosen();

    TMoveManage& m_record;
    TLanguage m_language;
    TMainFormDialogs& m_dialogs;
    QTreeWidget* m_tree = nullptr;
    QAction* m_refresh = nullptr;
    QAction* m_expand = nullptr;
    QAction* m_collapse = nullptr;
    // Parallel to the items in build order: the path of each item's move.
    QList<QTreeWidgetItem*> m_items;
    std::vector<TMovePath> m_paths;
    bool m_selecting = false;
};

} // namespace dv
