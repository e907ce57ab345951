#include "TextCut.h"

#include <algorithm>

namespace dv {

QString CutToLength(const QString& text, int maxLength)
{
    if (maxLength < 0 || text.size() <= maxLength)
        return text;
    qsizetype keep = maxLength;
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep);
}

void CutInsertion(QString& text, int& cursor, int maxLength)
{
    if (maxLength < 0 || text.size() <= maxLength)
        return;
    qsizetype end = std::clamp<qsizetype>(cursor, 0, text.size());
    qsizetype begin = end - (text.size() - maxLength);
    if (begin < 0) {
        // More than the insertion must go: the rest from the end.
        text = CutToLength(text, maxLength);
        cursor = int(std::min<qsizetype>(cursor, text.size()));
        return;
    }
    // Neither end of the removed part may split a pair.
    if (begin > 0 && text[begin - 1].isHighSurrogate())
        --begin;
    if (end < text.size() && text[end].isLowSurrogate() && end > begin)
        ++end;
    text.remove(begin, end - begin);
    cursor = int(begin);
}

} // namespace dv
