#include "UCCIAnswer.h"

#include "UCCIPosition.h"

#include <algorithm>

namespace dv {

bool ParseUCCIAnswer(const QString& line, TUCCIAnswer& answer)
{
    answer = TUCCIAnswer{};
    answer.line = line;
    if (line.contains(QLatin1String("nobestmove"))) {
        answer.outcome = uoNoMove;
        return true;
    }
    const qsizetype at = line.indexOf(QLatin1String("bestmove"));
    if (at < 0)
        return false;
    const QString lower = line.toLower();
    if (lower.contains(QLatin1String(" resign")))
        answer.outcome = uoResign;
    else if (lower.contains(QLatin1String(" draw")))
        answer.outcome = uoDraw;
    // "bestmove" and the blank after it; the move follows.
    ParseUCCIMoveText(QStringView(line).mid(std::min(at + 9, line.size())), answer.fx, answer.fy, answer.tx,
                      answer.ty);
    return true;
}

} // namespace dv
