// The record's own script follows the record on the board: loaded (after
// the user agrees) when a record is loaded, told of every change, unloaded
// when a new record starts. Its presentation values wait in the record
// script for the pages that show them.

#include "DVAMainForm.h"
#include "MainFormScripting.h"

#include "app/InterfaceLanguage.h"

namespace dv {

void TDVAMainForm::ConnectRecordScript()
{
    connect(&m_session, &TRecordSession::recordLoaded, this, [this] { LoadRecordScript(); });
    connect(&m_session, &TRecordSession::recordStarted, this, [this] {
        if (m_scripting)
            m_scripting->RecordScript().Reset(DefaultRecordShowSet(m_settings, m_language));
    });
    connect(&m_session, &TRecordSession::recordChanged, this, [this] {
        if (m_scripting)
            m_scripting->RecordScript().Changed();
    });
}

void TDVAMainForm::LoadRecordScript()
{
    if (!m_scripting)
        return;
    const TRecordOrigin origin{m_files.FileName(), m_files.IsLibrary(),
                               m_folders.Locate(QStringLiteral("Plugins/"))};
    const auto ask = [this](const QString& title, const QString& script) {
        return m_dialogs->Ask(Text(u"棋谱脚本", u"棋譜腳本"),
                              ToInterfaceScript(m_language, QStringLiteral("棋谱 \"%1\" 带有脚本 %2.\r\n"
                                                                           "脚本随棋谱而来, 只运行来源可信的脚本.\r\n"
                                                                           "是否运行这个脚本?"))
                                  .arg(title, script),
                              false)
               == TMainFormDialogs::TAnswer::Yes;
    };
    QString error;
    const TRecordScript::TLoad load = m_scripting->RecordScript().Load(
        m_record, origin, DefaultRecordShowSet(m_settings, m_language), ask, error);
    if (load == TRecordScript::TLoad::Failed || load == TRecordScript::TLoad::Refused)
        Message(Text(u"棋谱脚本", u"棋譜腳本"), error, TMainFormDialogs::TIcon::Error);
}

} // namespace dv
