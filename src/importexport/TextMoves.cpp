#include "TextMoves.h"

#include <QRegularExpression>

namespace dv {

namespace {

const QRegularExpression& movePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("[车马相士仕帅炮兵車馬帥][一二三四五六七八九][進进退平][一二三四五六七八九]|"
                       "[前中后後][车马相士仕帅炮兵車馬帥][進进退平][一二三四五六七八九]|"
                       "[二三四]兵[進进退平][一二三四五六七八九]|"
                       "[前后後][一二三四五六七八九][進进退平][一二三四五六七八九]|"
                       "[车马象士将炮卒車馬將][１２３４５６７８９123456789][進进退平][１２３４５６７８９123456789]|"
                       "[前中后後][车马象士将炮卒車馬將][進进退平][１２３４５６７８９123456789]|"
                       "[二三四]卒[進进退平][１２３４５６７８９123456789]|"
                       "[前后後][１２３４５６７８９123456789][進进退平][１２３４５６７８９123456789]"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// With the full-width zero too: move numbers 10, 20, ... written in full
// width are numbering like any other.
const QString Filler = QStringLiteral("\r\n车马相士仕帅炮兵車馬帥象士将卒將前中后後進进退平一二三四五六七八九"
                                      "１２３４５６７８９０1234567890.． 　、：:");

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Every move name is made of filler, so a line's filler prefix can be
// followed from one name to the next without looking back.
class TLineScan {
public:
    TLineScan(QString& text, const QString& extra) : m_text(text), m_extra(extra) {}

    // Whether only filler stands between the start of the line and `at`;
    // blanks that filler when it does.
    bool AcceptAt(qsizetype at)
    {
        for (; m_scanned < at; ++m_scanned) {
            const QChar c = m_text[m_scanned];
            if (isLineBreak(c)) {
                m_lineStart = m_blanked = m_scanned + 1;
                m_fillerOnly = true;
            } else if (m_fillerOnly && !Filler.contains(c) && !m_extra.contains(c)) {
                m_fillerOnly = false;
            }
        }
        if (!m_fillerOnly)
            return false;
        for (qsizetype i = std::max(m_blanked, m_lineStart); i < at; ++i)
            m_text[i] = u' ';
        m_blanked = at;
        return true;
    }

private:
    QString& m_text;
    const QString& m_extra;
    qsizetype m_scanned = 0;
    qsizetype m_lineStart = 0;
    qsizetype m_blanked = 0;
    bool m_fillerOnly = true;
};

int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return -1;
}

} // namespace

std::vector<TTextMove> FindTextMoves(QString& text, const QString& extraFiller)
{
    std::vector<TTextMove> moves;
    // The names are taken from the text as it was; only filler is blanked.
    const QString original = text;
    TLineScan scan(text, extraFiller);
    QRegularExpressionMatchIterator it = movePattern().globalMatch(original);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype at = match.capturedStart();
        if (scan.AcceptAt(at))
            moves.push_back({at, match.captured()});
    }
    return moves;
}

int TextMoveNumber(QStringView text, qsizetype at)
{
    qsizetype i = at;
    while (i > 0 && (text[i - 1] == u' ' || text[i - 1] == u'\x3000' || text[i - 1] == u'\t'))
        --i;
    if (i == 0 || !QStringView(u".．、").contains(text[i - 1]))
        return -1;
    --i;
    qsizetype end = i;
    while (i > 0 && digitValue(text[i - 1]) >= 0)
        --i;
    if (i == end || end - i > 4)
        return -1;
    // Only a number that begins its line: "第1." inside a sentence is not one.
    qsizetype before = i;
    while (before > 0 && (text[before - 1] == u' ' || text[before - 1] == u'\x3000' || text[before - 1] == u'\t'))
        --before;
    if (before > 0 && !isLineBreak(text[before - 1]))
        return -1;
    int number = 0;
    for (qsizetype k = i; k < end; ++k)
        number = number * 10 + digitValue(text[k]);
    return number;
}

} // namespace dv
