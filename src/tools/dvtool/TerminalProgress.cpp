#include "TerminalProgress.h"

namespace dv::tool {

void TerminalProgress::SetCaption(const QString& caption)
{
    // Captions grow a percentage ("... - 40%"); the line shows its own count.
    if (m_label.isEmpty())
        m_label = caption.section(QStringLiteral(" - "), 0, 0);
}

void TerminalProgress::SetMaximum(int maximum)
{
    m_line.reset();
    m_line.emplace(m_label, maximum);
}

void TerminalProgress::SetPosition(int position)
{
    if (m_line)
        m_line->step(position);
}

} // namespace dv::tool
