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
        const bool capture = !isEmpty(board.at(m.tx, m.ty));
        move(board, m.fx, m.fy, m.tx, m.ty);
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
    result.moves.assign(moves.begin() + static_cast<std::ptrdiff_t>(afterCapture), moves.end());
    return result;
}

TBoard UCCIPositionBoard(const TUCCIPosition& position, TPieceColor* side)
{
    TBoard board = position.baseBoard;
    for (const TMove m : position.moves)
        move(board, m.fx, m.fy, m.tx, m.ty);
    if (side)
        *side = position.moves.size() % 2 == 0 ? position.baseSide : opponent(position.baseSide);
    return board;
}

QString UCCIMoveText(int fx, int fy, int tx, int ty)
{
    const QChar chars[] = {QChar(u'a' + fx), QChar(u'9' - fy), QChar(u'a' + tx), QChar(u'9' - ty)};
    return QString(chars, 4);
}

bool ParseUCCIMoveText(QStringView text, int& fx, int& fy, int& tx, int& ty)
{
    if (text.size() < 4)
        return false;
    const int x1 = text[0].unicode() - u'a', y1 = 9 - (text[1].unicode() - u'0');
    const int x2 = text[2].unicode() - u'a', y2 = 9 - (text[3].unicode() - u'0');
    if (!inRange(x1, y1) || !inRange(x2, y2))
        return false;
    fx = x1;
    fy = y1;
    tx = x2;
    ty = y2;
    return true;
}

} // namespace dv
