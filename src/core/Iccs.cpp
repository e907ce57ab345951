/*
 * Converts between board coordinates and coordinate move text. x runs 0..8 and is written as
 * letters A..I; y runs 0..9 and is written as a digit counted from the other end, so y 9 is rank
 * 0. geticcs writes a move, parseiccs reads a whole text as one move, and ReadIccsMoveAt reads one
 * move inside a longer text.
 */
#include "Iccs.h"

#include "Board.h"

namespace dv {

namespace {

QString trimmedOfControls(const QString& text)
{
    qsizetype first = 0, last = text.size();
    // Every character at or below a space, control characters included, is dropped from both ends.
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

bool readSquare(QChar file, QChar rank, int& x, int& y)
{
    if (file < u'A' || file > u'I' || rank < u'0' || rank > u'9')
        return false;
    x = file.unicode() - u'A';
    // The rank digit is flipped: '0' gives y 9 and '9' gives y 0, so "H2" gives x 7, y 7.
    y = 9 - (rank.unicode() - u'0');
    return true;
}

// Only ASCII letters are raised to capitals; any other character stays as it is and is then
// rejected by readSquare.
QChar upperLetter(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c; }

} // namespace

QString geticcs(int fx, int fy, int tx, int ty)
{
    if (!inRange(fx, fy) || !inRange(tx, ty))
        return QString();
    // Coordinates (7, 7) to (4, 7) give "H2-E2".
    const QChar chars[] = {QChar(u'A' + fx), QChar(u'9' - fy), QChar(u'-'), QChar(u'A' + tx), QChar(u'9' - ty)};
    return QString(chars, 5);
}

bool parseiccs(const QString& text, int& fx, int& fy, int& tx, int& ty)
{
    // Raising the whole text to capitals lets lower-case squares pass the letter range check in
    // readSquare.
    const QString s = trimmedOfControls(text).toUpper();
    if (s.size() != 5 || s[2] != u'-')
        return false;
    int x1, y1, x2, y2;
    if (!readSquare(s[0], s[1], x1, y1) || !readSquare(s[3], s[4], x2, y2))
        return false;
    // The outputs are written only after both squares have been read, so a failed parse leaves the
    // caller's values untouched.
    fx = x1;
    fy = y1;
    tx = x2;
    ty = y2;
    return true;
}

int ReadIccsMoveAt(QStringView text, qsizetype at, int& fx, int& fy, int& tx, int& ty)
{
    // At least four characters are needed from at, which is the length of the compact form.
    if (at < 0 || text.size() - at < 4)
        return 0;
    // A dash in the third position selects the long form: "h2e2" puts the second square at at + 2,
    // and "H2-E2" puts it at at + 3.
    const qsizetype second = text[at + 2] == u'-' ? at + 3 : at + 2;
    // The long form needs a fifth character, which is checked here after the dash has been seen.
    if (text.size() - second < 2)
        return 0;
    int x1, y1, x2, y2;
    if (!readSquare(upperLetter(text[at]), text[at + 1], x1, y1) ||
        !readSquare(upperLetter(text[second]), text[second + 1], x2, y2))
        return 0;
    fx = x1;
    fy = y1;
    tx = x2;
    ty = y2;
    // Gives 5 for the form with a dash and 4 for the compact form.
    return int(second + 2 - at);
}

} // namespace dv
