#pragma once

#include "TreeMoveNode.h"

namespace dv {

// Merges the line(s) from `source` down into the tree below `target`:
// every path from `source` to a leaf is followed from `target` as far as the
// same moves exist (their comments are merged), and the rest of the path is
// grafted after the existing continuations, so the main line stays first.
// Only nodes up to `limit` plies below `target` are grafted (0: no limit);
// matching goes on below that. Nothing is checked against the position: callers
// merge trees that start from the same position and side to move. `language`
// selects the script of the merge label.
void MergeTree(TMoveNode& target, const TMoveNode& source, int limit, TLanguage language = lgSimplified);

// Adds `addition` to `comment` unless it is empty or already there, after a
// blank line and the label "注解合并：".
void MergeComment(QString& comment, const QString& addition, TLanguage language = lgSimplified);

} // namespace dv
