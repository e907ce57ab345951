/*
 * Compares two cells of a record list column for sorting. Texts and openings compare by their
 * UTF-16 code units, ratings by a three-class order, and every other kind by its number. All
 * results go through one small three-way helper, so they are -1, 0 or 1, except the text
 * comparisons, which return QString::compare's sign.
 */
#include "RecordListOrder.h"

#include <optional>

namespace dv {

namespace {

template <class T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A decimal integer: an optional sign and up to 18 digits.
std::optional<qint64> decimalInteger(const QString& text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++i;
    const qsizetype digits = text.size() - i;
    if (digits <= 0 || digits > 18)
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9')
            return std::nullopt;
    // Eighteen digits always fit in a qint64. A lone sign leaves zero digits and is rejected
    // above.
    return text.toLongLong();
}

int compareRatings(const QString& a, const QString& b)
{
    const auto classOf = [](const QString& text, const std::optional<qint64>& number) {
        // Class 0 is empty, 1 is a decimal integer, 2 is any other text; the classes order first,
        // e.g. "" < "10" < "1a".
        return text.isEmpty() ? 0 : (number ? 1 : 2);
    };
    const std::optional<qint64> na = decimalInteger(a);
    const std::optional<qint64> nb = decimalInteger(b);
    const int ca = classOf(a, na);
    const int cb = classOf(b, nb);
    if (ca != cb)
        return threeWay(ca, cb);
    if (ca == 1 && *na != *nb)
        return threeWay(*na, *nb);
    // Equal numbers spelled differently, such as "07" and "7", fall back to their text, so the
    // order stays total.
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace

int CompareRecordCells(const TRecordCell& a, const TRecordCell& b, TRecordColumnKind kind)
{
    switch (kind) {
    case TRecordColumnKind::Text:
    case TRecordColumnKind::Ecco:
        return a.text.compare(b.text, Qt::CaseSensitive);
    case TRecordColumnKind::Rating:
        return compareRatings(a.text, b.text);
    default:
        return threeWay(a.number, b.number);
    }
}

} // namespace dv
