/*
 * Builds the statistics text of a search from five result counts: a total line with the elapsed
 * seconds, then a line of counts, a line of rounded percentage shares, and the win rate of the
 * side to move. Every label but the first goes through `convert`; the first is picked in either
 * script by `traditional`.
 */
#include "SearchInfoText.h"

#include <QLocale>

#include <cmath>

namespace dv {

// In the default rounding mode std::nearbyint sends halves to the even neighbour, so 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

QString SearchInfoText(const int c[5], qint64 elapsedMs, int movecolor, bool traditional,
                       const TScriptConverter& convert)
{
    const int n = c[0] + c[1] + c[2] + c[3] + c[4];
    // The shortest form drops trailing zeros: 1500 ms gives "1.5" and 2000 ms gives "2".
    const QString seconds = QString::number(double(elapsedMs) / 1000.0, 'g', QLocale::FloatingPointShortest);
    QString text = (traditional ? QStringLiteral("總共搜尋到符合條件的棋譜 ") : QStringLiteral("总共搜索到符合条件的棋谱 ")) +
                   QString::number(n) + convert(QStringLiteral(" 局. 耗时: ")) + seconds + QStringLiteral("s\r\n");
    // With no records the shares below would divide by zero, so only the total line is given.
    if (n == 0)
        return text;

    auto number = [](int v, int width) { return QStringLiteral("%1").arg(v, width); };
    text += convert(QStringLiteral("结果未知:")) + number(c[0], 6) + convert(QStringLiteral("      红胜:")) +
            number(c[1], 6) + convert(QStringLiteral("      黑胜:")) + number(c[2], 6) +
            convert(QStringLiteral("      和局:")) + number(c[3], 6) + convert(QStringLiteral("      多结果:")) +
            number(c[4], 6) + QStringLiteral("\r\n");

    // Each share is rounded on its own, so the five need not add up to 100: counts 1, 1, 1 of 3
    // give 33 each.
    auto share = [&](int v) { return number(RoundHalfEven(double(v) * 100.0 / n), 3); };
    text += convert(QStringLiteral("结果未知:  ")) + share(c[0]) + convert(QStringLiteral("%      红胜:  ")) +
            share(c[1]) + convert(QStringLiteral("%      黑胜:  ")) + share(c[2]) +
            convert(QStringLiteral("%      和局:  ")) + share(c[3]) + convert(QStringLiteral("%      多结果:  ")) +
            share(c[4]) + QStringLiteral("%");
    const int decided = c[1] + c[2] + c[3];
    auto rate = [&](int wins) {
        // A draw counts as half a win, over decided games only: 3 red wins, 1 black and 2 draws
        // give (3 + 1) × 100 / 6 = 66.7, shown as 67.
        return decided == 0 ? 0 : RoundHalfEven((double(wins) + double(c[3]) / 2.0) * 100.0 / decided);
    };
    // Only 2 picks black's rate; any other value gives red's.
    if (movecolor == 2)
        text += convert(QStringLiteral("      黑胜率:")) + number(rate(c[2]), 3) + QStringLiteral("%");
    else
        text += convert(QStringLiteral("      红胜率:")) + number(rate(c[1]), 3) + QStringLiteral("%");
    return text;
}

} // namespace dv
