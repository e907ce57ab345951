/*
 * Maps each UTF-16 code unit to its pinyin initials in a 65536-slot table filled from text lines,
 * spells out a string one character per line with its initials, and matches a query of initials
 * against such spellings.
 */
#include "PinyinFirst.h"

#include <QStringList>

namespace dv {

TPinyinFirst::TPinyinFirst() : m_table(0x10000) {}

void TPinyinFirst::LoadFromText(const QString& text)
{
    for (const QStringView line : QStringView(text).split(u'\n')) {
        // A CR before the newline is dropped, so files with CR LF line ends read the same.
        const QStringView trimmed = line.endsWith(u'\r') ? line.chopped(1) : line;
        // A line needs the character, a separator and at least one initial: "赵,z" gives 赵 the
        // initials "z".
        if (trimmed.size() <= 2)
            continue;
        QString& entry = m_table[trimmed[0].unicode()];
        // Counts characters, not lines, so a second line for the same character leaves m_entries
        // as it was.
        if (entry.isEmpty())
            ++m_entries;
        entry += trimmed.mid(2);
    }
}

QString TPinyinFirst::MakeInitials(const QString& text) const
{
    QString result;
    result.reserve(text.size() * 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            result += QLatin1String("\r\n");
        const char16_t c = text[i].unicode();
        result += QChar(c);
        result += m_table[c];
    }
    return result;
}

bool TPinyinFirst::MatchInitials(const QString& query, const QString& initials)
{
    if (query.isEmpty())
        return true;
    if (query.size() > initials.size())
        return false;
    // Each line holds the character and then its initials, e.g. ["赵z", "国g"]; the query "zg"
    // matches from the first line.
    const QList<QStringView> lines = QStringView(initials).split(u"\r\n");
    // Every start line that leaves room for the whole query: the query is
    // never compared with lines past the end.
    for (qsizetype start = 0; start + query.size() <= lines.size(); ++start) {
        bool all = true;
        for (qsizetype i = 0; i < query.size() && all; ++i)
            all = lines[start + i].contains(query[i]);
        if (all)
            return true;
    }
    return false;
}

TPinyinFirst& PinyinFirst()
{
    // Built on the first call, with all slots empty.
    static TPinyinFirst table;
    return table;
}

} // namespace dv
