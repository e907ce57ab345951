/*
 * Builds the position sent to an engine as a base board plus the moves after it, with the base
 * moved to the last capture. UCCIPositionBoard replays those moves to get the current board and
 * side.
 */
#include "UCCIPosition.h"

#include "core/Rules.h"

namespace dv {

TUCCIPosition UCCIPositionFromMoves(const TBoard& start, TPieceColor side, int moveNumber,
                                    const std::vector<TMove>& moves)
{
    TUCCIPosition result{start, side, moveNumber, {}};
    TBoard board = start;
    std::size_t afterCapture = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const TMove m = moves[i];
        // Checked before the move is made, since afterwards the target square holds the mover's
        // piece.
        const bool capture = !isEmpty(board.at(m.tx, m.ty));
        move(board, m.fx, m.fy, m.tx, m.ty);
        // The move number grows after each Black move.
        if (side == pcBlack)
            ++moveNumber;
        side = opponent(side);
        if (capture) {
            result.baseBoard = board;
            result.baseSide = side;
            result.baseMoveNumber = moveNumber;
            afterCapture = i + 1;
        }
    }
    // Only the moves after the last capture are kept; with no capture, all of them are kept
    // against the start board.
    result.moves.assign(moves.begin() + static_cast<std::ptrdiff_t>(afterCapture), moves.end());
    return result;
}

TBoard UCCIPositionBoard(const TUCCIPosition& position, TPieceColor* side)
{
    TBoard board = position.baseBoard;
    for (const TMove m : position.moves)
        move(board, m.fx, m.fy, m.tx, m.ty);
    // Sides alternate: with a Red base side and 3 moves, Black is to move.
    if (side)
        *side = position.moves.size() % 2 == 0 ? position.baseSide : opponent(position.baseSide);
    return board;
}

} // namespace dv
