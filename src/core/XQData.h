#pragma once

#include "TreeMoveNode.h"
#include "XQDataHeader.h"

#include <vector>

namespace dv {

// One item of the flat preorder form of a record, as older data hands a
// whole record over.
struct TSimpMoveNode {
    std::int32_t no = 0; // depth; 0 for the first item, the root
    TNodeSquare from = NoSquare;
    TNodeSquare to = NoSquare;
    std::int32_t select = 0;
    QString name; // not used when building a tree
    QString comment;
};

// A header and the flat list: the children of an item are the following
// items one deeper, up to the first item that is not deeper than it.
struct TXQData {
    TXQDataHeader header;
    std::vector<TSimpMoveNode> moves;
};

// Back to the initial header and no moves.
void ClearXQData(TXQData& data);

// Replaces the continuations of `root` by the tree the list describes: the
// first item gives the root's comment and selection (its squares become -1),
// the others become nodes with their squares, comment and selection; an
// item that is nobody's child is skipped with what hangs below it. Pieces and
// names are left for the caller, who checks the moves in their positions.
// A selection out of range becomes 0. Returns the number of nodes, the root
// included; 0 for an empty list.
int BuildTreeFromFlat(const std::vector<TSimpMoveNode>& moves, TMoveNode& root);

} // namespace dv
