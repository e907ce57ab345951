// The information and comment panes as web pages: the loopback page server
// answers the views from the open record, and the commands of the pages'
// links act on the window.

#include "DVAMainForm.h"
#include "MainFormScripting.h"
#include "PageView.h"
#include "RecordPage.h"

#include "app/InterfaceLanguage.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "presentation/ResourcePreview.h"
#include "app/shell/PageLinks.h"
#include "app/shell/RecordPageSource.h"
#include "presentation/PageServer.h"

#include <QProcess>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTextBrowser>
#include <QUuid>

namespace dv {

// Page views are built only when they are wanted and the loopback server starts. Otherwise
// m_pageServer, m_pageSource and the page views stay null and the plain panes stay in use.
// ApplyPageSettings returns early on a null m_pageSource, and ShowResourcePreview returns early on
// a null m_resourcePage.
void TDVAMainForm::CreatePageViews()
{
    if (!m_pageViewsWanted)
        return;
    m_pageSource = std::make_unique<TRecordPageSource>(m_session, m_templates);
    // The server is built with a reference to the source, so the source must exist first. For the
    // same reason, the failure path resets the server before the source.
    m_pageServer = std::make_unique<TPageServer>(*m_pageSource);
    if (!m_pageServer->Start()) {
        // Without a server the plain panes still show everything.
        m_pageServer.reset();
        m_pageSource.reset();
        return;
    }
    m_infoPage = new TPageView;
    m_commentPage = new TPageView;
    // The web views copy the tool tips and status tips of the plain panes they replace, so
    // hovering shows the same help in either mode.
    m_infoPage->setToolTip(m_recordPage->InfoView().toolTip());
    m_infoPage->setStatusTip(m_recordPage->InfoView().statusTip());
    m_commentPage->setToolTip(m_recordPage->CommentView().toolTip());
    m_commentPage->setStatusTip(m_recordPage->CommentView().statusTip());
    m_recordPage->UsePageViews(m_infoPage, m_commentPage);
    // The preview is parented to the library page's resource view and fills it through a
    // zero-margin layout.
    m_resourcePage = new TPageView(&m_libraryPage->ResourceView());
    auto* resourceLayout = new QVBoxLayout(&m_libraryPage->ResourceView());
    resourceLayout->setContentsMargins(0, 0, 0, 0);
    resourceLayout->addWidget(m_resourcePage);
    m_resourcePage->setStatusTip(ToInterfaceScript(m_language, QStringLiteral("用于预览资源中可以识别的文件.")));
    m_resourcePage->setHtml(QString());
    // The page source asks for the library path through this callback each time it needs it. Once
    // the library page is gone, the callback answers an empty string.
    m_pageSource->SetSelectedLibrary([this] { return m_libraryPage ? m_libraryPage->LibraryPath() : QString(); });
    TLibraryListView& resources = m_libraryPage->ResourceList();
    // Both a change of the current row and a plain click refresh the preview. Clicking the row
    // that is already current does not emit currentChanged.
    connect(resources.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Run([this] { ShowResourcePreview(); }); });
    connect(&resources, &QAbstractItemView::clicked, this, [this] { Run([this] { ShowResourcePreview(); }); });

    // Each view starts blank. Every link command from its page goes through Run to RunLinkCommand.
    for (TPageView* view : {m_infoPage, m_commentPage, m_resourcePage}) {
        view->setHtml(QString());
        connect(&view->Page(), &TPageViewPage::linkCommand, this,
                [this](const TPageLink& link) { Run([this, link] { RunLinkCommand(link); }); });
    }
    // Nothing is fetched while the comment tab is hidden; it catches up when shown.
    connect(&m_recordPage->CommentTabs(), &QTabWidget::currentChanged, this, [this] {
        if (m_commentPage)
            LoadCommentPage();
    });
    // Settings are applied at once, so the first page served already has the configured style.
    ApplyPageSettings();
}

void TDVAMainForm::ApplyPageSettings()
{
    if (!m_pageSource)
        return;
    // Values derived from the stored settings come first. When a scripting host exists, the record
    // script's presentation is layered on top, and the script's information text is handed to the
    // source.
    TPageSettings pages = PageSettingsFrom(m_settings, m_language);
    // The record's script may restyle its pages and give its own
    // information text.
    if (m_scripting) {
        const TRecordShowSet& show = m_scripting->RecordScript().Presentation();
        pages = WithPresentation(pages, show);
        m_pageSource->SetInfoText(show.RecordInfoUBB);
    }
    m_pageSource->SetSettings(pages);
}

// This needs a running page server. RefreshInfo reaches it only when page views are shown.
void TDVAMainForm::LoadInfoPage()
{
    // A fresh GUID in every address: the view never shows a cached page.
    m_infoPage->load(QUrl(m_pageServer->PageBase() + QStringLiteral("RECORDINFO") + QUuid::createUuid().toString()));
}

void TDVAMainForm::LoadCommentPage()
{
    // Nothing loads while another tab is current. The currentChanged connection made in
    // CreatePageViews loads the page once its tab is shown.
    if (m_recordPage->CommentTabs().currentWidget() != m_commentPage)
        return;
    m_commentPage->load(QUrl(m_pageServer->PageBase() + QStringLiteral("COMMENT") + QUuid::createUuid().toString()));
}

void TDVAMainForm::ShowResourcePreview()
{
    if (!m_resourcePage)
        return;
    // Any page still loading is stopped, so a slow earlier preview cannot arrive after the new
    // selection.
    m_resourcePage->stop();
    const QModelIndex current = m_libraryPage->ResourceList().currentIndex();
    const TResourceListModel& model = m_libraryPage->Lists().Resources();
    // An empty page is shown in three cases: there is no current index; the row lies beyond the
    // model (for example, row 5 of a 5-row model); or the current row is not selected, as after a
    // Ctrl-click deselects it.
    if (!current.isValid() || current.row() >= model.Count() ||
        !m_libraryPage->ResourceList().selectionModel()->isRowSelected(current.row())) {
        m_resourcePage->setHtml(QString());
        return;
    }
    // The preview is either HTML built here, shown with the resource base as its base URL so
    // relative links resolve against the server, or an address that the view loads.
    const TResourcePreview preview = ResourcePreviewOf(
        model.Row(current.row()).name, m_pageServer->ResourceBase(),
        ToInterfaceScript(m_language, QStringLiteral(" 文件不支持预览,<a href=")),
        ToInterfaceScript(m_language, QStringLiteral("点击打开播放器查看")));
    if (preview.generated)
        m_resourcePage->setHtml(preview.html, QUrl(m_pageServer->ResourceBase()));
    else
        m_resourcePage->load(QUrl(preview.address));
}

void TDVAMainForm::RunLinkCommand(const TPageLink& link)
{
    // Folder placeholders in link arguments expand from the open file's name, the library folder
    // and the program's main folder.
    const TLinkFolders folders{m_files.FileName(), m_settings.LibraryFolder(), m_folders.Main()};
    switch (link.command) {
    case TLinkCommand::OpenRecord:
        // A record that cannot be opened from the expanded text only brings up a warning.
        if (!m_session.OpenByText(ExpandLinkFolders(link.argument, folders), false))
            Message(Text(u"棋谱跳转", u"棋譜跳轉"), Text(u"棋谱跳转失败.", u"棋譜跳轉失敗."),
                    TMainFormDialogs::TIcon::Warning);
        break;
    case TLinkCommand::OpenNew:
        // An argument list for the program, never a shell's command line.
        StartNewInstance(QProcess::splitCommand(ExpandLinkFolders(link.argument, folders)));
        break;
    case TLinkCommand::Script: {
        // Scripts in a record come from whoever wrote it: the user decides
        // once per record whether its links may run them.
        const QString key = m_record.header.guid.isEmpty() ? m_files.FileName() : m_record.header.guid;
        auto answer = m_linkScriptAnswers.constFind(key);
        if (answer == m_linkScriptAnswers.constEnd()) {
            const bool allowed =
                Ask(Text(u"链接脚本", u"連結腳本"),
                    Text(u"当前棋谱中的链接要运行脚本。是否允许此棋谱的链接运行脚本？",
                         u"當前棋譜中的連結要執行腳本。是否允許此棋譜的連結執行腳本？")) == TMainFormDialogs::TAnswer::Yes;
            answer = m_linkScriptAnswers.insert(key, allowed);
        }
        // A refusal is stored too, so later script links in the same record are silently ignored.
        if (*answer)
            RunRecordLinkScript(link.argument);
        break;
    }
    case TLinkCommand::Fen: {
        const TFenLink fen = ParseFenLink(link.argument);
        // FindPosition is called fen.count times with the same FEN. A count of zero or less calls
        // it not at all.
        for (int i = 0; i < fen.count; ++i)
            m_record.FindPosition(fen.fen);
        break;
    }
    case TLinkCommand::None:
        break;
    }
}

} // namespace dv
