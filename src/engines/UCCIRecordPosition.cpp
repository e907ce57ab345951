/*
 * Builds an engine position from a record. It collects the moves on the path from the current node
 * back to the root, puts them in play order and replays them from the record's header board.
 */
#include "UCCIRecordPosition.h"

#include "record/MoveManage.h"

#include <algorithm>

namespace dv {

TUCCIPosition UCCIPositionFromRecord(const TMoveManage& record)
{
    std::vector<TMove> moves;
    moves.reserve(std::size_t(std::max(record.no(), 0)));
    // The root has no parent and holds no move, so the loop stops before it.
    for (const TMoveNode* node = &record.currmovenode(); node->parent; node = node->parent)
        moves.push_back(TMove{std::uint8_t(node->from.x), std::uint8_t(node->from.y), std::uint8_t(node->to.x),
                              std::uint8_t(node->to.y)});
    std::reverse(moves.begin(), moves.end());
    return UCCIPositionFromMoves(record.header.board, record.SideToMoveAt(0), record.header.bout, moves);
}

} // namespace dv
