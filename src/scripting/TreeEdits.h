#pragma once

#include "core/TreeMoveNode.h"

#include <memory>
#include <span>

namespace dv {

class TMoveManage;
class THandleTable;

// Changes that scripts make to move trees. A record manager keeps a pointer
// to its current node and the board there: before a subtree leaves a
// manager's tree, the current node moves out of it, so the manager never
// points into freed or detached nodes. Nodes are put into a tree only when
// they belong to none, and never below themselves.

// The manager (of those given) whose tree holds the node, or null.
TMoveManage* TreeOwner(const TMoveNode& node, std::span<TMoveManage* const> managers);

// True when `node` is `top` or lies below it.
bool IsWithin(const TMoveNode& node, const TMoveNode& top);

// Moves the manager's current node up until it is outside `doomed`.
void LeaveSubtree(TMoveManage& manager, const TMoveNode& doomed);

// Takes child `index` out of its parent (the manager's current node first
// moving out of it); the parent's selection stays in range.
std::unique_ptr<TMoveNode> DetachChild(TMoveNode& parent, int index, TMoveManage* owner);

// Puts a node the script holds detached at `index` of the parent's
// continuations (0 to their count); its `parent` and `no` follow its new
// place. Refused (script error) when the node belongs to a tree or the
// parent lies below it; then nothing changed.
void AttachDetached(THandleTable& handles, TMoveNode& parent, int index, TMoveNode& node);
// The checks of AttachDetached alone.
void CheckAttachable(const THandleTable& handles, const TMoveNode& parent, const TMoveNode& node);

// The script's "delete" and "deleteall" of a node, safe for its manager.
void DeleteSelected(TMoveNode& node, TMoveManage* owner);
void DeleteAll(TMoveNode& node, TMoveManage* owner);

} // namespace dv
