#pragma once

#include "EngineTestSupport.h"

#include "core/Fen.h"
#include "record/MoveManage.h"

#include <QElapsedTimer>
#include <QThread>

namespace dv::test {

// A new record starting from the FEN (empty: the initial position).
inline bool startRecord(TMoveManage& record, const QString& fen = QString())
{
    record.NewRecord();
    TPieceColor side = pcNone;
    int noCapture = 0, number = 0;
    if (!FENToPosition(fen, record.header.board, side, noCapture, number))
        return false;
    record.header.color = side;
    record.header.bout = number;
    record.ValidateTree();
    return true;
}

// Enters moves in the engine's notation ("h2e2 h9g7"); false at the first
// one the record refuses.
inline bool playMoves(TMoveManage& record, const QString& moves)
{
    for (const TMove m : movesOf(moves))
        if (!record.move(m.fx, m.fy, m.tx, m.ty))
            return false;
    return true;
}

// Lets events run until `done` holds or `limitMs` passed; answers `done`.
template <class Done>
bool runEventsUntil(Done done, qint64 limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// The moves from the record's start to the current node were all legal,
// each for the side whose turn it was.
inline bool lineIsLegal(const TMoveManage& record)
{
    std::vector<const TMoveNode*> line;
    for (const TMoveNode* n = &record.currmovenode(); n->parent; n = n->parent)
        line.push_back(n);
    TBoard board = record.header.board;
    TPieceColor side = record.SideToMoveAt(0);
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        TUCCIAnswer a;
        a.fx = (*it)->from.x;
        a.fy = (*it)->from.y;
        a.tx = (*it)->to.x;
        a.ty = (*it)->to.y;
        if (!isLegalAnswer(board, side, a))
            return false;
        move(board, a.fx, a.fy, a.tx, a.ty);
        side = opponent(side);
    }
    return board == record.board();
}

} // namespace dv::test
