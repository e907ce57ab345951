/*
 * Holds engine output shared between the pipe thread, which calls Append, and the client, which
 * calls TakeLine or Clear; m_lock guards every access. takeLineLocked does all the splitting, and
 * m_skipLF carries a CR that ended one read over to the next.
 */
#include "UCCILineBuffer.h"

#include <cstring>

namespace dv {

void TUCCILineBuffer::Append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const std::lock_guard lock(m_lock);
    // Most reads hold no zero byte, so they are appended in one step; otherwise bytes are copied
    // one at a time without the zeros.
    if (std::memchr(bytes.data(), '\0', std::size_t(bytes.size())) == nullptr) {
        m_text.append(bytes);
    } else {
        for (const char c : bytes)
            if (c != '\0')
                m_text.append(c);
    }
    QByteArray dropped;
    // Whole lines are dropped from the front, oldest first, until the text fits again.
    while (m_text.size() > m_capacity && takeLineLocked(dropped)) {
    }
    // A single unfinished line longer than the capacity cannot be split into lines, so all of it
    // is discarded.
    if (m_text.size() > m_capacity) {
        m_text.clear();
        m_skipLF = false;
    }
}

bool TUCCILineBuffer::TakeLine(QByteArray& line)
{
    const std::lock_guard lock(m_lock);
    return takeLineLocked(line);
}

void TUCCILineBuffer::Clear()
{
    const std::lock_guard lock(m_lock);
    m_text.clear();
    m_skipLF = false;
}

bool TUCCILineBuffer::takeLineLocked(QByteArray& line)
{
    // A pending CR's LF is dropped only if it is the first byte that arrives next.
    if (m_skipLF && !m_text.isEmpty()) {
        if (m_text.front() == '\n')
            m_text.remove(0, 1);
        m_skipLF = false;
    }
    qsizetype end = 0;
    while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n')
        ++end;
    // With no line end, the partial text stays held until more bytes come.
    if (end == m_text.size())
        return false;
    line = m_text.left(end);
    qsizetype next = end + 1;
    // Example: "ab\r" gives "ab" and sets m_skipLF; a later "\ncd\n" then gives "cd" and not an
    // empty line.
    if (m_text[end] == '\r') {
        if (next < m_text.size() && m_text[next] == '\n')
            ++next;
        else if (next == m_text.size())
            m_skipLF = true;
    }
    m_text.remove(0, next);
    return true;
}

} // namespace dv
