/*
 * Turns an engine's "bestmove" or "nobestmove" line into a TUCCIAnswer, checks such an answer
 * against the rules before use, and recovers the engine's words for messages.
 */
#include "UCCIAnswer.h"

#include "EngineProtocol.h"

#include "core/Rules.h"

#include <algorithm>

namespace dv {

bool ParseUCCIAnswer(const QString& line, TUCCIAnswer& answer, TEngineProtocol protocol)
{
    answer = TUCCIAnswer{};
    answer.line = line;
    // Checked first, because "nobestmove" also contains "bestmove".
    if (line.contains(QLatin1String("nobestmove"))) {
        answer.outcome = uoNoMove;
        return true;
    }
    const qsizetype at = line.indexOf(QLatin1String("bestmove"));
    if (at < 0)
        return false;
    const QString lower = line.toLower();
    // Resign is tested before draw, so a line holding both reads as a resignation.
    if (lower.contains(QLatin1String(" resign")))
        answer.outcome = uoResign;
    else if (lower.contains(QLatin1String(" draw")))
        answer.outcome = uoDraw;
    // "bestmove" and the blank after it; the move follows.
    const QStringView rest = QStringView(line).mid(std::min(at + 9, line.size()));
    // Only UCI engines use "(none)" for no move.
    if (protocol == epUCI && rest.startsWith(QLatin1String("(none)"))) {
        answer.outcome = uoNoMove;
        return true;
    }
    // The count of characters taken is not used; the answer keeps whatever squares this leaves.
    ReadEngineMoveText(protocol, rest, answer.fx, answer.fy, answer.tx, answer.ty);
    return true;
}

bool IsLegalAnswer(const TBoard& board, TPieceColor side, const TUCCIAnswer& answer)
{
    // hasMove is tested first, so board.at is never called with -1.
    return answer.hasMove() && board.at(answer.fx, answer.fy).Color == side &&
           canmove(board, answer.fx, answer.fy, answer.tx, answer.ty, true);
}

QString UCCIAnswerText(const TUCCIAnswer& answer)
{
    qsizetype at = answer.line.indexOf(QLatin1String("nobestmove"));
    if (at < 0)
        at = answer.line.indexOf(QLatin1String("bestmove"));
    // When neither word is found, at is -1 and the whole trimmed line is used; "info x bestmove
    // h2e2" gives "bestmove h2e2".
    return answer.line.mid(std::max<qsizetype>(at, 0)).trimmed();
}

} // namespace dv
