#pragma once

#include "core/Board.h"
#include "core/Rules.h"
#include "core/TreeMoveNode.h"

#include <vector>

namespace dv {

// Walks the moves below `root` in preorder without recursion, carrying the
// position before each move. Every child first gets its parent and number;
// `visit(node, before)` may change the node's move and answers false to drop
// the node with everything below it. Selections left out of range by a drop
// go back to 0. Returns whether anything was dropped.
template <class Visit>
bool walkMoves(TMoveNode& root, const TBoard& start, Visit visit)
{
    struct Pending {
        TMoveNode* node;
        TBoard after; // the position after the node's move
    };
    bool dropped = false;
    std::vector<Pending> pending{{&root, start}};
    while (!pending.empty()) {
        Pending item = pending.back();
        pending.pop_back();
        TMoveNode& node = *item.node;
        std::vector<Pending> children;
        for (auto it = node.child.begin(); it != node.child.end();) {
            TMoveNode& child = **it;
            child.parent = &node;
            child.no = node.no + 1;
            if (!visit(child, item.after)) {
                it = node.child.erase(it);
                dropped = true;
                continue;
            }
            TBoard after = item.after;
            move(after, child.from.x, child.from.y, child.to.x, child.to.y);
            children.push_back({&child, after});
            ++it;
        }
        if (node.select < 0 || node.select >= int(node.child.size()))
            node.select = 0;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return dropped;
}

} // namespace dv
