#pragma once

#include "record/MoveManage.h"

namespace dv {

// The texts of the move tree window, before the interface language's
// conversion. The root: "    ==开始==" with " @" for a comment before the
// first move and " #" when there is no move. A move by Red: its move number
// right-aligned in three places, "." and the name; a move by Black: four
// blanks and the name; then " @" for a comment and " #" for a line's end.
QString MoveTreeRootText(const TMoveManage& record);
QString MoveTreeNodeText(const TMoveManage& record, const TMoveNode& node);

} // namespace dv
