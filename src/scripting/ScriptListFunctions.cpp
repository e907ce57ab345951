// Lists in the script API: a script's own lists of handles, and the
// continuations of a move node, whose items are the nodes of a tree.

#include "HandleTable.h"
#include "ScriptApi.h"
#include "ScriptArguments.h"
#include "ScriptCall.h"
#include "TreeEdits.h"

#include "record/MoveManage.h"

#include <algorithm>

namespace dv::api {

namespace {

// Moves one item and shifts the ones between. For example, [a,b,c,d] from 1 to 3 rotates the range
// 1..3 into [a,c,d,b], and from 3 to 1 gives [a,d,b,c]. Equal indices change nothing. Both indices
// must already be in range.
void moveItem(auto& items, int from, int to)
{
    if (from < to)
        std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
    else if (from > to)
        std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
}

// A script's own list holds plain handles; "add", "insert" and "setitem" store whatever handle is
// given, duplicates included.
void scriptListOp(TScriptCall& call, const QString& op, TScriptList& list)
{
    auto& items = list.items;
    const int count = int(items.size());
    if (op == QLatin1String("free")) {
        call.Handles().Free(call.Handle(1), THandleKind::List, 1);
    } else if (op == QLatin1String("count")) {
        call.Return(count);
    } else if (op == QLatin1String("getitem")) {
        // "getitem" without an index answers a null handle rather than an error.
        call.ReturnHandle(call.Has(3) ? items[size_t(CheckedIndex(call, 3, count))] : nullptr);
    } else if (op == QLatin1String("setitem")) {
        if (call.Has(4))
            items[size_t(CheckedIndex(call, 3, count))] = call.Handle(4);
    } else if (op == QLatin1String("clear")) {
        items.clear();
    } else if (op == QLatin1String("add")) {
        if (call.Has(3))
            items.push_back(call.Handle(3));
    } else if (op == QLatin1String("move")) {
        if (call.Has(4))
            moveItem(items, CheckedIndex(call, 3, count), CheckedIndex(call, 4, count));
    } else if (op == QLatin1String("insert")) {
        if (call.Has(4))
            items.insert(items.begin() + CheckedIndex(call, 3, count + 1), call.Handle(4));
    } else if (op == QLatin1String("delete")) {
        if (call.Has(3))
            items.erase(items.begin() + CheckedIndex(call, 3, count));
    } else if (op == QLatin1String("remove")) {
        if (call.Has(3)) {
            // Only the first equal handle is removed; a handle not in the list leaves it
            // unchanged.
            const auto at = std::find(items.begin(), items.end(), call.Handle(3));
            if (at != items.end())
                items.erase(at);
        }
    }
}

// A node given to a continuation list: its index there, or -1.
int indexIn(const TMoveNode& parent, const TMoveNode& node)
{
    // Nodes are matched by address among the parent's children.
    for (size_t i = 0; i < parent.child.size(); ++i)
        if (parent.child[i].get() == &node)
            return int(i);
    return -1;
}

void childListOp(TScriptCall& call, const QString& op, TMoveNode& parent)
{
    THandleTable& handles = call.Handles();
    const int count = int(parent.child.size());
    // The owner is null when the parent's tree belongs to no reachable manager; edits then still
    // happen but mark no record.
    TMoveManage* owner = TreeOwner(parent, ReachableManagers(call));
    bool changed = false;
    if (op == QLatin1String("free")) {
        // A continuation list belongs to its node and cannot be freed on its own.
        throw EScriptError(QStringLiteral("argument 1 is the list of a node's continuations: only lists made with "
                                          "\"create\" can be freed"));
    } else if (op == QLatin1String("count")) {
        call.Return(count);
    } else if (op == QLatin1String("getitem")) {
        call.ReturnHandle(call.Has(3) ? handles.NodeHandle(*parent.child[size_t(CheckedIndex(call, 3, count))])
                                      : nullptr);
    } else if (op == QLatin1String("setitem")) {
        if (!call.Has(4))
            return;
        const int index = CheckedIndex(call, 3, count);
        TMoveNode& node = handles.Node(call.Handle(4), 4);
        // Putting a node where it already is changes nothing and marks nothing.
        if (parent.child[size_t(index)].get() == &node)
            return;
        // The check runs before the old continuation is detached; the detached one goes to
        // KeepOrFree and the new node takes its index.
        CheckAttachable(handles, parent, node);
        handles.KeepOrFree(DetachChild(parent, index, owner));
        AttachDetached(handles, parent, index, node);
        changed = true;
    } else if (op == QLatin1String("clear")) {
        // Detaching from the end keeps the remaining indices valid; afterwards select goes back to
        // 0.
        while (!parent.child.empty())
            handles.KeepOrFree(DetachChild(parent, int(parent.child.size()) - 1, owner));
        parent.select = 0;
        // Clearing an empty list does not count as a change.
        changed = count > 0;
    } else if (op == QLatin1String("add") || op == QLatin1String("insert")) {
        const bool insert = op == QLatin1String("insert");
        if (!call.Has(insert ? 4 : 3))
            return;
        const int index = insert ? CheckedIndex(call, 3, count + 1) : count;
        TMoveNode& node = handles.Node(call.Handle(insert ? 4 : 3), insert ? 4 : 3);
        // A node that is already a continuation of this parent is neither moved nor duplicated.
        if (node.parent == &parent)
            return; // already one of them
        AttachDetached(handles, parent, index, node);
        changed = true;
    } else if (op == QLatin1String("move")) {
        if (!call.Has(4))
            return;
        const int from = CheckedIndex(call, 3, count);
        const int to = CheckedIndex(call, 4, count);
        moveItem(parent.child, from, to);
        // A move onto its own index does not mark the record.
        changed = from != to;
    } else if (op == QLatin1String("delete")) {
        if (!call.Has(3))
            return;
        handles.KeepOrFree(DetachChild(parent, CheckedIndex(call, 3, count), owner));
        changed = true;
    } else if (op == QLatin1String("remove")) {
        THandleKind kind{};
        // Unlike the other words, a missing argument or a handle that is not a node is silently
        // ignored here rather than refused.
        if (!call.Has(3) || !handles.KindOf(call.Handle(3), kind) || kind != THandleKind::Node)
            return;
        const int index = indexIn(parent, handles.Node(call.Handle(3), 3));
        // A node that is not among these continuations leaves the list unchanged.
        if (index < 0)
            return;
        handles.KeepOrFree(DetachChild(parent, index, owner));
        changed = true;
    }
    if (changed && owner)
        owner->SetModified(true);
}

} // namespace

void ListOp(TScriptCall& call)
{
    if (!call.Has(2))
        return;
    const QString op = Word(call, 2);
    if (op == QLatin1String("create"))
        return call.ReturnHandle(call.Handles().Adopt(std::make_unique<TScriptList>()));
    // When the handle is not a script list it stands for a node's continuations, and the tree
    // edits apply.
    const TListRef list = call.Handles().List(call.Handle(1), 1);
    if (list.list)
        scriptListOp(call, op, *list.list);
    else
        childListOp(call, op, *list.node);
}

} // namespace dv::api
