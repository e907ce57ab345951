#pragma once

#include "TreeMoveNode.h"

namespace dv {

// The move `from` stands for, copied into `to`: its squares, pieces, name
// and comment; its place in the tree (`no`, `select`) stays `to`'s.
void CopyMove(TMoveNode& to, const TMoveNode& from);

} // namespace dv
