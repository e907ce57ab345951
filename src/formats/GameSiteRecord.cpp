/*
 * Helpers shared by the readers of game-site records. They reset a header to the standard start
 * position, map raw coordinates to board squares, append a move as the only child, and derive a
 * title from the file name.
 */
#include "GameSiteRecord.h"

#include <QFileInfo>

namespace dv {

void InitGameSiteHeader(TXQDataHeader& header)
{
    InitHeader(header);
    header.board = InitialBoard;
    header.color = pcRed;
    header.bout = 1;
    header.recordtype = 1;
}

TNodeSquare GameSiteSquare(long long x, long long y)
{
    // The range is checked on the wide values before narrowing to `int8`, so a huge coordinate
    // cannot wrap around onto the board.
    if (x < 0 || x >= BoardWidth || y < 0 || y >= BoardHeight)
        return NoSquare;
    return {std::int8_t(x), std::int8_t(y)};
}

TMoveNode* AppendGameSiteMove(TMoveNode& parent, TNodeSquare from, TNodeSquare to)
{
    auto node = NewMoveNode();
    node->from = from;
    node->to = to;
    return AppendChild(parent, std::move(node));
}

QString GameSiteTitle(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // Four characters are always dropped: "game.xqf" gives "game", and a name of four characters
    // or fewer gives an empty title.
    return name.size() > 4 ? name.chopped(4) : QString();
}

} // namespace dv
