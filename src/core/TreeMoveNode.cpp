/*
 * Manages the move tree: nodes own their continuations through unique_ptr and point back through
 * `parent`, and freeing, copying and searching walk with explicit stacks or loops rather than
 * recursion, so very deep lines cannot exhaust the call stack. AppendChild sets the back pointer
 * and ply number of each attached node. CopyTree builds into a scratch node before clearing the
 * destination. The destructor hands a non-empty subtree to FreeSubtree and then reports watched
 * nodes to the registered watcher.
 */
#include "TreeMoveNode.h"

#include "Board.h"
#include "Iccs.h"
#include "InternalError.h"
#include "MoveCopy.h"

#include <atomic>

namespace dv {

namespace {

// Besides what CopyMove takes, copies the ply number and selection; parent, children and `watched`
// are not touched.
void copyFields(TMoveNode& to, const TMoveNode& from)
{
    CopyMove(to, from);
    to.no = from.no;
    to.select = from.select;
}

bool onBoard(TNodeSquare s) { return inRange(s.x, s.y); }

// Atomic, so a watcher stored on one thread is seen by a node destroyed on another; the acquire
// load pairs with the release store in SetMoveNodeWatcher.
std::atomic<TMoveNodeWatcher> nodeWatcher{nullptr};

} // namespace

TMoveNode::~TMoveNode()
{
    // Descendants are freed iteratively before the member vector is destroyed; otherwise each
    // child's destructor would destroy its own children, nesting one call per ply.
    if (!child.empty())
        FreeSubtree(*this);
    if (watched)
        if (const TMoveNodeWatcher watcher = nodeWatcher.load(std::memory_order_acquire))
            watcher(this);
}

void SetMoveNodeWatcher(TMoveNodeWatcher watcher) { nodeWatcher.store(watcher, std::memory_order_release); }

std::unique_ptr<TMoveNode> NewMoveNode() { return std::make_unique<TMoveNode>(); }

std::unique_ptr<TMoveNode> NewRootNode()
{
    auto root = NewMoveNode();
    root->from = NoSquare;
    root->to = NoSquare;
    return root;
}

TMoveNode* AppendChild(TMoveNode& parent, std::unique_ptr<TMoveNode> node)
{
    DV_ASSERT(node != nullptr);
    node->parent = &parent;
    // The ply number is always one more than the parent's, whatever the node carried before.
    node->no = parent.no + 1;
    parent.child.push_back(std::move(node));
    return parent.child.back().get();
}

void FreeSubtree(TMoveNode& node)
{
    // Detach before destroying, so that no destructor recurses.
    std::vector<std::unique_ptr<TMoveNode>> pending = std::move(node.child);
    node.child.clear();
    while (!pending.empty()) {
        // Each popped node's children go onto the stack and its list is cleared, so when `doomed`
        // goes out of scope its destructor finds no children and frees only itself.
        std::unique_ptr<TMoveNode> doomed = std::move(pending.back());
        pending.pop_back();
        for (auto& c : doomed->child)
            pending.push_back(std::move(c));
        doomed->child.clear();
    }
}

void deleteall(TMoveNode& node)
{
    FreeSubtree(node);
    node.comment.clear();
    node.select = 0;
}

void deleteselected(TMoveNode& node)
{
    // A leaf with `select` 0 has nothing to delete and returns quietly.
    if (node.child.empty() && node.select == 0)
        return;
    DV_ASSERT(node.select >= 0 && node.select < static_cast<int>(node.child.size()));
    std::unique_ptr<TMoveNode> doomed = std::move(node.child[node.select]);
    node.child.erase(node.child.begin() + node.select);
    node.select = 0;
    FreeSubtree(*doomed);
}

int CopyTree(TMoveNode& destination, const TMoveNode& source)
{
    // Copy into a scratch node first: the destination may be an ancestor of
    // the source, and clearing it would free what is being copied.
    auto copy = NewMoveNode();
    copyFields(*copy, source);
    int count = 1;
    // Counts every node copied, the top included: a source with two children, one of which has a
    // child of its own, returns 4.
    std::vector<std::pair<const TMoveNode*, TMoveNode*>> pending{{&source, copy.get()}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto& c : from->child) {
            TMoveNode* made = AppendChild(*to, NewMoveNode());
            copyFields(*made, *c);
            pending.emplace_back(c.get(), made);
            ++count;
        }
    }
    // Clearing the destination only now is possible because the finished copy no longer refers to
    // the source.
    deleteall(destination);
    copyFields(destination, *copy);
    destination.child = std::move(copy->child);
    // The children were appended under the scratch node, so they must be pointed at the
    // destination before the scratch node is destroyed, by then empty.
    for (auto& c : destination.child)
        c->parent = &destination;
    return count;
}

TMoveNode* FindNodeByNo(TMoveNode& node, int no)
{
    if (no < 0)
        return nullptr;
    TMoveNode* p = &node;
    // At node 5, asking for 2 climbs three parents and asking for 7 follows the selected child
    // twice; the walk yields null when the root's null parent or the end of the line is reached
    // first.
    if (no < p->no) {
        while (p && p->no != no)
            p = p->parent;
    } else {
        while (p && p->no != no)
            p = SelectedChild(*p);
    }
    return p;
}

TMoveNode* SelectedChild(TMoveNode& node)
{
    if (node.child.empty())
        return nullptr;
    // A side effect: an out-of-range `select` is rewritten, even when called from FindNodeByNo.
    if (node.select < 0 || node.select >= static_cast<int>(node.child.size()))
        node.select = 0;
    return node.child[node.select].get();
}

bool IsLeaf(const TMoveNode& node) { return node.child.empty(); }

void MirrorTree(TMoveNode& node)
{
    ForEachNode(node, [](TMoveNode& n) {
        // The root's squares are -1 and so off the board, which leaves the root unchanged.
        if (!onBoard(n.from) || !onBoard(n.to))
            return;
        // Files 0..8 map onto 8..0, for example 2 becomes 6.
        n.from.x = static_cast<std::int8_t>(8 - n.from.x);
        n.to.x = static_cast<std::int8_t>(8 - n.to.x);
    });
}

QString GetNodeName(const TMoveNode& node) { return NameCodeToText(node.name); }

void SetNodeName(TMoveNode& node, const QString& name) { node.name = TextToNameCode(name); }

QString GetNodeICCS(const TMoveNode& node) { return geticcs(node.from.x, node.from.y, node.to.x, node.to.y); }

TMoveNode* FindChildByMove(const TMoveNode& node, TNodeSquare from, TNodeSquare to)
{
    for (const auto& c : node.child)
        if (c->from == from && c->to == to)
            return c.get();
    return nullptr;
}

} // namespace dv
