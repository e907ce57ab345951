#pragma once

#include "core/TreeMoveNode.h"
#include "record/MoveManage.h"

namespace dv {

// Where the analysis board starts: a position, its side to move and the
// move shown as the last one.
struct TAnalysisStart {
    TBoard board = EmptyBoard;
    TPieceColor side = pcRed;
    TNodeSquare from = NoSquare;
    TNodeSquare to = NoSquare;
};

// The record's current position, or with `fromPreviousMove` the position
// before its current move (the same as the current one at the start, which
// has no move before it).
TAnalysisStart AnalysisStartOf(const TMoveManage& record, bool fromPreviousMove);

// Makes `analysis` a single line with no undo: a new move replaces the rest
// of the line and nothing is kept to undo.
void MakeAnalysisRecord(TMoveManage& analysis);

// Empties `analysis` and starts it at `start` (move number 1, no-capture
// counter 0), sending no notification; the caller sends one.
void RestartAnalysisRecord(TMoveManage& analysis, const TAnalysisStart& start);

// Enters the analysis line into `record` as one edit: with
// `fromPreviousMove` the record first steps back one move, then every move
// of the line is entered by its squares, following a continuation that is
// there already and adding a new one as a variation, so that nothing of the
// record is replaced. False, the record unchanged, when the record cannot be
// edited or the line is empty.
bool WriteAnalysisLine(TMoveManage& record, const TMoveManage& analysis, bool fromPreviousMove);

} // namespace dv
