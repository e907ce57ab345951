#include "MoveName.h"

#include "InternalError.h"
#include "NotationTables.h"
#include "Rules.h"

#include <cstdlib>

namespace dv {

namespace {

// Files are numbered from each player's own right.
int fileIndex(TPieceColor side, int x) { return side == pcRed ? 8 - x : x; }

int countOnFile(const TBoard& b, TPiece p, int x)
{
    int n = 0;
    for (int y = 0; y < BoardHeight; ++y)
        n += b.at(x, y) == p;
    return n;
}

// 1-based place of (x, y) among the equal pieces of its file, counted from
// the mover's front (Red's front is the top of the board).
int placeFromFront(const TBoard& b, TPiece p, int x, int y)
{
    int place = 0;
    if (p.Color == pcRed) {
        for (int r = 0; r <= y; ++r)
            place += b.at(x, r) == p;
    } else {
        for (int r = BoardHeight - 1; r >= y; --r)
            place += b.at(x, r) == p;
    }
    return place;
}

class TNamer {
public:
    TNamer(const TBoard& b, int fx, int fy, int tx, int ty, TLanguage language)
        : m_board(b), m_fx(fx), m_fy(fy), m_tx(tx), m_ty(ty), m_language(language)
    {
        DV_ASSERT(inRange(fx, fy) && inRange(tx, ty));
        m_piece = b.at(fx, fy);
        DV_ASSERT(!isEmpty(m_piece));
        DV_ASSERT(m_piece.Kind <= pkPawn && m_piece.Color <= pcBlack);
    }

    QString name() const { return pieceAndFile() + directionAndTarget(); }

private:
    QChar word(int index) const { return NotationWord(m_language, m_piece.Color, index); }
    QChar pieceName() const { return PieceName(m_language, m_piece.Color, m_piece.Kind); }
    QChar fileNumber(int x) const { return word(fileIndex(m_piece.Color, x)); }

    QString pieceAndFile() const
    {
        const int sameFile = countOnFile(m_board, m_piece, m_fx);
        if (sameFile == 1)
            return QString(pieceName()) + fileNumber(m_fx);
        if (m_piece.Kind == pkPawn)
            return doubledPawn(sameFile);
        if (sameFile == 2)
            return twin();
        // Three or more of a kind on one file only come from hand-made
        // positions: name them by their place, which the reader understands.
        return QString(placePrefix(placeFromFront(m_board, m_piece, m_fx, m_fy), sameFile)) + pieceName();
    }

    // front / rear, middle for the third of three, else the ordinal 二三四
    // taken from Red's row for both sides.
    QChar placePrefix(int place, int count) const
    {
        if (place == 1)
            return word(nwFront);
        if (place == count)
            return word(nwRear);
        if (count < 4)
            return word(nwMiddle);
        return NotationWord(m_language, pcRed, place - 1);
    }

    QString doubledPawn(int onFile) const
    {
        int doubledFiles = 0;
        for (int x = 0; x < BoardWidth; ++x)
            doubledFiles += countOnFile(m_board, m_piece, x) >= 2;
        const int place = placeFromFront(m_board, m_piece, m_fx, m_fy);
        if (doubledFiles == 1)
            return QString(placePrefix(place, onFile)) + pieceName();
        // Several doubled files: front and rear pawns say which file; the
        // middle one of three is the only one there is.
        if (place == 1)
            return QString(word(nwFront)) + fileNumber(m_fx);
        if (place == onFile)
            return QString(word(nwRear)) + fileNumber(m_fx);
        return QString(word(nwMiddle)) + pieceName();
    }

    // Two equal pieces on the file: front/rear only when the other one could
    // make the same step; otherwise the plain form is unambiguous because
    // the reader tries both pieces of the file.
    QString twin() const
    {
        const int dx = m_tx - m_fx, dy = m_ty - m_fy;
        int able = 0, moverIndex = 0;
        for (int y = 0; y < BoardHeight; ++y) {
            if (m_board.at(m_fx, y) != m_piece || !canmove(m_board, m_fx, y, m_fx + dx, y + dy, false))
                continue;
            if (y == m_fy)
                moverIndex = able;
            ++able;
        }
        if (able < 2)
            return QString(pieceName()) + fileNumber(m_fx);
        const bool upper = moverIndex == 0;
        const bool front = m_piece.Color == pcRed ? upper : !upper;
        return QString(word(front ? nwFront : nwRear)) + pieceName();
    }

    QString directionAndTarget() const
    {
        if (m_fy == m_ty)
            return QString(word(nwSideways)) + fileNumber(m_tx);
        const bool towardsTop = m_ty < m_fy;
        const bool advance = m_piece.Color == pcRed ? towardsTop : !towardsTop;
        const QChar direction = word(advance ? nwAdvance : nwRetreat);
        switch (m_piece.Kind) {
        case pkKnight:
        case pkBishop:
        case pkAdvisor:
            return QString(direction) + fileNumber(m_tx);
        default:
            return QString(direction) + word(std::abs(m_fy - m_ty) - 1);
        }
    }

    const TBoard& m_board;
    int m_fx, m_fy, m_tx, m_ty;
    TLanguage m_language;
    TPiece m_piece;
};

} // namespace

QString getmovename(const TBoard& board, int fx, int fy, int tx, int ty, TLanguage language)
{
    return TNamer(board, fx, fy, tx, ty, language).name();
}

TMoveNameCode getmovecode(const TBoard& board, int fx, int fy, int tx, int ty, TLanguage language)
{
    const QString name = getmovename(board, fx, fy, tx, ty, language);
    return language == lgEnglish ? NoNameCode : TextToNameCode(name);
}

} // namespace dv
