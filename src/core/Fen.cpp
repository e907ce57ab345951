/*
 * Converts between a board, with side and counters, and FEN text, and supplies a pattern for
 * finding a FEN board field. Writing walks the ranks from y = 0 and run-length encodes empty cells
 * as digits. Reading splits the board field into ten ranks and places pieces column by column, and
 * only after that reads the side and counters. Piece letters come from PieceLetters, with Red's
 * seven kinds before Black's.
 */
#include "Fen.h"

#include "InternalError.h"

#include <QRegularExpression>

#include <cstring>

namespace dv {

const QString InitialFEN =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

QString PositionToFEN(const TBoard& board, TPieceColor side, int noCaptureCount, int moveNumber)
{
    QString fen;
    fen.reserve(96);
    for (int y = 0; y < BoardHeight; ++y) {
        if (!fen.isEmpty())
            fen += QLatin1Char('/');
        int blanks = 0;
        for (int x = 0; x < BoardWidth; ++x) {
            const TPiece p = board.at(x, y);
            // A color above pcBlack or a kind above pkPawn would index past the letters, so it
            // raises an internal error instead.
            if (p.Color > pcBlack)
                DV_INTERNAL_ERROR(QStringLiteral("Invalid Piece Color = %1").arg(int(p.Color)));
            if (p.Kind > pkPawn)
                DV_INTERNAL_ERROR(QStringLiteral("Invalid Piece id = %1").arg(int(p.Kind)));
            if (isEmpty(p)) {
                ++blanks;
                continue;
            }
            if (blanks > 0) {
                fen += QString::number(blanks);
                blanks = 0;
            }
            // Red kind k uses PieceLetters[k - 1] and Black kind k uses PieceLetters[k + 6], so
            // Black's letters follow Red's seven.
            fen += QLatin1Char(PieceLetters[p.Color == pcRed ? p.Kind - 1 : p.Kind + 6]);
        }
        if (blanks > 0)
            fen += QString::number(blanks);
    }
    fen += side == pcBlack ? QStringLiteral(" b") : QStringLiteral(" w");
    fen += QStringLiteral(" - - %1 %2").arg(noCaptureCount).arg(moveNumber);
    return fen;
}

namespace {

bool readBoardField(QStringView field, TBoard& board)
{
    board = EmptyBoard;
    const auto ranks = field.split(QLatin1Char('/'));
    if (ranks.size() != BoardHeight)
        return false;
    for (int y = 0; y < BoardHeight; ++y) {
        // A long run of digits such as "99999" cannot overflow before the column check stops the
        // next piece.
        long long j = 0; // digits may push the column far past the board
        for (QChar ch : ranks[y]) {
            const char16_t u = ch.unicode();
            if (u >= u'1' && u <= u'9') {
                j += u - u'0';
                continue;
            }
            // Only nonzero ASCII characters are looked up, since strchr would match a zero against
            // the letters' terminator.
            const char* hit = u < 128 && u != 0 ? std::strchr(PieceLetters, char(u)) : nullptr;
            if (!hit || j >= BoardWidth)
                return false;
            // Letter index i gives p = i + 1, kind (p - 1) % 7 + 1 and color (p - 1) / 7 + 1,
            // which reverses the mapping PositionToFEN uses.
            const int p = int(hit - PieceLetters) + 1;
            board.at(int(j), y) = {static_cast<TPieceKind>((p - 1) % 7 + 1),
                                   static_cast<TPieceColor>((p - 1) / 7 + 1)};
            ++j;
        }
    }
    return true;
}

} // namespace

bool FENToPosition(const QString& fen, TBoard& board, TPieceColor& side, int& noCaptureCount,
                   int& moveNumber)
{
    const QString& text = fen.isEmpty() ? InitialFEN : fen;
    const auto fields = QStringView(text).split(QLatin1Char(' '));
    if (fields.isEmpty() || !readBoardField(fields[0], board))
        return false;
    // A text with only a board field fails after the board has already been written.
    if (fields.size() < 2)
        return false;
    // Counters are converted before anything else is written, so a bad counter
    // leaves side and counters as they were.
    const int noCapture = fields.size() > 4 ? StrToInt(fields[4].toString()) : 0;
    // Fields 2 and 3 are not read. Missing counters default to 0 moves without capture and move
    // number 1.
    const int number = fields.size() > 5 ? StrToInt(fields[5].toString()) : 1;
    // Any side field other than "b" means Red.
    side = fields[1] == QLatin1String("b") ? pcBlack : pcRed;
    noCaptureCount = noCapture;
    moveNumber = number;
    return true;
}

const QRegularExpression& FENBoardPattern()
{
    static const QRegularExpression pattern = [] {
        // Each rank matches lazily; the ten ranks are joined by '/' and anchored at the start with
        // \A, and rank widths are not checked.
        const QString rank = QStringLiteral("[rnbakcpRNBAKCP123456789]+?");
        QString text = QStringLiteral("\\A") + rank;
        for (int i = 0; i < 9; ++i)
            text += QLatin1Char('/') + rank;
        return QRegularExpression(text);
    }();
    return pattern;
}

} // namespace dv
