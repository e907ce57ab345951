#include "UCCIAnswer.h"

#include "core/Board.h"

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
    const QString text = line.mid(at + 9); // "bestmove" and the blank after it
    if (text.size() < 4)
        return true;
    const int fx = text[0].unicode() - u'a', fy = 9 - (text[1].unicode() - u'0');
    const int tx = text[2].unicode() - u'a', ty = 9 - (text[3].unicode() - u'0');
    if (inRange(fx, fy) && inRange(tx, ty)) {
        answer.fx = fx;
        answer.fy = fy;
        answer.tx = tx;
        answer.ty = ty;
    }
    return true;
}

} // namespace dv
