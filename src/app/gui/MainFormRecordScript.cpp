// The record's own script follows the record on the board: loaded (after
// the user agrees) when a record is loaded, told of every change, unloaded
// when a new record starts. Its presentation values restyle the record's
// pages.

#include "DVAMainForm.h"
#include "MainFormScripting.h"
#include "RecordPage.h"

#include "app/InterfaceLanguage.h"
#include "scripting/LuaException.h"

#include <QApplication>
#include <QTextBrowser>

namespace dv {

void TDVAMainForm::ConnectRecordScript()
{
    connect(&m_session, &TRecordSession::recordLoaded, this, [this] { LoadRecordScript(); });
    connect(&m_session, &TRecordSession::recordStarted, this, [this] {
        if (!m_scripting)
            return;
        m_scripting->RecordScript().Reset(DefaultRecordShowSet(m_settings, m_language));
        ShowRecordPresentation();
    });
    connect(&m_session, &TRecordSession::recordChanged, this, [this] {
        if (m_scripting)
            m_scripting->RecordScript().Changed();
    });
}

TRecordOrigin TDVAMainForm::RecordScriptOrigin() const
{
    return {m_files.FileName(), m_files.IsLibrary(), m_folders.Locate(QStringLiteral("Plugins/"))};
}

void TDVAMainForm::LoadRecordScript()
{
    if (!m_scripting)
        return;
    const TRecordOrigin origin = RecordScriptOrigin();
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
    ShowRecordPresentation();
}

void TDVAMainForm::ShowRecordPresentation()
{
    ApplyPageSettings();
    if (!ShowsPageViews())
        ApplyPlainPanePresentation();
    // The information text may be the script's own.
    RefreshInfo();
}

void TDVAMainForm::ApplyPlainPanePresentation()
{
    if (!m_scripting)
        return;
    // The plain panes (the record pages without the web engine) take what
    // a plain text can show of the presentation: font, size and background
    // colour. Values the script left alone keep the pane's own look.
    const TRecordShowSet& show = m_scripting->RecordScript().Presentation();
    const TRecordShowSet defaults = DefaultRecordShowSet(m_settings, m_language);
    const auto style = [](QTextBrowser& pane, const QString& font, const QString& defaultFont, int size,
                          const QString& colour, const QString& defaultColour) {
        QFont shown = pane.font();
        shown.setFamily(font != defaultFont ? font : QApplication::font(&pane).family());
        if (size > 0)
            shown.setPointSize(size);
        pane.setFont(shown);
        const QColor background = QColor::fromString(colour);
        QPalette palette = QApplication::palette(&pane);
        if (colour != defaultColour && background.isValid())
            palette.setColor(QPalette::Base, background);
        pane.setPalette(palette);
    };
    style(m_recordPage->InfoView(), show.InfoFontName, defaults.InfoFontName, show.InfoFontSize, show.InfoBGColor,
          defaults.InfoBGColor);
    style(m_recordPage->CommentView(), show.CommentFontName, defaults.CommentFontName, show.CommentFontSize,
          show.CommentBGColor, defaults.CommentBGColor);
}

void TDVAMainForm::RunRecordLinkScript(const QString& text)
{
    if (!m_scripting)
        return;
    // A link's script came with the record: it runs in the record script's
    // confined state, never with the full rights of an installed plug-in.
    try {
        m_scripting->RecordScript().RunLink(QStringLiteral("DVASCRIPT:") + text, RecordScriptOrigin());
    } catch (const ELuaException& e) {
        Message(Text(u"链接脚本", u"連結腳本"), e.Message(), TMainFormDialogs::TIcon::Error);
    }
}

} // namespace dv
