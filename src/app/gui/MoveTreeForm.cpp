/*
 * Shows the record's moves as a tree and moves the record to whichever item the user picks.
 * Rebuild walks the move nodes and fills two parallel lists: m_items, holding the tree items in
 * build order, and m_paths, holding the from/to path of each item's move. Lookups go through these
 * lists in both directions: ItemOf finds the item for a path, and ItemChosen finds the path for an
 * item. The m_selecting flag is set whenever the code itself changes the tree's current item, so
 * that only a user's choice navigates the record.
 */
#include "MoveTreeForm.h"

#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/shell/MoveTreeText.h"

#include <QAction>
#include <QFont>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dv {

TMoveTreeForm::TMoveTreeForm(TMoveManage& record, TLanguage language, TMainFormDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_record(record)
    , m_language(language)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("MoveTreeForm"));
    setWindowTitle(QStringLiteral("行棋树"));
    auto* tools = new QToolBar;
    // Refresh calls Rebuild directly; nothing else in this form rebuilds the tree.
    m_refresh = tools->addAction(QStringLiteral("刷新(&R)"), this, &TMoveTreeForm::Rebuild);
    m_expand = tools->addAction(QStringLiteral("展开树(&E)"));
    m_collapse = tools->addAction(QStringLiteral("收起树(&C)"));
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("MoveTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setFont(QFont(QStringLiteral("monospace")));
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_tree->addActions({m_refresh, m_expand, m_collapse});
    connect(m_expand, &QAction::triggered, m_tree, &QTreeWidget::expandAll);
    connect(m_collapse, &QAction::triggered, m_tree, &QTreeWidget::collapseAll);
    // currentItemChanged also fires when Rebuild clears the tree or SelectCurrent picks an item;
    // the flag keeps those from navigating the record.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_selecting)
            ItemChosen();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(m_tree);
    resize(260, 480);
}

void TMoveTreeForm::showEvent(QShowEvent* event)
{
    // Texts are converted on every show, so each showing passes the whole window through the
    // language conversion.
    ConvertWindowTexts(*this, m_language);
    QWidget::showEvent(event);
}

void TMoveTreeForm::Rebuild()
{
    // Clearing the tree changes its current item, which would otherwise run ItemChosen against the
    // half-built lists.
    m_selecting = true;
    m_tree->clear();
    m_items.clear();
    m_paths.clear();
    // The root item is always index 0, and its path is empty, which the emplace_back below
    // supplies.
    auto* root = new QTreeWidgetItem(m_tree, {ToInterfaceScript(m_language, MoveTreeRootText(m_record))});
    m_items << root;
    m_paths.emplace_back();
    // Depth first without recursion (records can be long): each node's
    // items are made in child order when it is taken from the stack.
    std::vector<std::pair<const TMoveNode*, int>> pending{{&m_record.rootmovenode(), 0}};
    while (!pending.empty()) {
        const auto [node, index] = pending.back();
        pending.pop_back();
        QTreeWidgetItem* parentItem = m_items[index];
        // Marks where this node's children start on the stack, so that only they are reversed
        // below.
        const size_t firstPending = pending.size();
        for (const auto& child : node->child) {
            auto* item = new QTreeWidgetItem(parentItem, {ToInterfaceScript(m_language, MoveTreeNodeText(m_record, *child))});
            // Each child's path is a copy of its parent's path with the child's own from/to step
            // added, so every entry holds the full path from the root.
            TMovePath path = m_paths[size_t(index)];
            path.emplace_back(child->from, child->to);
            m_items << item;
            m_paths.push_back(std::move(path));
            pending.emplace_back(child.get(), int(m_items.size()) - 1);
        }
        // Children are pushed in order A, B, C and then reversed to C, B, A, so A is popped next
        // and its subtree is built before B's.
        std::reverse(pending.begin() + std::ptrdiff_t(firstPending), pending.end());
    }
    m_selecting = false;
    // Called after the flag is cleared; SelectCurrent sets the flag again around its own selection
    // change.
    SelectCurrent();
}

QTreeWidgetItem* TMoveTreeForm::ItemOf(const TMovePath& path) const
{
    // Linear search that returns the first item whose path is equal; the result is null when the
    // tree was built before this path existed.
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (m_paths[i] == path)
            return m_items[qsizetype(i)];
    return nullptr;
}

void TMoveTreeForm::SelectCurrent()
{
    QTreeWidgetItem* item = ItemOf(MovePathOf(m_record.currmovenode()));
    // Nothing happens when the move is not in a stale tree or is already selected, so the scroll
    // position is not disturbed.
    if (!item || item == m_tree->currentItem())
        return;
    m_selecting = true;
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
    m_selecting = false;
}

void TMoveTreeForm::ItemChosen()
{
    // indexOf gives -1 when there is no current item, for example while the tree is being cleared.
    const qsizetype index = m_items.indexOf(m_tree->currentItem());
    if (index < 0)
        return;
    // The tree is rebuilt only on request: a move the record no longer holds
    // is answered by a beep.
    if (!GoToMovePath(m_record, m_paths[size_t(index)]))
        m_dialogs.Beep();
}

} // namespace dv
