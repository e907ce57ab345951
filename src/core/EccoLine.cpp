/*
 * Names the first moves of a game in lgSimplified for opening lookup and reads moves back from
 * four-character letter names, replaying them from the initial position and stopping at the first
 * move that fails.
 */
#include "EccoLine.h"

#include "MoveName.h"
#include "MoveNameParser.h"
#include "Rules.h"

#include <QRegularExpression>

namespace dv {

namespace {

constexpr int MiddleFile = 4;

// The letter names write the knight and the bishop N and B; the name reader
// knows them as H and E, as other programs write them.
QString asReadableName(QString name)
{
    for (QChar& c : name) {
        // Lower case maps the same way: 'n' becomes 'h' and 'b' becomes 'e'.
        if (c == QLatin1Char('N') || c == QLatin1Char('n'))
            c = QChar(c.unicode() - 'N' + 'H');
        else if (c == QLatin1Char('B') || c == QLatin1Char('b'))
            c = QChar(c.unicode() - 'B' + 'E');
    }
    return name;
}

TMove mirrored(TMove m)
{
    return TMove{std::uint8_t(8 - m.fx), m.fy, std::uint8_t(8 - m.tx), m.ty};
}

// Red's first move that leaves the middle file decides the side.
bool startsOnTheLeft(const std::vector<TMove>& moves)
{
    // Only even indexes, which are Red's moves, are checked; if none leaves file 4, there is no
    // mirroring.
    for (std::size_t i = 0; i < moves.size(); i += 2)
        if (moves[i].fx != MiddleFile)
            return moves[i].fx < MiddleFile;
    return false;
}

} // namespace

QStringList EccoMoveNames(const std::vector<TMove>& moves)
{
    // A game that opens on Red's left is reflected, so a line and its mirror image get the same
    // names.
    const bool mirror = startsOnTheLeft(moves);
    QStringList names;
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    for (std::size_t i = 0; i < moves.size() && i < std::size_t(EccoPlies); ++i) {
        const TMove m = mirror ? mirrored(moves[i]) : moves[i];
        // A move off the board, one from a square without the mover's piece, or one rejected by
        // canmove ends the names there.
        if (!inRange(m.fx, m.fy) || !inRange(m.tx, m.ty) || board.at(m.fx, m.fy).Color != side ||
            !canmove(board, m.fx, m.fy, m.tx, m.ty, false))
            break;
        names << getmovename(board, m.fx, m.fy, m.tx, m.ty, lgSimplified);
        move(board, m.fx, m.fy, m.tx, m.ty);
        side = opponent(side);
    }
    return names;
}

std::vector<TMove> EccoMovesFromText(const QString& text)
{
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    std::vector<TMove> moves;
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    // The text is read in chunks of four characters, and a trailing chunk shorter than four is
    // ignored.
    for (qsizetype at = 0; at + 4 <= compact.size(); at += 4) {
        int fx = 0, fy = 0, tx = 0, ty = 0;
        if (!parsemovename(board, asReadableName(compact.mid(at, 4)), side, false, fx, fy, tx, ty))
            break;
        moves.push_back(TMove{std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
        move(board, fx, fy, tx, ty);
        side = opponent(side);
    }
    return moves;
}

} // namespace dv
