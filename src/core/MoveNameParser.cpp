#include "MoveNameParser.h"

#include "NotationTables.h"
#include "Rules.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace dv {

namespace {

// Characters accepted for each piece kind (1..7) and each notation word
// (0..14), tried in this order: the piece rows first, so R is the rook.
constexpr const char16_t* PieceSynonyms[7] = {
    u"车伡砗俥唓硨車RrｒＲ", u"马码傌碼馬HhｈＨ", u"相象像驤EeｅＥ",   u"仕士侍AaａＡ",
    u"帅将帥KkｋＫ將",      u"炮包砲鉋铇軳CcｃＣ", u"兵卒鋲倅PpｐＰ",
};

constexpr const char16_t* WordSynonyms[15] = {
    u"一１壹1",   u"二２贰弍弐2", u"三３叁参參叄弎3", u"四４肆肂銉4", u"五５伍5",
    u"六６陆陸6", u"七７柒7",     u"八８捌8",         u"九９玖9",     u"前偂FfｆＦ",
    u"中MmｍＭ",  u"后後RrｒＲ",  u"进進+＋",         u"退-－",       u"平=.＝．",
};

struct TToken {
    bool piece = false;
    int value = 0; // kind 1..7 for a piece, word 0..14 otherwise
};

bool listed(const char16_t* row, QChar c)
{
    for (; *row; ++row)
        if (*row == c.unicode())
            return true;
    return false;
}

std::optional<TToken> classify(QChar c)
{
    for (int k = 0; k < 7; ++k)
        if (listed(PieceSynonyms[k], c))
            return TToken{true, k + 1};
    for (int w = 0; w < 15; ++w)
        if (listed(WordSynonyms[w], c))
            return TToken{false, w};
    return std::nullopt;
}

constexpr bool isNumber(int word) { return word >= 0 && word <= 8; }
constexpr bool isDirection(int word) { return word >= nwAdvance && word <= nwSideways; }

bool formIsValid(const TToken t[4])
{
    if (t[0].piece && t[1].piece)
        return false;
    if (!t[0].piece && !t[1].piece && !((t[0].value == nwFront || t[0].value == nwRear) && isNumber(t[1].value)))
        return false;
    if (t[0].piece && !isNumber(t[1].value))
        return false;
    if (!t[0].piece && t[0].value <= 3 && !(t[1].piece && t[1].value == pkPawn))
        return false;
    return !t[2].piece && !t[3].piece && isDirection(t[2].value) && isNumber(t[3].value);
}

int fileOfNumber(TPieceColor side, int number) { return side == pcRed ? 8 - number : number; }

std::vector<int> ranksOnFile(const TBoard& b, TPiece p, int x)
{
    std::vector<int> ys;
    for (int y = 0; y < BoardHeight; ++y)
        if (b.at(x, y) == p)
            ys.push_back(y);
    return ys;
}

// Rank of the piece `ordinal` places behind the front one (0 = front).
int fromFront(const std::vector<int>& ys, TPieceColor side, int ordinal)
{
    const int n = static_cast<int>(ys.size());
    return side == pcRed ? ys[ordinal] : ys[n - 1 - ordinal];
}

struct TSource {
    int fx = 0, fy = 0;
    std::optional<int> secondTry; // rank of the other piece of a plain-form file
};

// Front/rear + file: which of the doubled pawns of a file.
std::optional<TSource> pawnOfFile(const TBoard& b, TPieceColor side, int frontOrRear, int number)
{
    const int x = fileOfNumber(side, number);
    const std::vector<int> ys = ranksOnFile(b, {pkPawn, side}, x);
    if (ys.size() < 2)
        return std::nullopt;
    return TSource{x, fromFront(ys, side, frontOrRear == nwFront ? 0 : static_cast<int>(ys.size()) - 1), {}};
}

// Piece + file: the rearmost-by-rank piece first, the first one as a retry.
std::optional<TSource> pieceOnFile(const TBoard& b, TPieceColor side, int kind, int number)
{
    const int x = fileOfNumber(side, number);
    const std::vector<int> ys = ranksOnFile(b, {static_cast<TPieceKind>(kind), side}, x);
    if (ys.empty())
        return std::nullopt;
    TSource s{x, ys.back(), {}};
    if (ys.size() >= 2)
        s.secondTry = ys.front();
    return s;
}

// Prefix + piece: front, rear, middle or an ordinal 二三四 on the file that
// holds enough of these pieces for the prefix.
std::optional<TSource> pieceByPlace(const TBoard& b, TPieceColor side, int prefix, int kind)
{
    int ordinal = 0, needed = 2;
    switch (prefix) {
    case nwFront: break;
    case nwRear: break;
    case nwMiddle: needed = 3; break;
    case 1: ordinal = 1; break;
    case 2: ordinal = 2; needed = 4; break;
    case 3: ordinal = 3; needed = 5; break;
    default: return std::nullopt;
    }
    const TPiece p{static_cast<TPieceKind>(kind), side};
    for (int x = 0; x < BoardWidth; ++x) {
        const std::vector<int> ys = ranksOnFile(b, p, x);
        const int n = static_cast<int>(ys.size());
        // The first doubled file decides, unless it holds too few for the
        // prefix: with three pawns on one file and two on another, the
        // middle pawn is on the file of three.
        if (n < needed)
            continue;
        if (prefix == nwRear)
            return TSource{x, fromFront(ys, side, n - 1), {}};
        if (prefix == nwMiddle)
            return TSource{x, ys[1], {}};
        return TSource{x, fromFront(ys, side, ordinal), {}};
    }
    return std::nullopt;
}

} // namespace

bool parsemovename(const TBoard& board, const QString& name, TPieceColor side, bool checkself, int& fx, int& fy,
                   int& tx, int& ty)
{
    if (name.size() != 4 || (side != pcRed && side != pcBlack))
        return false;
    TToken t[4];
    for (int i = 0; i < 4; ++i) {
        const auto token = classify(name[i]);
        if (!token)
            return false;
        t[i] = *token;
    }
    if (!formIsValid(t))
        return false;

    std::optional<TSource> source;
    TPieceKind kind;
    if (!t[0].piece && !t[1].piece) {
        kind = pkPawn;
        source = pawnOfFile(board, side, t[0].value, t[1].value);
    } else if (t[0].piece) {
        kind = static_cast<TPieceKind>(t[0].value);
        source = pieceOnFile(board, side, kind, t[1].value);
    } else {
        kind = static_cast<TPieceKind>(t[1].value);
        source = pieceByPlace(board, side, t[0].value, kind);
    }
    if (!source)
        return false;

    const int direction = t[2].value, number = t[3].value;
    const int d = fileOfNumber(side, number);
    const int forward = (side == pcRed ? -1 : 1) * (direction == nwRetreat ? -1 : 1);
    int toX = d, toY = source->fy;
    if (direction != nwSideways) {
        switch (kind) {
        case pkKnight:
            toY = source->fy + (std::abs(d - source->fx) == 1 ? 2 : 1) * forward;
            break;
        case pkBishop:
            toY = source->fy + 2 * forward;
            break;
        case pkAdvisor:
            toY = source->fy + forward;
            break;
        default:
            toX = source->fx;
            toY = source->fy + (number + 1) * forward;
        }
    }

    fx = source->fx;
    fy = source->fy;
    tx = toX;
    ty = toY;
    if (canmove(board, fx, fy, tx, ty, checkself))
        return true;
    if (!source->secondTry)
        return false;
    // The plain form names a file, not a piece: the other piece of the file
    // may be the one that can make the step.
    const int shift = *source->secondTry - fy;
    fy += shift;
    ty += shift;
    return canmove(board, fx, fy, tx, ty, checkself);
}

bool movestring(TBoard& board, const QString& name, TPieceColor side, int& fromSquare, int& toSquare)
{
    int fx, fy, tx, ty;
    if (!parsemovename(board, name, side, false, fx, fy, tx, ty)) {
        fromSquare = toSquare = -1;
        return false;
    }
    move(board, fx, fy, tx, ty);
    fromSquare = squareIndex(fx, fy);
    toSquare = squareIndex(tx, ty);
    return true;
}

} // namespace dv
