/*
 * Converts record text to and from the markup of page tags: reads a tag's value and decodes HTML
 * entities in it, escapes text for placing inside a tag, and converts a board to and from 64 binit
 * digits through a piece slot grid. DecodeEntities tries the named entities first, then
 * numericEntity, and keeps an '&' that starts neither.
 */
#include "DhtmlXQText.h"

namespace dv {

namespace {

struct TEntity {
    QStringView name;
    char16_t character;
};

// Matched without regard to case; "&nbsp;" becomes a plain blank, not a no-break space.
const TEntity Entities[] = {
    {u"&nbsp;", u' '}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&apos;", u'\''},
};

// A numeric entity "&#123;" or "&#x7B;" at `at`: its character and length;
// 0 when there is none.
qsizetype numericEntity(QStringView text, qsizetype at, char32_t& character)
{
    // At least "&#", one digit and ";" must fit: "&#;" of size 3 is refused at once.
    if (at + 3 >= text.size() || text[at + 1] != u'#')
        return 0;
    qsizetype i = at + 2;
    const bool hex = text[i] == u'x' || text[i] == u'X';
    if (hex)
        ++i;
    const qsizetype digits = i;
    char32_t value = 0;
    // At most seven digits are read, enough for any Unicode value; an eighth digit leaves a digit
    // where ';' must be, so "&#00000065;" stays as written.
    for (; i < text.size() && i - digits < 7; ++i) {
        const QChar c = text[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    // No digits, the end of the text, or a missing ';' means no entity.
    if (i == digits || i >= text.size() || text[i] != u';')
        return 0;
    // Control characters other than line breaks and tabs, surrogates and
    // values beyond Unicode stay written as they are.
    const bool usable = (value >= 32 || value == 9 || value == 10 || value == 13) && value <= 0x10FFFF &&
                        !(value >= 0xD800 && value <= 0xDFFF);
    if (!usable)
        return 0;
    character = value;
    // The length runs through the ';': "&#x7B;" at 0 ends with i = 5 and gives 6.
    return i + 1 - at;
}

} // namespace

QString DecodeEntities(QStringView text)
{
    // Text without '&' is returned unchanged without building a new string.
    if (!text.contains(u'&'))
        return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        if (text[at] != u'&') {
            result += text[at++];
            continue;
        }
        qsizetype length = 0;
        for (const TEntity& entity : Entities) {
            // So "&AMP;" also gives '&'.
            if (text.sliced(at).startsWith(entity.name, Qt::CaseInsensitive)) {
                result += QChar(entity.character);
                length = entity.name.size();
                break;
            }
        }
        if (length == 0) {
            char32_t character = 0;
            length = numericEntity(text, at, character);
            if (length > 0)
                result += QString::fromUcs4(&character, 1);
        }
        // An '&' that starts no entity is kept and scanning resumes after it.
        if (length == 0) {
            result += text[at];
            length = 1;
        }
        at += length;
    }
    return result;
}

// With pipes, "a[b]|c" becomes "a&#91;b&#93;&#124;c"; quotes are left as they are.
QString EscapeDhtmlXQText(const QString& text, bool pipes)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            result += QStringLiteral("&amp;");
            break;
        case u'<':
            result += QStringLiteral("&lt;");
            break;
        case u'>':
            result += QStringLiteral("&gt;");
            break;
        case u'[':
            result += QStringLiteral("&#91;");
            break;
        case u']':
            result += QStringLiteral("&#93;");
            break;
        case u'|':
            result += pipes ? QStringLiteral("&#124;") : QStringLiteral("|");
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString DhtmlXQTag(QStringView text, QStringView name)
{
    // Tags are found with case; the end is searched only after the opening, so the first opening
    // pairs with the next closing.
    const QString open = QStringLiteral("[DhtmlXQ_") + name.toString() + u']';
    const QString close = QStringLiteral("[/DhtmlXQ_") + name.toString() + u']';
    const qsizetype at = text.indexOf(open);
    if (at < 0)
        return QString();
    const qsizetype start = at + open.size();
    const qsizetype end = text.indexOf(close, start);
    if (end < 0)
        return QString();
    return DecodeEntities(text.sliced(start, end - start));
}

// Starting from 64 nines makes every slot absent from the grid read as "99".
QString BinitDigits(const TBoard& board)
{
    QString digits(64, u'9');
    const TSlotGrid grid = numberpieces(board);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            const int slot = grid[std::size_t(x * BoardHeight + y)];
            // Grid cells without a piece slot in 1..32 are skipped.
            if (slot < 1 || slot > 32)
                continue;
            // Slot 1 on file 4, rank 9 gives characters 0 and 1 the values '4' and '9'.
            digits[2 * slot - 2] = QChar(u'0' + x);
            digits[2 * slot - 1] = QChar(u'0' + y);
        }
    return digits;
}

bool BoardFromBinit(QStringView digits, TBoard& board)
{
    if (digits.size() != 64)
        return false;
    board = BoardFromSlots([&](int slot, int& x, int& y) {
        const QChar fx = digits[2 * slot - 2], fy = digits[2 * slot - 1];
        // A file above '8' or a rank above '9' puts the slot off the board, which is how "99"
        // reads back.
        if (fx < u'0' || fx > u'8' || fy < u'0' || fy > u'9')
            return false;
        x = fx.unicode() - u'0';
        y = fy.unicode() - u'0';
        return true;
    });
    return true;
}

} // namespace dv
