#pragma once

// The selected line of a record as the single-line formats write it.

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

namespace dv {

// The continuation at `select`, the first one when `select` is out of
// range, null at the end of the line. The tree is not changed.
inline const TMoveNode* SelectedContinuation(const TMoveNode& node)
{
    if (node.child.empty())
        return nullptr;
    const int index = node.select >= 0 && node.select < int(node.child.size()) ? node.select : 0;
    return node.child[index].get();
}

// Whether the first move of the record is Red's; any colour but black counts
// as red.
inline bool RedMovesFirst(const TXQDataHeader& header) { return header.color != pcBlack; }

// The move number shown for the ply `no` (1 the first move).
inline int DisplayedMoveNumber(const TXQDataHeader& header, int no)
{
    return header.bout + (RedMovesFirst(header) ? (no - 1) / 2 : no / 2);
}

} // namespace dv
