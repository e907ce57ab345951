/*
 * Cleans a comment taken from imported text in fixed steps: a text of move numbering alone becomes
 * empty, then blanks and leading control characters are trimmed, and only when a record program's
 * marker appears are its marker lines dropped.
 */
#include "ImportComment.h"

#include <QRegularExpression>

namespace dv {

namespace {

bool onlyNumbering(const QString& text)
{
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'、' && c != u'\x3000' && c.unicode() > 32)
            return false;
    return true;
}

void chopTrailingBlanks(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() <= 32)
        --end;
    text.truncate(end);
}

} // namespace

QString CleanImportComment(const QString& input)
{
    if (onlyNumbering(input))
        return QString();
    QString text = input;
    chopTrailingBlanks(text);
    qsizetype first = 0;
    while (first < text.size() && (text[first] == u' ' || text[first] == u'\x3000'))
        ++first;
    // Blanks go only before a leading '\r': "  \r\nText" becomes "\r\nText", which the next step
    // trims to "Text"; without this the blanks would stop that trim.
    if (first < text.size() && text[first] == u'\r')
        text.remove(0, first);
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].unicode() < 32)
        ++lead;
    text.remove(0, lead);

    if (text.contains(QStringLiteral("XQStudio")) || text.contains(QStringLiteral("Dorvanta"))) {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        QStringList lines = text.split(lineBreak);
        lines.removeIf([](const QString& line) {
            return line.contains(QStringLiteral("XQStudio")) || line.contains(QStringLiteral("-------")) ||
                   line.contains(QStringLiteral("内容由Dorvanta"));
        });
        // Lines are joined again with "\r\n" whatever breaks they had.
        text = lines.join(QStringLiteral("\r\n"));
        chopTrailingBlanks(text);
    }
    return text;
}

} // namespace dv
