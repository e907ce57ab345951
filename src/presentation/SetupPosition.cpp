/*
 * Checks a hand-set Chinese chess position for the first reason it cannot start a game, words that
 * reason as a message, and reads FEN text pasted for setup. FindSetupProblem runs three board
 * scans in a fixed order and returns the first hit. SetupProblemText words that result in
 * simplified text and then converts it to the script of the chosen language.
 */
#include "SetupPosition.h"

#include "core/CoreServices.h"
#include "core/Fen.h"
#include "core/InternalError.h"
#include "core/NotationTables.h"
#include "core/Rules.h"

#include <QRegularExpression>

#include <array>

namespace dv {

namespace {

// Pieces of each kind in a full set, by kind.
constexpr std::array<int, 8> FullSet = {0, 2, 2, 2, 2, 1, 2, 5};

bool isPiece(TPiece piece)
{
    return piece.Kind >= pkRook && piece.Kind <= pkPawn && (piece.Color == pcRed || piece.Color == pcBlack);
}

TSetupProblem tooMany(const TBoard& board)
{
    // Counts are kept per colour and kind, and the scan stops at the first piece that goes over
    // its full-set number. A third red rook is reported as soon as it is met, with no square.
    int counts[3][8] = {};
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const TPiece piece = board.at(x, y);
            if (isPiece(piece) && ++counts[piece.Color][piece.Kind] > FullSet[piece.Kind])
                return {TSetupProblemKind::TooMany, piece, -1, -1, FullSet[piece.Kind]};
        }
    return {};
}

TSetupProblem misplaced(const TBoard& board)
{
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const TPiece piece = board.at(x, y);
            if (isPiece(piece) && !canput(board, piece, x, y))
                return {TSetupProblemKind::Misplaced, piece, x, y};
        }
    return {};
}

TSetupProblem facingKings(const TBoard& board)
{
    for (int x = 0; x < BoardWidth; ++x) {
        // Walking down a file, a black king followed directly by the red
        // king faces it.
        bool blackKingAbove = false;
        for (int y = 0; y < BoardHeight; ++y) {
            const TPiece piece = board.at(x, y);
            if (isEmpty(piece))
                continue;
            if (blackKingAbove && isKind(piece, pkKing) && piece.Color == pcRed)
                return {TSetupProblemKind::FacingKings};
            // Empty squares are skipped above, so only pieces touch this flag: a black king sets
            // it for the next piece met, and any piece between the kings clears it.
            blackKingAbove = isKind(piece, pkKing) && piece.Color == pcBlack;
        }
    }
    return {};
}

QString pieceText(TPiece piece)
{
    return QString(piece.Color == pcRed ? u'红' : u'黑') + PieceName(lgSimplified, piece.Color, piece.Kind);
}

} // namespace

TSetupProblem FindSetupProblem(const TBoard& board)
{
    // The order decides which problem the user sees when several hold. The loop stops at the first
    // problem that is set, tested through its bool conversion.
    for (auto check : {tooMany, misplaced, facingKings})
        if (const TSetupProblem problem = check(board))
            return problem;
    return {};
}

QString SetupProblemText(const TSetupProblem& problem, TLanguage language)
{
    QString detail;
    switch (problem.kind) {
    case TSetupProblemKind::None:
        return {};
    case TSetupProblemKind::TooMany:
        detail = QStringLiteral("%1多于%2个。").arg(pieceText(problem.piece)).arg(problem.allowed);
        break;
    // For x = 2, y = 9 the square reads "C0", and y = 0 gives rank 9.
    case TSetupProblemKind::Misplaced:
        // The square as coordinate moves name it: files A..I, ranks 0..9 from Red's side.
        detail = QStringLiteral("%1不能摆在%2%3。")
                     .arg(pieceText(problem.piece), QChar(u'A' + problem.x))
                     .arg(BoardHeight - 1 - problem.y);
        break;
    case TSetupProblemKind::FacingKings:
        detail = QStringLiteral("帅和将在同一直线上照面。");
        break;
    }
    return ToLanguageScript(language, QStringLiteral("局面不合规则：") + detail);
}

std::optional<TSetupFen> ReadSetupFEN(const QString& text)
{
    if (!FENBoardPattern().match(text).hasMatch())
        return std::nullopt;
    TSetupFen read;
    try {
        // The pattern only vets the board part. FENToPosition may still reject the text by
        // returning false or by throwing EConvertError, and both end in nothing.
        if (!FENToPosition(text, read.board, read.side, read.noCapture, read.moveNumber))
            return std::nullopt;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    return read;
}

} // namespace dv
