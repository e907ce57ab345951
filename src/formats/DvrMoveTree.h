#pragma once

#include "ByteReader.h"

#include "core/TreeMoveNode.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace dv {

// The move tree part of a DVR stream: every node in pre-order as flags,
// selected child, from and to square, and its comment when it has one.

// Appends the tree in the current version's coding.
void WriteDvrTree(QByteArray& out, const TMoveNode& root);

// Rebuilds the tree below the emptied `root`, decoding squares as `version`
// stored them. Without `keepSelections` every `select` stays 0. False when
// the data ends inside a node; the nodes read completely stay in the tree.
bool ReadDvrTree(TByteReader& reader, TMoveNode& root, std::int32_t version, bool keepSelections);

// One stored node as it comes in the stream.
struct TDvrNode {
    TNodeSquare from = NoSquare, to = NoSquare; // NoSquare for the root
    std::uint8_t select = 0;
    QByteArrayView comment; // UTF-16LE, empty when the node has none
    bool leaf = true;       // no children follow
    bool sibling = false;   // another child of the same parent follows this node's subtree
};

// Reads the next node; false when the data ends inside it.
bool ReadDvrNode(TByteReader& reader, std::int32_t version, bool isRoot, TDvrNode& node);

// Calls visit(node, depth) for every stored node in pre-order (the root at
// depth 0) without building the tree, for readers that only pass through
// it. False when the data ends inside the tree, after visiting the nodes
// read whole.
template <class Visit>
bool WalkDvrTree(TByteReader& reader, std::int32_t version, Visit visit)
{
    TDvrNode node;
    if (!ReadDvrNode(reader, version, true, node))
        return false;
    visit(node, 0);
    // One flag per open level: another child of that level's node is still to come.
    std::vector<bool> more;
    if (!node.leaf)
        more.push_back(true);
    while (!more.empty()) {
        if (!more.back()) {
            more.pop_back();
            continue;
        }
        if (!ReadDvrNode(reader, version, false, node))
            return false;
        visit(node, int(more.size()));
        more.back() = node.sibling;
        if (!node.leaf)
            more.push_back(true);
    }
    return true;
}

} // namespace dv
