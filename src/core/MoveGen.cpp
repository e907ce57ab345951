/*
 * Generates the legal moves of a side and counts perft nodes. The fast path loads the board into a
 * padded mailbox, lists each piece's pseudo-legal steps, and keeps the steps that do not leave the
 * mover's king attacked. Only steps that could expose the king are tested, by make, attacked and
 * unmake. A board the mailbox rejects (an unknown colour or kind, or two kings of one colour) goes
 * to a slow search that calls canmove for every pair of squares. The square, palace and half
 * tables are built at compile time and only read afterwards.
 */
#include "MoveGen.h"

#include "Rules.h"

#include <array>

namespace dv {

namespace {

// A padded mailbox: two guard ranks and files around the board so that knight
// and bishop offsets never leave the array. Square s holds (x, y) at
// (y + 2) * 16 + x + 2.
constexpr int Stride = 16;
// There are 14 rows: the 10 ranks plus two guard rows above and two below; 16 columns hold 9 files
// plus their guards. sq(0, 0) is 2*16+2 = 34 and sq(8, 9) is 11*16+10 = 186.
constexpr int MailboxSize = 14 * Stride;
constexpr int sq(int x, int y) { return (y + 2) * Stride + x + 2; }
// These undo sq: 186 & 15 = 10 gives file 8, and 186 >> 4 = 11 gives rank 9.
constexpr int fileOf(int s) { return (s & 15) - 2; }
constexpr int rankOf(int s) { return (s >> 4) - 2; }

constexpr std::uint8_t Empty = 0;
constexpr std::uint8_t Off = 0x40; // colour bits 0: blocks, never captured
// The colour sits in bits 3-4 and the kind in bits 0-2, so a kind must fit in three bits to
// round-trip through kindOf.
constexpr std::uint8_t cell(TPieceColor c, TPieceKind k) { return std::uint8_t(c << 3 | k); }
constexpr TPieceColor colourOf(std::uint8_t v) { return TPieceColor(v >> 3 & 3); }
constexpr TPieceKind kindOf(std::uint8_t v) { return TPieceKind(v & 7); }

constexpr int Up = -Stride, Down = Stride, Left = -1, Right = 1;
constexpr int Orthogonal[4] = {Up, Down, Left, Right};
constexpr int Diagonal[4] = {Up + Left, Up + Right, Down + Left, Down + Right};
// Knight target offsets with the leg cell seen from the knight's square.
constexpr int KnightTo[8] = {2 * Up + Left, 2 * Up + Right, 2 * Down + Left, 2 * Down + Right,
                             2 * Left + Up, 2 * Left + Down, 2 * Right + Up, 2 * Right + Down};
// KnightLeg[i] is the orthogonal neighbour that must be empty for the jump to KnightTo[i]: a jump
// two up and one left needs the cell directly up to be empty.
constexpr int KnightLeg[8] = {Up, Up, Down, Down, Left, Left, Right, Right};
// The same attacks seen from the attacked square: a knight standing at
// KnightTo[i] from it has its leg at KnightFromLeg[i], next to the target.
constexpr int KnightFromLeg[8] = {Up + Left, Up + Right, Down + Left, Down + Right,
                                  Left + Up, Left + Down, Right + Up, Right + Down};

struct Tables {
    // squares lists the mailbox index of each board cell with x outer and y inner, which fixes the
    // order in which pseudoMoves lists steps.
    std::array<int, BoardCells> squares{};                 // storage order: file by file
    std::array<std::array<bool, MailboxSize>, 3> palace{}; // king and advisor region per colour
    std::array<std::array<bool, MailboxSize>, 3> ownHalf{};
};

constexpr Tables makeTables()
{
    Tables t;
    int i = 0;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const int s = sq(x, y);
            t.squares[i++] = s;
            // Red's side is the high ranks, so its palace is files 3..5 at y 7..9 and its own half
            // is y 5..9; Black's side is mirrored at the low ranks.
            t.palace[pcRed][s] = x >= 3 && x <= 5 && y >= 7;
            t.palace[pcBlack][s] = x >= 3 && x <= 5 && y <= 2;
            t.ownHalf[pcRed][s] = y >= 5;
            t.ownHalf[pcBlack][s] = y <= 4;
        }
    return t;
}

constexpr Tables T = makeTables();

struct Step {
    std::uint8_t from, to;
};

// Bounded by the board: at most 17 targets from each of 90 squares.
struct StepList {
    // The capacity assumes no position gives more than 90 * 17 pseudo-legal steps; add does not
    // check the bound.
    std::array<Step, BoardCells * 17> items;
    int size = 0;
    void add(int from, int to) { items[size++] = {std::uint8_t(from), std::uint8_t(to)}; }
};

class Mailbox {
public:
    // Returns false for a board the fast path does not model exactly.
    bool load(const TBoard& board)
    {
        // Every cell starts as Off, and the board cells are then overwritten, so only the guard
        // rows and columns stay Off.
        m_cells.fill(Off);
        m_kings = {0, 0, 0};
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y) {
                const TPiece p = board.at(x, y);
                std::uint8_t v = Empty;
                if (p.Color != pcNone) {
                    if (p.Color > pcBlack || p.Kind < pkRook || p.Kind > pkPawn)
                        return false;
                    v = cell(p.Color, p.Kind);
                    if (p.Kind == pkKing) {
                        ++m_kings[p.Color];
                        m_kingSquare[p.Color] = sq(x, y);
                    }
                }
                m_cells[sq(x, y)] = v;
            }
        // More than one king of a colour sends the board to the slow path. A board with no king of
        // a colour is accepted; filterLegal then gives that side no moves.
        return m_kings[pcRed] <= 1 && m_kings[pcBlack] <= 1;
    }

    bool attacked(int target, TPieceColor by) const;
    void pseudoMoves(TPieceColor side, StepList& list) const;

    // Keeps the legal steps of `list`, or stops at the first one when firstOnly.
    int filterLegal(TPieceColor side, StepList& list, bool firstOnly);

    // Returns the captured cell, which unmake needs. The king square and king count are kept up to
    // date so that attacked and filterLegal see the position after the step.
    std::uint8_t make(const Step& m)
    {
        const std::uint8_t captured = m_cells[m.to];
        const std::uint8_t moving = m_cells[m.from];
        m_cells[m.to] = moving;
        m_cells[m.from] = Empty;
        if (kindOf(moving) == pkKing)
            m_kingSquare[colourOf(moving)] = m.to;
        // The Empty test keeps an empty target from counting as a captured king, whatever value
        // pkKing has.
        if (kindOf(captured) == pkKing && captured != Empty)
            --m_kings[colourOf(captured)];
        return captured;
    }

    // Must receive the same step and the value that make returned, and must run before any other
    // make on the board.
    void unmake(const Step& m, std::uint8_t captured)
    {
        const std::uint8_t moving = m_cells[m.to];
        m_cells[m.from] = moving;
        m_cells[m.to] = captured;
        if (kindOf(moving) == pkKing)
            m_kingSquare[colourOf(moving)] = m.from;
        if (kindOf(captured) == pkKing && captured != Empty)
            ++m_kings[colourOf(captured)];
    }

    std::uint64_t perft(TPieceColor side, int depth);

private:
    bool capturable(int s, TPieceColor side) const
    {
        const std::uint8_t v = m_cells[s];
        return v == Empty || colourOf(v) == opponent(side);
    }

    std::array<std::uint8_t, MailboxSize> m_cells{};
    std::array<int, 3> m_kings{};
    std::array<int, 3> m_kingSquare{};
};

// Looks outward from square k for each kind of attacker of colour by, instead of generating by's
// moves.
bool Mailbox::attacked(int k, TPieceColor by) const
{
    const std::uint8_t rook = cell(by, pkRook), cannon = cell(by, pkCannon),
                       king = cell(by, pkKing), knight = cell(by, pkKnight),
                       pawn = cell(by, pkPawn), bishop = cell(by, pkBishop),
                       advisor = cell(by, pkAdvisor);
    for (int d : Orthogonal) {
        // Skips to the first occupied cell in this direction. That cell attacks if it is a rook,
        // or a king on the same file (this covers both a one-step king attack and facing kings).
        // Otherwise it acts as a screen, and the next occupied cell beyond it attacks only if it
        // is a cannon.
        int s = k + d;
        while (m_cells[s] == Empty)
            s += d;
        const std::uint8_t first = m_cells[s];
        if (first == Off)
            continue;
        if (first == rook || (first == king && (d == Up || d == Down)))
            return true;
        s += d;
        while (m_cells[s] == Empty)
            s += d;
        if (m_cells[s] == cannon)
            return true;
    }
    // A knight at KnightTo[i] from k attacks only when the leg cell next to it, on the side toward
    // k, is empty.
    for (int i = 0; i < 8; ++i)
        if (m_cells[k + KnightTo[i]] == knight && m_cells[k + KnightFromLeg[i]] == Empty)
            return true;

    // A pawn steps forward, and sideways once it has crossed the river.
    const int forward = by == pcRed ? Up : Down;
    // The pawn stands one step behind k, seen from the pawn's direction of travel: a red pawn
    // (forward Up = -16) attacks k from k + 16.
    if (m_cells[k - forward] == pawn)
        return true;
    // Whether a pawn is on its crossed side is judged at the target square, because a sideways
    // attacker stands on the same rank as k.
    const bool crossed = by == pcRed ? rankOf(k) < 5 : rankOf(k) > 4;
    if (crossed && (m_cells[k + Left] == pawn || m_cells[k + Right] == pawn))
        return true;

    // The target must lie in by's own half, and so must the bishop's square; the midpoint (the
    // eye) must be empty.
    if (T.ownHalf[by][k])
        for (int d : Diagonal)
            if (m_cells[k + 2 * d] == bishop && m_cells[k + d] == Empty && T.ownHalf[by][k + 2 * d])
                return true;
    if (T.palace[by][k]) {
        for (int d : Diagonal)
            if (m_cells[k + d] == advisor && T.palace[by][k + d])
                return true;
        // A king attacks sideways only inside its palace; its attacks along the file were found by
        // the line scan above.
        for (int d : {Left, Right})
            if (m_cells[k + d] == king && T.palace[by][k + d])
                return true;
    }
    return false;
}

// Lists the steps that follow each piece's movement rules, ignoring whether the mover's own king
// is left in check. Squares are visited in T.squares order.
void Mailbox::pseudoMoves(TPieceColor side, StepList& list) const
{
    for (int s : T.squares) {
        const std::uint8_t v = m_cells[s];
        if (v == Empty || colourOf(v) != side)
            continue;
        switch (kindOf(v)) {
        case pkRook:
            for (int d : Orthogonal) {
                int t = s + d;
                for (; m_cells[t] == Empty; t += d)
                    list.add(s, t);
                // A slide stops at the first cell that is not empty: a guard cell or an own piece
                // adds nothing, and an enemy piece is captured.
                if (colourOf(m_cells[t]) == opponent(side))
                    list.add(s, t);
            }
            break;
        case pkCannon:
            for (int d : Orthogonal) {
                int t = s + d;
                for (; m_cells[t] == Empty; t += d)
                    list.add(s, t);
                // Reaching a guard cell without meeting any piece means there is no screen.
                // Otherwise the cannon skips the screen and the empty cells after it, and captures
                // the next piece only if it is an enemy.
                if (m_cells[t] == Off)
                    continue;
                for (t += d; m_cells[t] == Empty; t += d) {
                }
                if (colourOf(m_cells[t]) == opponent(side))
                    list.add(s, t);
            }
            break;
        case pkKnight:
            for (int i = 0; i < 8; ++i)
                if (m_cells[s + KnightLeg[i]] == Empty && capturable(s + KnightTo[i], side))
                    list.add(s, s + KnightTo[i]);
            break;
        case pkBishop:
            if (!T.ownHalf[side][s])
                break;
            for (int d : Diagonal) {
                const int t = s + 2 * d;
                if (m_cells[s + d] == Empty && T.ownHalf[side][t] && capturable(t, side))
                    list.add(s, t);
            }
            break;
        case pkAdvisor:
            if (!T.palace[side][s])
                break;
            for (int d : Diagonal)
                if (T.palace[side][s + d] && capturable(s + d, side))
                    list.add(s, s + d);
            break;
        case pkKing:
            for (int d : Orthogonal) {
                const int t = s + d;
                // An ordinary king step must start and end inside the palace.
                const bool step = T.palace[side][s] && T.palace[side][t] && capturable(t, side);
                if (step)
                    list.add(s, t);
                if (d == Left || d == Right)
                    continue;
                // Facing kings: the open file lets the king take the other one.
                int u = t;
                while (m_cells[u] == Empty)
                    u += d;
                // Facing kings: scanning past t along the file, a king that sees the enemy king
                // takes it as a step. When the enemy king is directly adjacent and the ordinary
                // step was already added, it is not added a second time.
                if (m_cells[u] == cell(opponent(side), pkKing) && !(step && u == t))
                    list.add(s, u);
            }
            break;
        case pkPawn: {
            const int forward = side == pcRed ? Up : Down;
            // capturable rejects guard cells as well as own pieces, so a pawn on the last rank
            // gets no forward step.
            if (capturable(s + forward, side))
                list.add(s, s + forward);
            const bool crossed = side == pcRed ? rankOf(s) < 5 : rankOf(s) > 4;
            if (crossed)
                for (int d : {Left, Right})
                    if (capturable(s + d, side))
                        list.add(s, s + d);
            break;
        }
        default:
            break;
        }
    }
}

// Compacts list in place and keeps the original order. Returns the number of steps kept; with
// firstOnly that number is at most 1.
int Mailbox::filterLegal(TPieceColor side, StepList& list, bool firstOnly)
{
    // A side with no king, or with more than one king, gets no legal moves at all.
    if (m_kings[side] != 1) {
        list.size = 0; // a side without its king has no legal move
        return 0;
    }
    const TPieceColor enemy = opponent(side);
    const int k = m_kingSquare[side];
    const bool inCheck = attacked(k, enemy);
    const int kx = fileOf(k), ky = rankOf(k);
    int kept = 0;
    for (int i = 0; i < list.size; ++i) {
        const Step m = list.items[i];
        // Out of check, a move can only expose the king through a line the
        // king stands on (rook, cannon screen, facing kings) or a knight leg
        // or bishop eye next to it; any other move is legal as it stands.
        const bool risky = inCheck || m.from == k || fileOf(m.from) == kx || rankOf(m.from) == ky ||
                           fileOf(m.to) == kx || rankOf(m.to) == ky ||
                           ((fileOf(m.from) - kx) * (fileOf(m.from) - kx) == 1 &&
                            (rankOf(m.from) - ky) * (rankOf(m.from) - ky) == 1);
        // A step that is not risky counts as legal without being played on the board.
        bool legal = true;
        if (risky) {
            const std::uint8_t captured = make(m);
            legal = !attacked(m_kingSquare[side], enemy);
            unmake(m, captured);
        }
        if (legal) {
            list.items[kept++] = m;
            if (firstOnly)
                break;
        }
    }
    list.size = kept;
    return kept;
}

std::uint64_t Mailbox::perft(TPieceColor side, int depth)
{
    StepList list;
    pseudoMoves(side, list);
    // When depth is 1, the leaf level is counted from the size of the legal list, without playing
    // those moves. depth must be at least 1; the public perft handles 0 and below.
    const int n = filterLegal(side, list, false);
    if (depth == 1)
        return std::uint64_t(n);
    std::uint64_t nodes = 0;
    for (int i = 0; i < n; ++i) {
        // The child nodes are counted with the board changed in place, and unmake restores it
        // before the next step.
        const std::uint8_t captured = make(list.items[i]);
        nodes += perft(opponent(side), depth - 1);
        unmake(list.items[i], captured);
    }
    return nodes;
}

// The rule-by-rule answer, for boards the mailbox does not model.
std::vector<TMove> literalLegalMoves(const TBoard& board, TPieceColor side, bool firstOnly)
{
    std::vector<TMove> moves;
    for (int fx = 0; fx < BoardWidth; ++fx)
        for (int fy = 0; fy < BoardHeight; ++fy) {
            if (board.at(fx, fy).Color != side)
                continue;
            for (int tx = 0; tx < BoardWidth; ++tx)
                for (int ty = 0; ty < BoardHeight; ++ty)
                    if (canmove(board, fx, fy, tx, ty, true)) {
                        moves.push_back({std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx),
                                         std::uint8_t(ty)});
                        if (firstOnly)
                            return moves;
                    }
        }
    return moves;
}

std::uint64_t literalPerft(TBoard& board, TPieceColor side, int depth)
{
    // The slow path asks canmove about every own piece and every one of the 90 target squares.
    const std::vector<TMove> moves = literalLegalMoves(board, side, false);
    if (depth == 1)
        return moves.size();
    std::uint64_t nodes = 0;
    for (const TMove& m : moves) {
        // Both cells are saved before move, and are written back by hand once the subtree has been
        // counted.
        const TPiece moving = board.at(m.fx, m.fy), captured = board.at(m.tx, m.ty);
        move(board, m.fx, m.fy, m.tx, m.ty);
        nodes += literalPerft(board, opponent(side), depth - 1);
        board.at(m.fx, m.fy) = moving;
        board.at(m.tx, m.ty) = captured;
    }
    return nodes;
}

std::vector<TMove> generate(const TBoard& board, TPieceColor side, bool firstOnly)
{
    Mailbox box;
    // A board the mailbox rejects is answered by the rule-by-rule search instead.
    if (!box.load(board))
        return literalLegalMoves(board, side, firstOnly);
    StepList list;
    box.pseudoMoves(side, list);
    box.filterLegal(side, list, firstOnly);
    std::vector<TMove> moves;
    moves.reserve(list.size);
    for (int i = 0; i < list.size; ++i) {
        const Step m = list.items[i];
        // Mailbox squares are turned back into board coordinates with fileOf and rankOf.
        moves.push_back({std::uint8_t(fileOf(m.from)), std::uint8_t(rankOf(m.from)),
                         std::uint8_t(fileOf(m.to)), std::uint8_t(rankOf(m.to))});
    }
    return moves;
}

} // namespace

std::vector<TMove> legalMoves(const TBoard& board, TPieceColor side)
{
    return generate(board, side, false);
}

int countLegalMoves(const TBoard& board, TPieceColor side)
{
    // Builds the full move list only to take its size.
    return int(generate(board, side, false).size());
}

bool hasLegalMove(const TBoard& board, TPieceColor side)
{
    // firstOnly stops at the first legal move, which is enough to answer yes or no.
    return !generate(board, side, true).empty();
}

std::uint64_t perft(const TBoard& board, TPieceColor side, int depth)
{
    // A depth of zero or below counts the position itself as a single node.
    if (depth <= 0)
        return 1;
    Mailbox box;
    if (box.load(board))
        return box.perft(side, depth);
    // The slow perft makes and undoes moves on a board, so it works on a copy and leaves the
    // caller's const board untouched.
    TBoard scratch = board;
    return literalPerft(scratch, side, depth);
}

} // namespace dv
