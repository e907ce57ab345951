// The record's header: "棋谱属性", "新建向导" and the FEN generator.

#include "DVAMainForm.h"
#include "FenGeneratorForm.h"
#include "FilePropertyForm.h"

#include <QAction>

namespace dv {

// The wizard and property commands get the fixed keys Ctrl+W and Ctrl+I. The FEN command is
// checkable, and UpdateCommands ticks it from the generator window's visibility.
void TDVAMainForm::CreateHeaderActions()
{
    TMainFormActions& a = m_actions;
    a.fileNewWizard = NewAction("actFileNewWiz", QStringLiteral("新建向导(&W)..."), [this] { NewRecordWizard(); },
                                QStringLiteral("新建向导|新建一个棋谱并编辑棋谱属性"));
    a.fileNewWizard->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    a.fileProperty = NewAction("actFileProperty", QStringLiteral("棋谱属性(&P)..."), [this] { ShowRecordProperty(); },
                               QStringLiteral("棋谱属性|查看或编辑当前棋谱的属性"));
    a.fileProperty->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    a.toolsCreateFen = NewAction("mmsToolsCreateFEN", QStringLiteral("FEN生成器(&F)"), [this] { ToggleFenGenerator(); });
    a.toolsCreateFen->setCheckable(true);

    // Made now and kept hidden until the user asks for it.
    m_fenGenerator = new TFenGeneratorForm(m_settings, m_folders, m_language, *m_dialogs, this);
}

// The form is read-only when the record can't be edited. Edits go through m_session.ChangeHeader,
// whose result is handed back to the form. The info view is refreshed only after an accepted
// dialog.
void TDVAMainForm::ShowRecordProperty()
{
    TFilePropertyForm form(m_settings, m_folders, m_language, *m_dialogs, this);
    form.SetReadOnly(!m_record.IsEditable());
    form.SetPreviousHeader(m_session.PreviousHeader());
    form.SetHeader(m_record.header);
    form.SetOnAccept([this](const TXQDataHeader& edited) { return m_session.ChangeHeader(edited); });
    if (form.exec() == QDialog::Accepted)
        RefreshInfo();
}

void TDVAMainForm::NewRecordWizard()
{
    // The property form opens only when the session actually started a new record.
    if (m_session.StartNewRecord())
        ShowRecordProperty();
}

void TDVAMainForm::ToggleFenGenerator()
{
    // raise brings a generator that is now showing in front of the other windows.
    m_fenGenerator->setVisible(!m_fenGenerator->isVisible());
    if (m_fenGenerator->isVisible())
        m_fenGenerator->raise();
}

} // namespace dv
