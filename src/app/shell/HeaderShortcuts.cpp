/*
 * Loads "name=value" typing shortcuts from a text file and expands them in field text for the
 * interface language. Load reads the bytes, picks the encoding and hands the decoded text to
 * SetText, which rebuilds the entry list. Expand then applies the entries in the list's order.
 */
#include "HeaderShortcuts.h"

#include "TextFileReader.h"

#include "formats/ChineseCodec.h"

#include <QFile>
#include <QRegularExpression>

namespace dv {

QString THeaderShortcut::Replacement(TLanguage language) const
{
    // Only the first comma splits the value: for "a,b,c" the simplified text is "a" and the
    // traditional one is "b,c". A value without a comma serves both languages whole.
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return value;
    return language == lgTraditional ? value.mid(comma + 1) : value.left(comma);
}

bool THeaderShortcuts::Load(const QString& path)
{
    m_entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // A byte-order mark leaves decoding to TextFromFileBytes. Only unmarked bytes that
    // IsNonAsciiUtf8 accepts are read directly as UTF-8.
    const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    SetText(!marked && IsNonAsciiUtf8(bytes) ? QString::fromUtf8(bytes) : TextFromFileBytes(bytes));
    return true;
}

void THeaderShortcuts::SetText(const QString& text)
{
    m_entries.clear();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak)) {
        const qsizetype equals = line.indexOf(u'=');
        // An empty name would be found between every two characters.
        if (equals <= 0)
            continue;
        m_entries.append({line.left(equals), line.mid(equals + 1)});
    }
}

QString THeaderShortcuts::Expand(const QString& text, TLanguage language, bool ignoreCase) const
{
    QString expanded = text;
    // Later entries run on the output of earlier ones, so a replacement that contains another
    // entry's name is replaced again.
    for (const THeaderShortcut& entry : m_entries)
        expanded.replace(entry.name, entry.Replacement(language), ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return expanded;
}

} // namespace dv
