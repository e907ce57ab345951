#pragma once

// A large record for stress tests and benchmarks: a main line of `plies`
// moves (knights going out and back, so any length stays legal) with
// `extra` one-move variations beside every move, about plies * (extra + 1)
// nodes. Names and pieces are left for ValidateTree.

#include "core/MoveGen.h"
#include "core/Rules.h"
#include "record/MoveManage.h"

inline void buildLargeRecord(dv::TMoveManage& m, int plies, int extra)
{
    using namespace dv;
    static const int shuffle[4][4] = {{7, 9, 6, 7}, {7, 0, 6, 2}, {6, 7, 7, 9}, {6, 2, 7, 0}};
    TMoveNode* node = &m.rootmovenode();
    TBoard board = m.header.board;
    TPieceColor side = pcRed;
    for (int ply = 0; ply < plies; ++ply) {
        const int* s = shuffle[ply % 4];
        int added = 0;
        for (const TMove& mv : legalMoves(board, side)) {
            if (added == extra)
                break;
            if (mv.fx == s[0] && mv.fy == s[1] && mv.tx == s[2] && mv.ty == s[3])
                continue;
            auto alt = NewMoveNode();
            alt->from = {std::int8_t(mv.fx), std::int8_t(mv.fy)};
            alt->to = {std::int8_t(mv.tx), std::int8_t(mv.ty)};
            AppendChild(*node, std::move(alt));
            ++added;
        }
        auto next = NewMoveNode();
        next->from = {std::int8_t(s[0]), std::int8_t(s[1])};
        next->to = {std::int8_t(s[2]), std::int8_t(s[3])};
        node->select = int(node->child.size());
        node = AppendChild(*node, std::move(next));
        move(board, s[0], s[1], s[2], s[3]);
        side = opponent(side);
    }
}
