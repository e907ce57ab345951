#include "DialogTransferProgress.h"

#include "app/InterfaceLanguage.h"

namespace dv {

TDialogTransferProgress::TDialogTransferProgress(TMainFormDialogs& dialogs, TLanguage language, const QString& caption,
                                                 const QString& info)
    : m_dialogs(dialogs), m_language(language), m_caption(caption), m_info(info)
{
}

void TDialogTransferProgress::SetCaption(const QString& caption)
{
    m_caption = ToInterfaceScript(m_language, caption);
    if (m_window)
        m_window->SetTexts(m_caption, m_info);
}

void TDialogTransferProgress::SetInfo(const QString& info)
{
    m_info = ToInterfaceScript(m_language, info);
    if (m_window)
        m_window->SetTexts(m_caption, m_info);
}

void TDialogTransferProgress::SetMaximum(int maximum)
{
    if (m_window && maximum == m_maximum)
        return;
    m_maximum = maximum;
    // The window's total is fixed when it opens: a new total needs a new one
    // (the old one closes first, so that only one is ever shown).
    m_window.reset();
    m_window = m_dialogs.StartProgress(m_caption, m_info, maximum);
}

void TDialogTransferProgress::SetPosition(int position)
{
    m_position = position;
    step();
}

bool TDialogTransferProgress::Cancelled()
{
    step();
    return m_cancelled;
}

void TDialogTransferProgress::step()
{
    if (!m_window)
        SetMaximum(0);
    if (!m_window->Step(m_position))
        m_cancelled = true;
}

} // namespace dv
