/*
 * Maps a result text to a recordresult code. The exact forms "1-0", "0-1" and "1/2-1/2" come
 * first. Next, "多" or "和" anywhere in the text wins. Then the first win or loss word counts, tied
 * to the side named nearest before it, else to the first side after it. Last, a bare side name
 * counts, with Black checked before Red.
 */
#include "ResultWords.h"

namespace dv {

namespace {

bool isRed(QChar c) { return c == u'红' || c == u'紅'; }
bool isBlack(QChar c) { return c == u'黑'; }
bool isWin(QChar c) { return QStringView(u"胜勝赢贏").contains(c); }
bool isLoss(QChar c) { return QStringView(u"负負输輸败敗").contains(c); }

int sideResult(QChar side, bool won)
{
    const bool red = isRed(side);
    // A Red win or a Black loss gives 1, anything else 2: for "黑负", red is false and won is false,
    // so they are equal and the result is 1.
    return red == won ? 1 : 2;
}

} // namespace

int ResultFromWords(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed == u"1-0")
        return 1;
    if (trimmed == u"0-1")
        return 2;
    if (trimmed == u"1/2-1/2")
        return 3;
    if (text.contains(u'多'))
        return 4;
    if (text.contains(u'和'))
        return 3;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isWin(text[i]) && !isLoss(text[i]))
            continue;
        // The side the word belongs to: the nearest one named before it
        // ("红先黑胜"), else the first one after it ("胜方：红").
        for (qsizetype k = i; k > 0; --k)
            if (isRed(text[k - 1]) || isBlack(text[k - 1]))
                return sideResult(text[k - 1], isWin(text[i]));
        for (qsizetype k = i + 1; k < text.size(); ++k)
            if (isRed(text[k]) || isBlack(text[k]))
                return sideResult(text[k], isWin(text[i]));
        // Only the first win or loss word is weighed. Reaching here means no side is named
        // anywhere in the text, so the loops below find nothing and the result is 0.
        break;
    }
    for (const QChar c : text)
        if (isBlack(c))
            return 2;
    for (const QChar c : text)
        if (isRed(c))
            return 1;
    return 0;
}

} // namespace dv
