/*
 * Implements the progress line. Whether stderr is a terminal is checked once in the constructor.
 * step redraws at most once per RedrawMs, and the destructor clears the line only if something was
 * drawn.
 */
#include "ProgressLine.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace dv::tool {

namespace {

constexpr qint64 RedrawMs = 200;

} // namespace

ProgressLine::ProgressLine(QString label, qint64 total)
    : m_label(std::move(label)), m_total(total), m_shown(isatty(fileno(stderr)))
{
    // The timer starts at construction, so the first drawing comes no sooner than 200 ms after it.
    m_sinceDrawn.start();
}

ProgressLine::~ProgressLine()
{
    if (m_drawn) {
        std::fputs("\r\033[K", stderr); // leave the line clear for what follows
        std::fflush(stderr);
    }
}

void ProgressLine::step(qint64 done)
{
    if (m_shown && m_sinceDrawn.elapsed() >= RedrawMs)
        draw(done);
}

void ProgressLine::draw(qint64 done)
{
    // The leading carriage return puts each drawing over the previous one. With no newline, the
    // line stays open until the destructor clears it.
    const QByteArray line = QStringLiteral("\r%1 %2/%3").arg(m_label).arg(done).arg(m_total).toUtf8();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    m_drawn = true;
    m_sinceDrawn.restart();
}

} // namespace dv::tool
