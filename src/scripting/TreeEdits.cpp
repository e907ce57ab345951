/*
 * Edits move trees for scripts while keeping each record manager's current node valid. TreeOwner
 * finds the manager of a node by climbing to the root and comparing it with each manager's root.
 * DetachChild, DeleteSelected and DeleteAll first call LeaveSubtree, which walks the owner's
 * current node upward out of the subtree about to go. AttachDetached checks a node with
 * CheckAttachable, takes it from the handle table's detached set and links it under its new
 * parent.
 */
#include "TreeEdits.h"

#include "HandleTable.h"
#include "ScriptCall.h"

#include "record/MoveManage.h"

namespace dv {

TMoveManage* TreeOwner(const TMoveNode& node, std::span<TMoveManage* const> managers)
{
    // A manager owns the node exactly when its root is the top reached by following parent links.
    const TMoveNode* top = &node;
    while (top->parent)
        top = top->parent;
    for (TMoveManage* manager : managers)
        if (&manager->rootmovenode() == top)
            return manager;
    return nullptr;
}

bool IsWithin(const TMoveNode& node, const TMoveNode& top)
{
    for (const TMoveNode* n = &node; n; n = n->parent)
        if (n == &top)
            return true;
    return false;
}

void LeaveSubtree(TMoveManage& manager, const TMoveNode& doomed)
{
    // Nothing to do when the current node already lies outside. The loop below also stops at a
    // root, so if the doomed node is the root, the current node ends there.
    if (!IsWithin(manager.currmovenode(), doomed))
        return;
    // Notifications are off during the steps up, and the earlier setting is restored afterwards
    // rather than forced on.
    const bool notify = manager.NotifyEnabled;
    manager.NotifyEnabled = false;
    // Each step goes up at least one node, whatever the numbers say.
    while (IsWithin(manager.currmovenode(), doomed) && manager.currmovenode().parent)
        manager.Prev();
    manager.NotifyEnabled = notify;
}

std::unique_ptr<TMoveNode> DetachChild(TMoveNode& parent, int index, TMoveManage* owner)
{
    // The manager leaves the child's subtree while the child is still linked to its parent,
    // because IsWithin and Prev follow parent pointers. The index must lie in 0 to child.size()-1
    // and is not checked here.
    TMoveNode& child = *parent.child[size_t(index)];
    if (owner)
        LeaveSubtree(*owner, child);
    std::unique_ptr<TMoveNode> node = std::move(parent.child[size_t(index)]);
    parent.child.erase(parent.child.begin() + index);
    node->parent = nullptr;
    // Keeps select in range after the erase. With three children, select 2, and index 0 removed,
    // the size becomes 2 and select is clamped to 1. With no children left, select becomes 0.
    if (parent.select >= int(parent.child.size()))
        parent.select = parent.child.empty() ? 0 : int(parent.child.size()) - 1;
    return node;
}

void CheckAttachable(const THandleTable& handles, const TMoveNode& parent, const TMoveNode& node)
{
    if (!handles.IsDetached(node))
        throw EScriptError(QStringLiteral("the move node belongs to a tree: take it out of its parent's "
                                          "continuations first"));
    if (IsWithin(parent, node))
        throw EScriptError(QStringLiteral("a move node cannot be put below itself"));
}

void AttachDetached(THandleTable& handles, TMoveNode& parent, int index, TMoveNode& node)
{
    CheckAttachable(handles, parent, node);
    // Reserving before TakeDetached lets the insert below add the node without reallocating once
    // it has left the handle table.
    parent.child.reserve(parent.child.size() + 1);
    std::unique_ptr<TMoveNode> taken = handles.TakeDetached(node);
    taken->parent = &parent;
    // The attached node's no is one more than its parent's.
    taken->no = parent.no + 1;
    parent.child.insert(parent.child.begin() + index, std::move(taken));
}

void DeleteSelected(TMoveNode& node, TMoveManage* owner)
{
    if (node.child.empty())
        return;
    // A selection outside the continuations is refused before the manager moves, so nothing
    // changes on that error.
    if (node.select < 0 || node.select >= int(node.child.size()))
        throw EScriptError(QStringLiteral("the node's selection %1 is outside its %2 continuations")
                               .arg(node.select)
                               .arg(node.child.size()));
    if (owner)
        LeaveSubtree(*owner, *node.child[size_t(node.select)]);
    deleteselected(node);
}

void DeleteAll(TMoveNode& node, TMoveManage* owner)
{
    // Each child subtree is left before deleteall removes them all.
    if (owner)
        for (const auto& child : node.child)
            LeaveSubtree(*owner, *child);
    deleteall(node);
}

} // namespace dv
