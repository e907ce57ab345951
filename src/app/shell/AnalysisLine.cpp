/*
 * Sets up a separate analysis record from a position of the main record and copies the line played
 * there back into it. AnalysisStartOf picks the start position and side, MakeAnalysisRecord and
 * RestartAnalysisRecord prepare the analysis record, and WriteAnalysisLine walks the analysis
 * record's selected path and replays it into the main record as a single edit.
 */
#include "AnalysisLine.h"

#include <algorithm>
#include <vector>

namespace dv {

TAnalysisStart AnalysisStartOf(const TMoveManage& record, bool fromPreviousMove)
{
    const TMoveNode& node = record.currmovenode();
    TAnalysisStart start;
    // At the record's start there is no move to take back, so asking for the previous move falls
    // back to the current position.
    if (!fromPreviousMove || record.IsFirst()) {
        start.board = record.board();
        start.side = record.currcolor();
        start.from = node.from;
        start.to = node.to;
        return start;
    }
    // The move taken back: its piece returns to the source and whatever it
    // took (perhaps nothing) to the target.
    start.board = record.board();
    start.board.at(node.from.x, node.from.y) = node.current;
    start.board.at(node.to.x, node.to.y) = node.captured;
    // The side to move before the taken-back move is the other side.
    start.side = record.currcolor() == pcRed ? pcBlack : pcRed;
    // The shown last move becomes the parent's move; when the parent is the root there is none,
    // and start keeps NoSquare.
    if (node.parent && node.parent->parent) {
        start.from = node.parent->from;
        start.to = node.parent->to;
    }
    return start;
}

void MakeAnalysisRecord(TMoveManage& analysis)
{
    analysis.AllowVariations = false;
    analysis.KeepsUndo = false;
}

void RestartAnalysisRecord(TMoveManage& analysis, const TAnalysisStart& start)
{
    // Notifications are restored to their earlier setting afterwards, not forced on.
    const bool notify = analysis.NotifyEnabled;
    analysis.NotifyEnabled = false;
    analysis.NewRecord();
    analysis.header.board = start.board;
    analysis.header.color = start.side;
    analysis.header.bout = 1;
    analysis.header.noeatstep = 0;
    analysis.RevalidateTree();
    // After the tree is renewed, which clears the root's squares.
    analysis.rootmovenode().from = start.from;
    analysis.rootmovenode().to = start.to;
    analysis.NotifyEnabled = notify;
}

bool WriteAnalysisLine(TMoveManage& record, const TMoveManage& analysis, bool fromPreviousMove)
{
    std::vector<const TMoveNode*> line;
    for (const TMoveNode* node = &analysis.rootmovenode(); !node->child.empty();) {
        // Follows each node's selected child; select is clamped to the child range, so select 5
        // with 3 children takes child 2.
        node = node->child[size_t(std::clamp(node->select, 0, int(node->child.size()) - 1))].get();
        line.push_back(node);
    }
    if (line.empty())
        return false;
    return record.EditAsOneStep([&] {
        // The record steps back as well, so the line is entered from the position the analysis
        // started from.
        if (fromPreviousMove && !record.IsFirst())
            record.Prev();
        for (const TMoveNode* node : line)
            if (!record.move(node->from.x, node->from.y, node->to.x, node->to.y))
                break; // the record's rules refuse it: the line ends here
    });
}

} // namespace dv
