/*
 * Splits PGN text into items, one per call to Next, moving `m_at` forward each time. Next checks
 * the character at `m_at` for a tag, a section, a comment, a parenthesis, a move number and then a
 * move in the chosen notation. Anything else becomes plain text up to the next point where one of
 * those could start. The searches for a closing `]`, `}` or `"]` keep their last find in members
 * shared across calls, so later items reuse it instead of searching the same stretch again. Items
 * are views into the text, which must outlive them.
 */
#include "PgnScanner.h"

#include "core/Iccs.h"

namespace dv {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isAsciiAlnum(QChar c)
{
    return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isTagNameChar(QChar c) { return isAsciiAlnum(c) || c == u'_'; }

// Only space and tab count, so a line break between a tag's name and its quote makes the bracket a
// section, not a tag.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The four-character move names of the Chinese notation, as classes of the
// characters allowed in each place: Red's names with Chinese numerals,
// Black's with digits of either width.
constexpr char16_t RedPieces[] = u"车马相士仕帅炮兵車馬帥";
constexpr char16_t BlackPieces[] = u"车马象士将炮卒車馬將";
constexpr char16_t RedNumbers[] = u"一二三四五六七八九";
constexpr char16_t BlackNumbers[] = u"１２３４５６７８９123456789";
constexpr char16_t Directions[] = u"進进退平";
constexpr char16_t Orders[] = u"前中后後";
constexpr char16_t Ends[] = u"前后後";
constexpr char16_t Ordinals[] = u"二三四";
constexpr char16_t RedPawn[] = u"兵";
constexpr char16_t BlackPawn[] = u"卒";

struct TNameForm {
    const char16_t* first;
    const char16_t* second;
    const char16_t* number; // the last place; the third is always a direction
};

// The third character was already checked as a direction, so each form only constrains the first,
// second and fourth characters.
const TNameForm NameForms[] = {
    {RedPieces, RedNumbers, RedNumbers},     {Orders, RedPieces, RedNumbers},
    {Ordinals, RedPawn, RedNumbers},         {Ends, RedNumbers, RedNumbers},
    {BlackPieces, BlackNumbers, BlackNumbers}, {Orders, BlackPieces, BlackNumbers},
    {Ordinals, BlackPawn, BlackNumbers},     {Ends, BlackNumbers, BlackNumbers},
};

bool oneOf(QChar c, const char16_t* set)
{
    for (const char16_t* s = set; *s; ++s)
        if (c.unicode() == *s)
            return true;
    return false;
}

bool chineseNameAt(QStringView text, qsizetype at)
{
    if (text.size() - at < 4 || !oneOf(text[at + 2], Directions))
        return false;
    for (const TNameForm& form : NameForms)
        if (oneOf(text[at], form.first) && oneOf(text[at + 1], form.second) && oneOf(text[at + 3], form.number))
            return true;
    return false;
}

// The end of the run of digits from `at`.
qsizetype digitsEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return at;
}

} // namespace

// A cached `known` at or after `at` is still the first closing character from `at`, because the
// earlier search began no later and found none before it. Once a search fails, every later one
// fails at once.
qsizetype TPgnScanner::closing(qsizetype at, QChar close, qsizetype& known, bool& none)
{
    if (none)
        return -1;
    if (known < at) {
        known = m_text.indexOf(close, at);
        none = known < 0;
    }
    return known;
}

// For `[Event ""]` the opening quote is at 7 and the search from 8 finds `"]` at 8, so this
// returns 9 and the value is empty.
qsizetype TPgnScanner::tagEnd(qsizetype at)
{
    // [Name "value"]: the name, blanks, a quote; then the value up to `"]`.
    qsizetype i = at + 1;
    while (i < m_text.size() && isTagNameChar(m_text[i]))
        ++i;
    if (i == at + 1 || i >= m_text.size() || !isBlank(m_text[i]))
        return -1;
    while (i < m_text.size() && isBlank(m_text[i]))
        ++i;
    if (i >= m_text.size() || m_text[i] != u'"')
        return -1;
    // Once no `"]` remains, no later bracket can be a tag.
    if (m_noQuoteBracket)
        return -1;
    // The search starts after the opening quote so that this quote cannot be taken for the closing
    // one.
    if (m_quoteBracket <= i) {
        m_quoteBracket = m_text.indexOf(QStringView(u"\"]"), i + 1);
        m_noQuoteBracket = m_quoteBracket < 0;
        if (m_noQuoteBracket)
            return -1;
    }
    return m_quoteBracket + 1;
}

int TPgnScanner::moveAt(qsizetype at, TPgnItem& item) const
{
    switch (m_moves) {
    case TPgnMoves::None:
        return 0;
    case TPgnMoves::Chinese:
        return chineseNameAt(m_text, at) ? 4 : 0;
    case TPgnMoves::Coordinates: {
        // A letter or digit on either side of a coordinate move makes it part of a longer word,
        // not a move.
        if (at > 0 && isAsciiAlnum(m_text[at - 1]))
            return 0;
        const int length = ReadIccsMoveAt(m_text, at, item.fx, item.fy, item.tx, item.ty);
        if (length == 0 || (at + length < m_text.size() && isAsciiAlnum(m_text[at + length])))
            return 0;
        return length;
    }
    }
    return 0;
}

bool TPgnScanner::structureAt(qsizetype at) const
{
    const QChar c = m_text[at];
    return c == u'[' || c == u'{' || c == u'(' || c == u')';
}

TPgnItem TPgnScanner::Next()
{
    TPgnItem item;
    const qsizetype start = m_at;
    if (start >= m_text.size())
        return item;
    const QChar c = m_text[start];
    auto finish = [&](TPgnItemKind kind, qsizetype end) {
        item.kind = kind;
        item.text = m_text.sliced(start, end - start);
        m_at = end;
        return item;
    };

    if (c == u'[') {
        if (const qsizetype end = tagEnd(start); end >= 0) {
            const qsizetype quote = m_text.indexOf(u'"', start);
            qsizetype nameEnd = start + 1;
            // tagEnd has already found a blank after the name, so this loop stops inside the text.
            while (isTagNameChar(m_text[nameEnd]))
                ++nameEnd;
            item.name = m_text.sliced(start + 1, nameEnd - start - 1);
            item.value = m_text.sliced(quote + 1, end - 1 - (quote + 1));
            return finish(TPgnItemKind::Tag, end + 1);
        }
        // A bracket that is neither a tag nor closed falls through and is read as plain text.
        if (const qsizetype end = closing(start + 1, u']', m_bracket, m_noBracket); end >= 0)
            return finish(TPgnItemKind::Section, end + 1);
    } else if (c == u'{') {
        if (const qsizetype end = closing(start + 1, u'}', m_brace, m_noBrace); end >= 0) {
            item.value = m_text.sliced(start + 1, end - start - 1);
            return finish(TPgnItemKind::Comment, end + 1);
        }
    } else if (c == u'(') {
        return finish(TPgnItemKind::Open, start + 1);
    } else if (c == u')') {
        return finish(TPgnItemKind::Close, start + 1);
    } else if (isAsciiDigit(c)) {
        const qsizetype digits = digitsEnd(m_text, start);
        if (digits < m_text.size() && m_text[digits] == u'.') {
            qsizetype end = digits;
            while (end < m_text.size() && m_text[end] == u'.')
                ++end;
            // More digits than any move number has stand for no move.
            bool ok = false;
            // Nine digits always fit in a long long; a longer run gives -1, which matches no move
            // number. For "1..." the number is 1 and the item ends after all three dots.
            item.number = digits - start <= 9 ? m_text.sliced(start, digits - start).toLongLong(&ok) : -1;
            return finish(TPgnItemKind::Number, end);
        }
    }
    if (const int length = moveAt(start, item); length > 0)
        return finish(TPgnItemKind::Move, start + length);

    // Plain text up to the next structure, move or move number. A run of
    // digits is passed over whole, so that no digit is looked at twice.
    qsizetype end = start + 1;
    if (isAsciiDigit(c))
        end = digitsEnd(m_text, start);
    while (end < m_text.size()) {
        const QChar next = m_text[end];
        if (structureAt(end))
            break;
        // A digit run ends the text only when a dot follows it or a move starts there. Otherwise
        // the whole run is skipped at once.
        if (isAsciiDigit(next)) {
            const qsizetype digits = digitsEnd(m_text, end);
            if (digits < m_text.size() && m_text[digits] == u'.')
                break;
            TPgnItem probe;
            if (moveAt(end, probe) > 0)
                break;
            end = digits;
            continue;
        }
        TPgnItem probe;
        if (moveAt(end, probe) > 0)
            break;
        ++end;
    }
    return finish(TPgnItemKind::Text, end);
}

} // namespace dv
