/*
 * Presents the library folder tree as a Qt item model. It also keeps a registry of every live
 * tree, so trees with the same root can share a scan and a rescan. SetRootFolder builds the node
 * tree, by copying from another tree or scanning the disk. showChildren then picks the visible
 * nodes and numbers their rows, and IndexOf, index, parent and rowCount serve those rows to the
 * views. RefreshFolder, ReorderChildren and the check-box methods change nodes after a build,
 * wrapping each change in the matching model signals so that views and persistent indexes stay
 * valid.
 */
#include "DVLTreeModel.h"

#include "LibraryFolderScan.h"
#include "PinyinFirst.h"

#include "core/CoreServices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace dv {

namespace {

// A function-local static, so the list exists before the first tree is built. Trees add themselves
// in the constructor and remove themselves in the destructor, so only live trees are listed.
std::vector<TDVLTreeModel*>& registry()
{
    static std::vector<TDVLTreeModel*> trees;
    return trees;
}

// When the options still hold this default root name, SetRootFolder converts it to the interface
// script; any other name is shown as typed.
const QString DefaultRootName = QStringLiteral("棋库");

} // namespace

TDVLTreeModel::TDVLTreeModel(const TPinyinFirst& pinyin, QObject* parent)
    : QAbstractItemModel(parent)
    , m_pinyin(pinyin)
    , m_root(std::make_unique<TDVLNode>())
{
    m_root->caption = QStringLiteral("DVL");
    registry().push_back(this);
}

TDVLTreeModel::~TDVLTreeModel()
{
    auto& trees = registry();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
}

const std::vector<TDVLTreeModel*>& TDVLTreeModel::AllTrees() { return registry(); }

void TDVLTreeModel::HidePath(const QString& path)
{
    // Both forms NodePathOf gives for the path are stored, so a node path matches whichever form
    // it takes. Empty forms and forms already listed are skipped.
    for (const QString& p : {NodePathOf(path, false), NodePathOf(path, true)})
        if (!p.isEmpty() && !isHidden(p))
            m_hidden << p;
}

bool TDVLTreeModel::isHidden(const QString& path) const
{
    return m_hidden.contains(path, Qt::CaseInsensitive);
}

void TDVLTreeModel::SetCheckBoxes(bool on)
{
    if (m_checkBoxes == on)
        return;
    m_checkBoxes = on;
    // The reset makes views ask again for flags and check states. Before a build there are no rows
    // to reset.
    if (m_built) {
        beginResetModel();
        endResetModel();
    }
}

void TDVLTreeModel::SetRootFolder(const QString& folder)
{
    // Nothing happens when the folder is unchanged and already built, or is still empty. The same
    // non-empty folder that is not yet built is built again.
    if (folder == m_rootFolder && (m_built || folder.isEmpty()))
        return;
    beginResetModel();
    m_built = false;
    m_root->children.clear();
    m_root->shownChildren.clear();
    m_rootFolder.clear();
    if (!folder.isEmpty()) {
        m_rootFolder = NodePathOf(folder, true);
        // The last part of the folder, unless the setting names the root.
        QString caption = QFileInfo(NodePathOf(m_rootFolder, false)).fileName();
        if (caption.isEmpty())
            caption = QStringLiteral("DVL");
        if (!m_options.rootName.isEmpty())
            caption = m_options.rootName == DefaultRootName ? ToLanguageScript(m_options.language, DefaultRootName)
                                                             : m_options.rootName;
        m_root->caption = caption;
        m_root->kind = nkRoot;

        // Only a built tree with the same library-name setting can be copied, since that setting
        // changes the captions the scan gives.
        const TDVLTreeModel* other = nullptr;
        for (const TDVLTreeModel* tree : registry())
            if (tree != this && tree->m_built && tree->m_rootFolder == m_rootFolder &&
                tree->m_options.useLibraryNames == m_options.useLibraryNames)
                other = tree;
        if (other) {
            m_root->path = m_rootFolder;
            other->m_root->CopyChildrenTo(*m_root);
        } else {
            ScanLibraryFolder(*m_root, m_rootFolder, m_options.useLibraryNames, m_pinyin);
        }
        m_root->ComputeInitials(m_pinyin);
        // The root is the model's only top-level row.
        m_root->shownRow = 0;
        showChildren(*m_root);
        m_built = true;
    }
    endResetModel();
    // Every node starts checked. This runs after endResetModel because CheckSubtree emits
    // dataChanged for rows the views must already know.
    if (m_built && m_checkBoxes)
        CheckSubtree(*m_root, true);
}

// Numbers the visible children 0, 1, 2… For example, with folders only, children A (library), B
// and C (folders) get rows -1, 0 and 1. Skipped subtrees get row -1 throughout, so IndexOf gives
// invalid indexes for them.
void TDVLTreeModel::showChildren(TDVLNode& node)
{
    node.shownChildren.clear();
    for (const auto& child : node.children) {
        if ((m_foldersOnly && child->IsLibrary()) || isHidden(child->path)) {
            resetShown(*child);
            continue;
        }
        child->shownRow = int(node.shownChildren.size());
        node.shownChildren.push_back(child.get());
        showChildren(*child);
    }
}

void TDVLTreeModel::resetShown(TDVLNode& node)
{
    node.ForEach([](TDVLNode& n) {
        n.shownRow = -1;
        n.shownChildren.clear();
    });
}

TDVLNode* TDVLTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TDVLNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TDVLTreeModel::IndexOf(const TDVLNode* node) const
{
    if (!node || !m_built || node->shownRow < 0)
        return {};
    return createIndex(node->shownRow, 0, const_cast<TDVLNode*>(node));
}

TDVLNode* TDVLTreeModel::FindNode(const QString& path) const
{
    return m_built ? FindNodeByPath(*m_root, path) : nullptr;
}

void TDVLTreeModel::RefreshFolder(const QString& path)
{
    TDVLNode* folder = FindNode(path);
    if (!folder || !folder->IsFolder())
        return;
    refreshHere(*folder);
    for (TDVLTreeModel* tree : registry())
        if (tree != this)
            if (TDVLNode* other = tree->FindNode(path); other && other->IsFolder())
                tree->refreshHere(*other);
}

void TDVLTreeModel::refreshHere(TDVLNode& folder)
{
    emit folderRefreshing(folder.path);
    const QString path = folder.path;
    // Taken before the rescan, while the folder's row is still current.
    const QModelIndex parentIndex = IndexOf(&folder);
    {
        // The old nodes live until the views have let go of their rows.
        const auto old = std::move(folder.children);
        folder.children.clear();
        // Rows are removed only if views know of them: the folder must be shown and must have
        // shown children.
        if (!folder.shownChildren.empty() && folder.shownRow >= 0) {
            beginRemoveRows(parentIndex, 0, int(folder.shownChildren.size()) - 1);
            folder.shownChildren.clear();
            endRemoveRows();
        }
        folder.shownChildren.clear();
    }
    ScanLibraryFolder(folder, path, m_options.useLibraryNames, m_pinyin);
    // The new visible children are counted before showChildren runs, because beginInsertRows needs
    // the count before the rows exist.
    std::vector<TDVLNode*> shown;
    for (const auto& child : folder.children)
        if (!((m_foldersOnly && child->IsLibrary()) || isHidden(child->path)))
            shown.push_back(child.get());
    if (!shown.empty() && (folder.shownRow >= 0)) {
        beginInsertRows(parentIndex, 0, int(shown.size()) - 1);
        showChildren(folder);
        endInsertRows();
    } else {
        showChildren(folder);
    }
    if (m_checkBoxes) {
        CheckSubtree(folder, true);
        // New children are checked, so ancestors whose whole subtree is now checked become checked
        // too. Each such ancestor's row is told of the change.
        for (TDVLNode* up = folder.parent; up; up = up->parent)
            if (AllChildrenChecked(*up) && !up->checked) {
                up->checked = true;
                const QModelIndex index = IndexOf(up);
                emit dataChanged(index, index, {Qt::CheckStateRole});
            }
    }
    emit folderRefreshed(path);
}

bool TDVLTreeModel::matches(const TDVLNode& node, const QStringList& words) const
{
    const auto all = [&](const QString& initials) {
        return std::all_of(words.begin(), words.end(),
                           [&](const QString& w) { return TPinyinFirst::MatchInitials(w, initials); });
    };
    // A node matches when every word matches its path initials, or every word matches its caption
    // initials. Words from both sets are not mixed.
    return all(node.pathInitials) || all(node.captionInitials);
}

TDVLNode* TDVLTreeModel::FindNext(const QString& text, const TDVLNode* current) const
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || !m_built)
        return nullptr;
    TDVLNode* first = nullptr;
    TDVLNode* after = nullptr;
    bool passed = false;
    // Only the nodes the tree shows can be selected.
    std::vector<TDVLNode*> stack{m_root.get()};
    while (!stack.empty() && !after) {
        TDVLNode* node = stack.back();
        stack.pop_back();
        if (matches(*node, words)) {
            if (!first)
                first = node;
            if (passed)
                after = node;
        }
        if (node == current)
            passed = true;
        // Children are pushed in reverse so the first shown child is popped next, which gives
        // preorder over shown nodes. The root itself is tested too.
        for (auto it = node->shownChildren.rbegin(); it != node->shownChildren.rend(); ++it)
            stack.push_back(*it);
    }
    // For matches M1, current, M2, this returns M2. When current is past the last match, is null
    // or is not shown, it returns M1.
    return after ? after : first;
}

void TDVLTreeModel::CheckSubtree(TDVLNode& node, bool value)
{
    // Hidden descendants are set as well, so showing them later keeps the state.
    node.ForEach([&](TDVLNode& n) { n.checked = value; });
    if (m_built) {
        const QModelIndex index = IndexOf(&node);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        // Descendants are told through their own rows.
        node.ForEach([&](TDVLNode& n) {
            if (&n != &node && n.shownRow >= 0) {
                const QModelIndex i = IndexOf(&n);
                emit dataChanged(i, i, {Qt::CheckStateRole});
            }
        });
    }
}

bool TDVLTreeModel::AllChildrenChecked(const TDVLNode& node)
{
    // Recurses through all children, shown or not. A node with no children counts as fully
    // checked.
    for (const auto& child : node.children)
        if (!child->checked || !AllChildrenChecked(*child))
            return false;
    return true;
}

QString TDVLTreeModel::GetCheckedPaths() const
{
    QString text;
    // ForEach is only callable on a non-const node; this lambda only reads.
    const_cast<TDVLNode&>(*m_root).ForEach([&](TDVLNode& node) {
        if (node.IsLibrary() && node.checked)
            text += node.path + QLatin1String("\r\n");
    });
    return text;
}

void TDVLTreeModel::SetCheckedPaths(const QString& text)
{
    // Runs of CR and LF split the text, so CR LF pairs and blank lines both separate paths.
    // Matching ignores case.
    QStringList paths = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    const auto listed = [&](const QString& path) { return paths.contains(path, Qt::CaseInsensitive); };
    // Children before their parents: a folder is checked when all its
    // children are (an empty one counts as checked).
    std::vector<TDVLNode*> order;
    m_root->ForEach([&](TDVLNode& node) { order.push_back(&node); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TDVLNode& node = **it;
        // A folder's checked state depends only on its direct children, whose own states were
        // already set earlier in this reverse walk.
        if (node.IsLibrary())
            node.checked = listed(node.path);
        else
            node.checked = std::all_of(node.children.begin(), node.children.end(),
                                       [](const auto& c) { return c->checked; });
    }
    if (m_built)
        for (TDVLNode* node : order)
            if (node->shownRow >= 0) {
                const QModelIndex i = IndexOf(node);
                emit dataChanged(i, i, {Qt::CheckStateRole});
            }
}

void TDVLTreeModel::ReorderChildren(TDVLNode& folder, const std::vector<TDVLNode*>& order)
{
    const QModelIndex parentIndex = IndexOf(&folder);
    // Layout-change protocol: each persistent index is tied to its node before the move and
    // remapped to that node's new row afterwards.
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)});
    const QModelIndexList before = persistentIndexList();
    std::vector<TDVLNode*> nodes;
    for (const QModelIndex& i : before)
        nodes.push_back(NodeOf(i));

    std::vector<std::unique_ptr<TDVLNode>> reordered;
    // Children named by the order are moved out first. The moved-from pointers left in
    // folder.children are null, so the next loop skips them.
    for (TDVLNode* node : order)
        for (auto& child : folder.children)
            if (child.get() == node)
                reordered.push_back(std::move(child));
    // Children the new order leaves out keep their place at the end.
    for (auto& child : folder.children)
        if (child)
            reordered.push_back(std::move(child));
    folder.children = std::move(reordered);
    showChildren(folder);

    QModelIndexList after;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        after << (nodes[i] ? IndexOf(nodes[i]).siblingAtColumn(before[int(i)].column()) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({QPersistentModelIndex(parentIndex)});
}

QModelIndex TDVLTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || !m_built)
        return {};
    if (!parent.isValid())
        return row == 0 ? IndexOf(m_root.get()) : QModelIndex();
    const TDVLNode* node = NodeOf(parent);
    if (!node || row >= int(node->shownChildren.size()))
        return {};
    return createIndex(row, 0, node->shownChildren[std::size_t(row)]);
}

QModelIndex TDVLTreeModel::parent(const QModelIndex& child) const
{
    const TDVLNode* node = NodeOf(child);
    // The root's parent is presumably null, which IndexOf turns into an invalid index, making the
    // root a top-level row.
    return node ? IndexOf(node->parent) : QModelIndex();
}

int TDVLTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!m_built)
        return 0;
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    const TDVLNode* node = NodeOf(parent);
    return node ? int(node->shownChildren.size()) : 0;
}

int TDVLTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TDVLTreeModel::data(const QModelIndex& index, int role) const
{
    const TDVLNode* node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The root's caption was already set in its final form at build time.
        return node->kind == nkRoot ? node->caption : ToLanguageScript(m_options.language, node->caption);
    case Qt::CheckStateRole:
        if (m_checkBoxes)
            return node->checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case KindRole:
        return node->kind;
    case PathRole:
        return node->path;
    default:
        return {};
    }
}

bool TDVLTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TDVLNode* node = NodeOf(index);
    if (!node || role != Qt::CheckStateRole || !m_checkBoxes)
        return false;
    // Any value other than Qt::Checked, including partly checked, unchecks the node. Only this
    // node changes; its children and parents are left as they are.
    const bool checked = value.toInt() == Qt::Checked;
    // A value that changes nothing returns false without emitting any signal.
    if (node->checked == checked)
        return false;
    node->checked = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkBoxsChange(node);
    return true;
}

Qt::ItemFlags TDVLTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkBoxes)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

} // namespace dv
