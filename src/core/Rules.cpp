/*
 * Decides whether a piece may step between two squares: canmove checks squares and colours,
 * optionally asks selfcheck, then applies pieceRuleAllows. selfcheck plays the step on a copy and
 * asks canmove, without the self-check test, whether any enemy piece reaches the mover's king.
 */
#include "Rules.h"

#include "InternalError.h"
#include "MoveGen.h"

#include <cstdlib>

namespace dv {

namespace {

constexpr bool onEvenFile(int x) { return x % 2 == 0; }
constexpr bool inPalaceFiles(int x) { return x >= 3 && x <= 5; }

template <std::size_t N>
bool isOneOf(int x, int y, const int (&points)[N][2])
{
    for (const auto& p : points)
        if (p[0] == x && p[1] == y)
            return true;
    return false;
}

// Cells strictly between two squares on one file or rank that are not empty.
int occupiedBetween(const TBoard& b, int fx, int fy, int tx, int ty)
{
    // sx and sy are each -1, 0 or 1, so the walk moves one cell at a time and stops before the
    // target: (0,0) to (0,3) visits (0,1) and (0,2).
    const int sx = (tx > fx) - (tx < fx);
    const int sy = (ty > fy) - (ty < fy);
    int count = 0;
    for (int x = fx + sx, y = fy + sy; x != tx || y != ty; x += sx, y += sy)
        if (!isEmpty(b.at(x, y)))
            ++count;
    return count;
}

// The piece-movement rules alone (steps after the colour and self-check tests).
bool pieceRuleAllows(const TBoard& b, TPiece piece, int fx, int fy, int tx, int ty)
{
    const int dx = tx - fx, dy = ty - fy;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const bool red = piece.Color == pcRed;
    switch (piece.Kind) {
    case pkRook:
        return (fx == tx || fy == ty) && occupiedBetween(b, fx, fy, tx, ty) == 0;
    case pkKnight:
        // The leg is the cell next to the start along the long side of the jump: from (1,9) to
        // (2,7) it is (1,8).
        if (adx == 1 && ady == 2)
            return isEmpty(b.at(fx, (fy + ty) / 2));
        if (adx == 2 && ady == 1)
            return isEmpty(b.at((fx + tx) / 2, fy));
        return false;
    case pkBishop:
        // Bishops keep to their own half, red ranks 5..9 and black ranks 0..4.
        if (red ? (fy < 5 || ty < 5) : (fy > 4 || ty > 4))
            return false;
        return adx == 2 && ady == 2 && isEmpty(b.at((fx + tx) / 2, (fy + ty) / 2));
    case pkAdvisor:
        if (!inPalaceFiles(fx) || !inPalaceFiles(tx))
            return false;
        if (red ? (fy < 7 || ty < 7) : (fy > 2 || ty > 2))
            return false;
        return adx == 1 && ady == 1;
    // Facing kings are tested before the palace rules, because the other king stands outside the
    // mover's palace ranks.
    case pkKing:
        // Facing kings: the king crosses the open file and takes the other king.
        if (fx == tx && isKind(b.at(tx, ty), pkKing) && occupiedBetween(b, fx, fy, tx, ty) == 0)
            return true;
        if (!inPalaceFiles(fx) || !inPalaceFiles(tx))
            return false;
        if (red ? (fy < 7 || ty < 7) : (fy > 2 || ty > 2))
            return false;
        return adx + ady == 1;
    case pkCannon: {
        if (fx != tx && fy != ty)
            return false;
        const int screens = occupiedBetween(b, fx, fy, tx, ty);
        // Moving needs a clear line; capturing needs exactly one screen of either colour.
        return isEmpty(b.at(tx, ty)) ? screens == 0 : screens == 1;
    }
    case pkPawn:
        if (adx + ady != 1)
            return false;
        // Red advances toward rank 0 and may step sideways only past the river (fy < 5): from
        // (4,6) it may reach (4,5) but not (3,6).
        if (red)
            return ty <= fy && (dx == 0 || fy < 5);
        return ty >= fy && (dx == 0 || fy > 4);
    // Red or black pieces whose kind lies outside 1..7 raise an internal error here.
    default:
        DV_INTERNAL_ERROR(QStringLiteral("Piece not define!"));
    }
}

} // namespace

bool canput(const TBoard&, TPiece piece, int x, int y)
{
    static constexpr int redAdvisor[][2] = {{3, 7}, {5, 7}, {4, 8}, {3, 9}, {5, 9}};
    static constexpr int blackAdvisor[][2] = {{3, 0}, {5, 0}, {4, 1}, {3, 2}, {5, 2}};
    static constexpr int redBishop[][2] = {{2, 5}, {6, 5}, {0, 7}, {4, 7}, {8, 7}, {2, 9}, {6, 9}};
    static constexpr int blackBishop[][2] = {{2, 0}, {6, 0}, {0, 2}, {4, 2}, {8, 2}, {2, 4}, {6, 4}};

    if (!inRange(x, y))
        return false;
    const bool red = piece.Color == pcRed;
    switch (piece.Kind) {
    // A red pawn fits (3,2), beyond the river, and (4,6), but not (3,6), which is on an odd file
    // on its own side.
    case pkPawn:
        if (red)
            return y <= 4 || (y <= 6 && onEvenFile(x));
        return y >= 5 || (y >= 3 && onEvenFile(x));
    case pkAdvisor:
        return red ? isOneOf(x, y, redAdvisor) : isOneOf(x, y, blackAdvisor);
    case pkBishop:
        return red ? isOneOf(x, y, redBishop) : isOneOf(x, y, blackBishop);
    case pkKing:
        return inPalaceFiles(x) && (red ? y >= 7 : y <= 2);
    default:
        // Empty, rook, knight, cannon and undefined kinds may stand anywhere.
        return true;
    }
}

// The first failing test gives false; the self-check test runs before the movement rule, so both
// must pass for true.
bool canmove(const TBoard& board, int fx, int fy, int tx, int ty, bool checkself)
{
    if (!inRange(fx, fy) || !inRange(tx, ty))
        return false;
    if (fx == tx && fy == ty)
        return false;
    const TPiece piece = board.at(fx, fy);
    if (piece.Color != pcRed && piece.Color != pcBlack)
        return false;
    if (board.at(tx, ty).Color == piece.Color)
        return false;
    if (checkself && selfcheck(board, fx, fy, tx, ty))
        return false;
    return pieceRuleAllows(board, piece, fx, fy, tx, ty);
}

bool selfcheck(const TBoard& board, int fx, int fy, int tx, int ty)
{
    TBoard after = board;
    const TPieceColor mover = board.at(fx, fy).Color;
    after.at(tx, ty) = after.at(fx, fy);
    after.at(fx, fy) = NoPiece;

    // The scan keeps the last matching king in rank order, so with several kings of one colour
    // only that one is tested.
    int kx = -1, ky = -1;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (after.at(x, y) == TPiece{pkKing, mover}) {
                kx = x;
                ky = y;
            }
    // A mover left without its king counts as checked, so it has no move that passes checkself.
    if (kx < 0)
        return true;

    const TPieceColor enemy = opponent(mover);
    // checkself is false here, which stops the recursion and lets pinned enemy pieces still give
    // check.
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (after.at(x, y).Color == enemy && canmove(after, x, y, kx, ky, false))
                return true;
    return false;
}

// No legality test: the target is overwritten and the source emptied.
void move(TBoard& board, int fx, int fy, int tx, int ty)
{
    DV_ASSERT(inRange(fx, fy) && inRange(tx, ty));
    board.at(tx, ty) = board.at(fx, fy);
    board.at(fx, fy) = NoPiece;
}

bool findpiece(const TBoard& board, TPiece piece)
{
    for (TPiece p : board.cells)
        if (p == piece)
            return true;
    return false;
}

// A missing king decides first, red's before black's; then a side with no legal move loses, red
// tested first. The side to move plays no part.
TPieceColor getwinner(const TBoard& board)
{
    if (!findpiece(board, {pkKing, pcRed}))
        return pcBlack;
    if (!findpiece(board, {pkKing, pcBlack}))
        return pcRed;
    if (!hasLegalMove(board, pcRed))
        return pcBlack;
    if (!hasLegalMove(board, pcBlack))
        return pcRed;
    return pcNone;
}

} // namespace dv

