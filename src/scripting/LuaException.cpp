/*
 * Builds the user's error text in one place, for both the runtime_error text and Message. It also
 * parses raw interpreter errors into chunk, line and message.
 */
#include "LuaException.h"

#include <climits>

namespace dv {

namespace {

QString joined(const QString& chunk, int line, const QString& message)
{
    return line > 0 ? chunk + u'(' + QString::number(line) + u')' + message : chunk + message;
}

} // namespace

ELuaException::ELuaException(const QString& chunk, int line, const QString& message)
    : std::runtime_error(joined(chunk, line, message).toStdString())
    , m_chunk(chunk)
    , m_line(line)
    , m_message(message)
{
}

QString ELuaException::Message() const { return joined(m_chunk, m_line, m_message); }

ELuaException ELuaException::FromInterpreterText(const QString& text)
{
    // Tries each colon in turn. Only a colon followed by ASCII digits and then another colon
    // counts. A colon before non-digits, such as a drive letter's, is skipped.
    for (qsizetype colon = text.indexOf(u':'); colon >= 0; colon = text.indexOf(u':', colon + 1)) {
        qsizetype end = colon + 1;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
            ++end;
        if (end == colon + 1 || end >= text.size() || text[end] != u':')
            continue;
        bool ok = false;
        const qlonglong line = QStringView(text).mid(colon + 1, end - colon - 1).toLongLong(&ok);
        // A line number too large for int, or one that overflows the conversion, becomes INT_MAX.
        return ELuaException(text.left(colon), ok && line < INT_MAX ? int(line) : INT_MAX, text.mid(end + 1));
    }
    return ELuaException(QString(), 0, text);
}

} // namespace dv
