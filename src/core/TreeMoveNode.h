#pragma once

#include "MoveNameCode.h"
#include "Piece.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// A square as a move node stores it; the root holds -1 (byte 255) in both.
struct TNodeSquare {
    std::int8_t x = 0;
    std::int8_t y = 0;
    friend constexpr bool operator==(TNodeSquare, TNodeSquare) = default;
};

inline constexpr TNodeSquare NoSquare{-1, -1};

// One ply of a record; the root stands for the starting position. A node
// owns its continuations; `parent` only points back. Nodes are always
// reached through their owner and never move in memory, so the back
// pointers stay valid: create them with NewMoveNode and attach them with
// AppendChild. Freeing a node frees its subtree without recursion, so lines
// thousands of plies deep are safe.
struct TMoveNode {
    std::int32_t no = 0;  // ply count from the record's start; 0 at the root
    TNodeSquare from;
    TNodeSquare to;
    TPiece current;       // the piece that moved
    TPiece captured;      // what stood on the target square
    TMoveNameCode name{}; // see MoveNameCode.h
    QString comment;      // after this move; the root's is before the first move
    std::vector<std::unique_ptr<TMoveNode>> child; // index 0 is the main line
    std::int32_t select = 0; // selected continuation
    TMoveNode* parent = nullptr;
    // Something outside the tree holds a reference to this node (a script's
    // handle): its destruction is reported to the watcher. Not copied.
    bool watched = false;

    TMoveNode() = default;
    TMoveNode(const TMoveNode&) = delete;
    TMoveNode& operator=(const TMoveNode&) = delete;
    ~TMoveNode();
};

// Told of the destruction of every node marked `watched`, on the thread that
// destroys it; the script host sets it so that a handle never outlives its
// node. Null (the default) tells nobody.
using TMoveNodeWatcher = void (*)(const TMoveNode* node);
void SetMoveNodeWatcher(TMoveNodeWatcher watcher);

// A node with every field zero or empty.
std::unique_ptr<TMoveNode> NewMoveNode();

// The root of a new tree: number 0, squares -1, no pieces, no name.
std::unique_ptr<TMoveNode> NewRootNode();

// Takes ownership of `node` as the last continuation of `parent`; sets its
// `parent` and `no`.
TMoveNode* AppendChild(TMoveNode& parent, std::unique_ptr<TMoveNode> node);

// Frees every descendant; the node itself stays with its owner.
void FreeSubtree(TMoveNode& node);

// Frees all continuations, clears the comment and `select`; the node's own
// move stays.
void deleteall(TMoveNode& node);

// Frees the selected continuation with its subtree and selects the first
// (scripts know this as "delete"). A `select` out of range with children
// present is a broken tree.
void deleteselected(TMoveNode& node);

// Replaces the destination's continuations with a deep copy of the
// source's and copies its fields (not `parent`). Returns the number of nodes
// copied, the top one included. Safe when one node lies inside the other's
// subtree.
int CopyTree(TMoveNode& destination, const TMoveNode& source);

// Along `parent` for a smaller number, along the selected line for a larger
// one; null when the number is not on that path or negative.
TMoveNode* FindNodeByNo(TMoveNode& node, int no);

// The selected continuation; a `select` out of range is reset to 0 first.
TMoveNode* SelectedChild(TMoveNode& node);

bool IsLeaf(const TMoveNode& node);

// Reflects the moves of the subtree left to right (x := 8 - x) where both
// squares are on the board; pieces and names are left to the caller.
void MirrorTree(TMoveNode& node);

QString GetNodeName(const TMoveNode& node);
void SetNodeName(TMoveNode& node, const QString& name);
QString GetNodeICCS(const TMoveNode& node);

// The first continuation that makes the given move, or null.
TMoveNode* FindChildByMove(const TMoveNode& node, TNodeSquare from, TNodeSquare to);

// Preorder walk of the subtree, without recursion. `visit` must not change
// the continuation lists of nodes it has not visited yet.
template <class Node, class Visit>
void ForEachNode(Node& top, Visit visit)
{
    std::vector<Node*> pending{&top};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        visit(*node);
        for (auto it = node->child.rbegin(); it != node->child.rend(); ++it)
            pending.push_back(it->get());
    }
}

} // namespace dv
