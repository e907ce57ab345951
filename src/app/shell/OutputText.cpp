/*
 * Splits the output window's text into lines and joins them again with CR LF, both for the
 * clipboard and for a UTF-16LE file with a byte-order mark.
 */
#include "OutputText.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace dv {

QStringList OutputLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // For "a\nb\n", split gives ["a","b",""] and becomes ["a","b"]. For "\n" alone the result is
    // [""]. Empty text gives no lines, so the file holds only the mark.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString OutputClipboardText(const QString& text)
{
    QString joined;
    for (const QString& line : OutputLines(text))
        joined += line + QStringLiteral("\r\n");
    return joined;
}

QByteArray OutputFileBytes(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(OutputClipboardText(text)));
}

} // namespace dv
