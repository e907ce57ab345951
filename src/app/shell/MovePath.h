#pragma once

#include "record/MoveManage.h"

#include <utility>
#include <vector>

namespace dv {

// A node named by the moves from the root to it. Views that list the tree
// keep these instead of node pointers: the record may change under them,
// and a path that no longer leads anywhere is found out, never followed
// into freed nodes.
using TMovePath = std::vector<std::pair<TNodeSquare, TNodeSquare>>;

TMovePath MovePathOf(const TMoveNode& node);
// The node the path leads to in this tree, or null.
const TMoveNode* FindMovePath(const TMoveNode& root, const TMovePath& path);
// Selects the continuations along the path and goes to its node with one
// change notification; false, the record untouched, when the record no
// longer holds the path.
bool GoToMovePath(TMoveManage& record, const TMovePath& path);

} // namespace dv
