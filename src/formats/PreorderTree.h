#pragma once

// Move trees stored as a pre-order list of nodes (a node, then its first
// child's subtree, then its second child's, ...) in which every node says
// whether it has children and whether a sibling follows it. Both walks use
// an explicit stack, so lines thousands of plies deep cost no call depth.

#include "core/TreeMoveNode.h"

#include <memory>
#include <vector>

namespace dv {

// Calls visit(node, isRoot, followedBySibling) for every node of the tree
// in pre-order.
template <class Visit>
void WalkPreorder(const TMoveNode& root, Visit visit)
{
    struct Item {
        const TMoveNode* node;
        bool sibling;
    };
    std::vector<Item> pending{{&root, false}};
    while (!pending.empty()) {
        const Item item = pending.back();
        pending.pop_back();
        visit(*item.node, item.node == &root, item.sibling);
        const auto& children = item.node->child;
        for (size_t i = children.size(); i-- > 0;)
            pending.push_back({children[i].get(), i + 1 < children.size()});
    }
}

// What the reader of one stored node learnt about the structure.
struct TPreorderFlags {
    bool leaf = true;     // no children follow
    bool sibling = false; // another child of the same parent follows this node's subtree
};

// Rebuilds the tree below `root` (which the caller has emptied) by calling
// read(node, isRoot, flags) for each stored node: first for the root, then
// for fresh nodes whose `parent` and `no` are already set. A node is
// attached once read succeeds; when it fails the reading stops, the nodes
// read so far stay in the tree and the answer is false.
template <class Read>
bool ReadPreorder(TMoveNode& root, Read read)
{
    TPreorderFlags flags;
    if (!read(root, true, flags))
        return false;
    if (flags.leaf)
        return true;
    struct Frame {
        TMoveNode* node;
        bool more; // another child of this node is still to come
    };
    std::vector<Frame> frames{{&root, true}};
    while (!frames.empty()) {
        if (!frames.back().more) {
            frames.pop_back();
            continue;
        }
        TMoveNode& parent = *frames.back().node;
        auto node = NewMoveNode();
        node->parent = &parent;
        node->no = parent.no + 1;
        if (!read(*node, false, flags))
            return false;
        TMoveNode* attached = AppendChild(parent, std::move(node));
        frames.back().more = flags.sibling;
        if (!flags.leaf)
            frames.push_back({attached, true});
    }
    return true;
}

} // namespace dv
