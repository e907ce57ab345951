/*
 * Implements the library tree control over a TDVLTreeModel it owns. Changes of the current node
 * reach selectionChanged, which fills the attached lists and emits selectItem. m_frozen silences
 * that while the model rebuilds (SetRootFolder) or rescans a folder (between the model's
 * folderRefreshing and folderRefreshed signals), so lists are never filled from nodes being
 * replaced. Across a rescan the selected path is kept in m_keptPath and looked up again
 * afterwards, because the nodes may have been made anew.
 */
#include "DVLTreeView.h"

#include "ListIcons.h"

#include "catalog/DVLLists.h"
#include "catalog/PinyinFirst.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

namespace dv {

TDVLTreeView::TDVLTreeView(const TPinyinFirst& pinyin, QWidget* parent)
    : QTreeView(parent)
    , m_model(std::make_unique<TDVLTreeModel>(pinyin))
{
    setModel(m_model.get());
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TStatePictureDelegate(TDVLTreeModel::KindRole, this));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { selectionChanged(current); });
    connect(m_model.get(), &TDVLTreeModel::folderRefreshing, this, &TDVLTreeView::beforeRefresh);
    connect(m_model.get(), &TDVLTreeModel::folderRefreshed, this, &TDVLTreeView::afterRefresh);
}

TDVLTreeView::~TDVLTreeView()
{
    // The model goes with this view; the view must not hear of it.
    setModel(nullptr);
}

void TDVLTreeView::SetRootFolder(const QString& folder)
{
    // An empty folder is passed on as is; any other is put through NodePathOf, so that it can be
    // compared with the model's RootFolder().
    const QString wanted = folder.isEmpty() ? QString() : NodePathOf(folder, true);
    // The same root is skipped only when it is built, or when it is empty; a same root that did
    // not build is tried again.
    if (wanted == m_model->RootFolder() && (m_model->Built() || wanted.isEmpty()))
        return;
    // Selection changes fired while the model rebuilds are ignored, so no lists are filled from
    // the old nodes.
    m_frozen = true;
    m_model->SetRootFolder(wanted);
    m_frozen = false;
    // The lists belonged to the old tree's nodes, so they are emptied even when the new tree fails
    // to build.
    if (m_lists)
        m_lists->Clear();
    if (!m_model->Built())
        return;
    collapseAll();
    expand(m_model->RootIndex());
    SelectPath(m_model->RootFolder());
}

void TDVLTreeView::SelectPath(const QString& path)
{
    // Cleared first, so a path with no shown node leaves nothing selected.
    selectionModel()->clearSelection();
    const QModelIndex index = m_model->IndexOf(m_model->FindNode(path));
    if (!index.isValid())
        return;
    // Selecting the node that is already current still reads its lists again.
    if (index == currentIndex())
        selectionChanged(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    expand(index);
    scrollTo(index);
}

TDVLNode* TDVLTreeView::CurrentNode() const { return m_model->NodeOf(currentIndex()); }

bool TDVLTreeView::FindNext(const QString& text)
{
    // The search starts from the current node, so repeated calls step on through the matches.
    TDVLNode* found = m_model->FindNext(text, CurrentNode());
    if (!found)
        return false;
    SelectPath(found->path);
    return true;
}

void TDVLTreeView::SelectParent()
{
    const TDVLNode* node = CurrentNode();
    // Nothing happens when nothing is selected or the selected node is the root, which has no
    // parent.
    if (node && node->parent)
        SelectPath(node->parent->path);
}

void TDVLTreeView::selectionChanged(const QModelIndex& current)
{
    if (m_frozen)
        return;
    TDVLNode* node = m_model->NodeOf(current);
    if (!node)
        return;
    if (m_lists)
        m_lists->Show(node);
    emit selectItem(node);
}

void TDVLTreeView::beforeRefresh(const QString&)
{
    const TDVLNode* current = CurrentNode();
    m_keptPath = current ? current->path : QString();
    m_frozen = true;
}

void TDVLTreeView::afterRefresh(const QString& path)
{
    TDVLNode* node = m_model->FindNode(m_keptPath);
    // A kept path that is gone, or whose node has no valid index in the view, falls back to the
    // root.
    if (!node || !m_model->IndexOf(node).isValid())
        node = &m_model->Root();
    const QModelIndex index = m_model->IndexOf(node);
    // This is set while still frozen, so it fills no lists itself; the lists are shown again below
    // only when needed.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    expand(m_model->RootIndex());
    m_frozen = false;
    // Lists of the rescanned folder or of a node in it are read again: the
    // nodes below the folder were made anew.
    if (m_lists && (m_lists->Current() != node || node->path.startsWith(path, Qt::CaseInsensitive)))
        m_lists->Show(node);
}

void TDVLTreeView::mousePressEvent(QMouseEvent* event)
{
    // A right click selects the node under the mouse before its menu opens.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && index != currentIndex())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // The base handling still runs, so the click keeps its usual effect.
    QTreeView::mousePressEvent(event);
}

void TDVLTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    const TDVLNode* node = CurrentNode();
    // A node that is not a library gets the folder menu; there is no menu when nothing is selected
    // or the menu for its kind is unset.
    QMenu* menu = node ? (node->IsLibrary() ? m_libraryMenu : m_folderMenu) : nullptr;
    if (menu)
        menu->popup(event->globalPos());
}

} // namespace dv
