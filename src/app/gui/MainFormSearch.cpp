// The search page of the main window: its place among the pages, the result
// commands that reach the record page, the library page and other windows,
// and "搜索相似棋谱" from the library page.

#include "DVAMainForm.h"
#include "LibraryPageActions.h"
#include "RecordPage.h"
#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/shell/DialogTransferProgress.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLLists.h"
#include "catalog/DVLNode.h"
#include "catalog/PinyinFirst.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/EccoPickerDialog.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "catalog/SearchResultCopy.h"
#include "catalog/SearchResultModel.h"
#include "catalog/gui/SearchPage.h"
#include "catalog/LibraryScan.h"
#include "core/EccoNames.h"
#include "library/DVLrw.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>

namespace dv {

// Does nothing without a search engine or when the page already exists, so RunOnce must start the
// search before calling this, and a second call is harmless.
void TDVAMainForm::CreateSearchPage()
{
    TDVASearchImpl* engine = m_session.Search();
    if (!engine || m_searchPage)
        return;
    // The language is captured by value, so the converter does not depend on the window's member
    // once it is made.
    const auto toScript = [language = m_language](const QString& text) { return ToInterfaceScript(language, text); };
    m_searchPage = new TSearchPage(*engine, PinyinFirst(), m_language, toScript, m_pages);
    // The tab goes right after the library page. If the library page is not among the tabs,
    // indexOf gives -1 and the tab lands first.
    m_pages->insertTab(m_pages->indexOf(m_libraryPage) + 1, m_searchPage, QStringLiteral("搜索 "));
    TSearchPage& page = *m_searchPage;
    page.Scope().Model().SetOptions({m_language, m_settings.Read(rkTreeViewUseLibName), m_settings.Read(rkTreeRootName)});
    page.SetRootFolder(m_settings.LibraryFolder());
    page.SetSkins(m_folders.SkinFolder(m_settings.Read(rkBoardSkinSearch)),
                  m_folders.SkinFolder(m_settings.Read(rkBoardSkinPreview)));

    TSearchPage::THandlers h;
    h.cumulative = [this] { return m_settings.Read(rkSearchCumulative); };
    h.setCumulative = [this](bool on) { m_settings.Write(rkSearchCumulative, on); };
    // The session opens the record by library and guid, and the row and FEN let it keep its place
    // among the results.
    h.openResult = [this](int row, const TDVASearchResult& r, const QString& fen) {
        return m_session.OpenSearchResult(row, r.library, r.guid, fen, Text(u"打开棋谱", u"開啟棋譜"));
    };
    // With no FEN, the new instance gets two arguments, library and guid. With a FEN it gets a
    // third.
    h.openInNewWindow = [this](const TDVASearchResult& r, const QString& fen) {
        // One argument per item of the command line, handed over without a shell.
        StartNewInstance(fen.isEmpty() ? QStringList{r.library, r.guid} : QStringList{r.library, r.guid, fen});
    };
    // The tree is pointed at the library before the record is looked up in it, and only then does
    // the page switch.
    h.showInLibrary = [this](const TDVASearchResult& r) {
        m_libraryPage->Tree().SelectPath(r.library);
        m_libraryPage->LocateRecord(r.library, r.guid);
        ShowLibraryPage();
    };
    h.combineResults = [this](const QList<int>& rows) { CombineSearchResults(rows); };
    h.copyResults = [this](const QList<int>& rows) { CopySearchResults(rows); };
    h.confirm = [this](const QString& caption, const QString& text) {
        return Ask(caption, text) == TMainFormDialogs::TAnswer::Yes;
    };
    h.libraryChanged = [this](const QString& library) { m_session.AnnounceLibraryChanged(library); };
    h.sound = [this](bool ok) { PlayProgramSound(ok ? ProgramFile::OkSound : ProgramFile::NoSound); };
    h.clipboardText = [] { return QGuiApplication::clipboard()->text(); };
    // Each call makes a fresh progress dialog that the caller owns.
    h.progress = [this]() -> std::unique_ptr<TTransferProgress> {
        return std::make_unique<TDialogTransferProgress>(*m_dialogs, m_language, QString(), QString());
    };
    // If the code table cannot be opened, the picker opens with an empty list. A cancelled picker
    // returns an empty code.
    h.pickEcco = [this](const QString& code) {
        QFile table(m_folders.Locate(QStringLiteral("Datas/ecco-codes.tsv")));
        const QStringList items =
            table.open(QIODevice::ReadOnly) ? EccoPickerItems(QString::fromUtf8(table.readAll())) : QStringList();
        TEccoPickerDialog dialog(items, this);
        dialog.Preselect(code);
        return dialog.exec() == QDialog::Accepted ? dialog.Code() : QString();
    };
    page.SetHandlers(std::move(h));
    page.UpdateButtons();
    // The QPointer turns null once the page is destroyed. From then on, library changes go
    // straight to the engine instead of through the page's runner.
    m_session.SetSearchLibraryChanged([this, shown = QPointer<TSearchPage>(m_searchPage)](const QString& library) {
        if (shown)
            shown->Runner().LibraryChanged(library);
        else if (TDVASearchImpl* engine = m_session.Search())
            engine->LibraryChanged(library); // the window is being torn down
    });
    // A negative cursor means no result is being browsed, so the session stops treating the record
    // as a search result.
    connect(&page, &TSearchPage::cursorChanged, this, [this] {
        if (m_searchPage->Cursor() < 0)
            m_session.EndSearchBrowsing();
        RequestIdleUpdate();
    });
    connect(&page, &TSearchPage::searchFinished, this, [this] { RequestIdleUpdate(); });

    // The result list's menu.
    QTableView& list = page.ResultList();
    auto* menu = new QMenu(&list);
    // Each menu command runs through Run, so an exception ends that command with a message box
    // instead of leaving the slot.
    const auto item = [this, menu](const QString& caption, std::function<void()> command) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        return action;
    };
    // Only the first selected row is opened.
    item(QStringLiteral("打开(&O)"), [this] {
        const QList<int> rows = m_searchPage->SelectedRows();
        if (!rows.isEmpty())
            m_searchPage->OpenResult(rows.front());
    });
    item(QStringLiteral("在新窗口打开(&W)"), [this] { m_searchPage->OpenSelectedInNewWindow(); });
    item(QStringLiteral("所在棋库棋谱列表(&F)"), [this] { m_searchPage->ShowSelectedInLibrary(); });
    QAction* combine = item(QStringLiteral("合并棋谱(&B)..."), [this] { m_searchPage->CombineSelected(); });
    combine->setObjectName(QStringLiteral("SearchResultCombine"));
    menu->addSeparator();
    item(QStringLiteral("复制(&C)..."), [this] { m_searchPage->CopySelected(); });
    item(QStringLiteral("删除(&D)"), [this] { m_searchPage->DeleteSelected(); });
    menu->addSeparator();
    item(QStringLiteral("全选(&A)"), [this] { m_searchPage->SelectAllResults(); });
    item(QStringLiteral("反选(&R)"), [this] { m_searchPage->InvertResultSelection(); });
    // Combining needs rows and a record that may be edited.
    connect(menu, &QMenu::aboutToShow, this, [this, combine] {
        // The check runs each time the menu is about to open, so it always reflects the current
        // selection and record.
        combine->setEnabled(m_record.IsEditable() && !m_searchPage->SelectedRows().isEmpty());
    });
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point is in the viewport's coordinates, so it is mapped from the viewport, not
    // from the table, before the menu pops up.
    connect(&list, &QWidget::customContextMenuRequested, this,
            [menu, &list](const QPoint& at) { menu->popup(list.viewport()->mapToGlobal(at)); });

    // The library page's "搜索相似棋谱".
    QAction* similar = m_libraryActions->recordSearchSimilar;
    // The library page's command stays hidden until a search page exists.
    similar->setVisible(true);
    connect(similar, &QAction::triggered, this, [this] { Run([this] { SearchSimilarRecords(); }); });

    // Texts are converted after every caption has been set, including those on the menu, which is
    // not a child of the page.
    ConvertWindowTexts(page, m_language);
    ConvertWindowTexts(*menu, m_language);
}

void TDVAMainForm::ShowSearchPage()
{
    if (m_searchPage)
        m_pages->setCurrentWidget(m_searchPage);
}

// Both sides must agree: the page must have a current result and the session must hold a search
// position. Otherwise the neighbour commands move through the library instead.
bool TDVAMainForm::BrowsingSearchResults() const
{
    return m_searchPage && m_searchPage->Cursor() >= 0 && m_session.SearchResultPosition() >= 0;
}

void TDVAMainForm::OpenNeighbourRecord(int offset)
{
    if (BrowsingSearchResults())
        m_searchPage->OpenNeighbourResult(offset);
    else
        m_session.OpenNeighbour(offset);
}

// Expects a search page. With the cursor on the fifth of 12 results, the status tips end in
// "5/12". The '&' mnemonic markers are taken out of the action texts first.
void TDVAMainForm::UpdateSearchBrowsing()
{
    TMainFormActions& a = m_actions;
    a.fileOpenPrev->setEnabled(m_searchPage->CanOpenNeighbourResult(-1));
    a.fileOpenNext->setEnabled(m_searchPage->CanOpenNeighbourResult(+1));
    const QString position = Text(u"|当前棋谱在搜索结果中的位置:", u"|當前棋譜在搜尋結果中的位置:") +
                             QStringLiteral("%1/%2").arg(m_searchPage->Cursor() + 1).arg(m_searchPage->Results().Count());
    a.fileOpenPrev->setStatusTip(a.fileOpenPrev->text().remove(u'&') + position);
    a.fileOpenNext->setStatusTip(a.fileOpenNext->text().remove(u'&') + position);
}

void TDVAMainForm::UpdateSearchCommands()
{
    // The pointer converts to bool, so the command is disabled until the search page is made.
    m_actions.viewSheetSearch->setEnabled(m_searchPage);
    m_actions.viewSheetSearch->setChecked(m_searchPage && m_pages->currentWidget() == m_searchPage);
    if (m_searchPage)
        m_searchPage->UpdateButtons();
}

// A record that may not be edited gets the refusal sound. A cancelled options dialog leaves
// everything as it was. Only a combine that went ahead switches to the record page.
void TDVAMainForm::CombineSearchResults(const QList<int>& rows)
{
    if (!m_record.IsEditable()) {
        PlayProgramSound(ProgramFile::NoSound);
        return;
    }
    if (const auto options = AskCombineOptions()) {
        m_session.CombineSearchResults(rows, *options);
        m_pages->setCurrentWidget(m_recordPage);
    }
}

void TDVAMainForm::CopySearchResults(const QList<int>& rows)
{
    TDVASearchImpl* engine = m_session.Search();
    if (!engine)
        return;
    const QString caption = Text(u"复制棋谱", u"復制棋譜");
    const QString target = m_libraryDialogs->ChooseLibrary(caption, Text(u"请选择棋谱复制目标棋库", u"請選擇棋譜復制目標棋庫"),
                                                           QString(), QString(), QString());
    // An empty target means the library chooser was cancelled.
    if (target.isEmpty())
        return;
    TDialogTransferProgress progress(*m_dialogs, m_language, QString(), QString());
    const TResultCopy copy = dv::CopySearchResults(*engine, rows, target, m_language, progress);
    if (!copy.targetOpened) {
        Message(caption, Text(u"目标棋库打开失败!", u"目標棋庫開啟失敗!"), TMainFormDialogs::TIcon::Error);
        return;
    }
    // Other views of the target library are told about the change before the counts are shown. For
    // example, 8 copied and 2 failed reads "复制完成: 8 / 失败:2".
    m_session.AnnounceLibraryChanged(target);
    Message(caption,
            Text(u"复制完成: ", u"復制完成: ") + QString::number(copy.copied) + Text(u" / 失败:", u" / 失敗:") +
                QString::number(copy.failed),
            TMainFormDialogs::TIcon::Information);
}

// Collects the last position of each selected record in the current library, then searches every
// other library for similar positions.
void TDVAMainForm::SearchSimilarRecords()
{
    if (!m_searchPage)
        return;
    const QString library = m_libraryPage->LibraryPath();
    const QList<int> rows = m_libraryPage->RecordList().SelectedRows();
    if (library.isEmpty() || rows.isEmpty())
        return;
    std::vector<std::pair<TBoard, int>> positions;
    TDVL source;
    source.FileName = library;
    source.ReadOnly = true;
    // The library is opened read-only. If it will not open, nothing is searched.
    if (source.Open(false) != lsOK)
        return;
    for (int row : rows) {
        // Each row gets its own scratch record with undo keeping turned off, so records do not
        // build on one another.
        TMoveManage scratch;
        scratch.KeepsUndo = false;
        // A row of the list view is mapped to the record's stored index before it is read.
        const int index = m_libraryPage->Lists().Records().StoredIndex(row);
        // Records that cannot be read, or whose move tree does not validate, are skipped. If every
        // row fails, the search runs with no positions.
        if (!source.ReadRecord(index, scratch.header, scratch.rootmovenode()) || !scratch.ValidateTree())
            continue;
        // The position taken is the one after the record's last move, paired with that move's
        // number.
        scratch.Last();
        positions.emplace_back(scratch.board(), scratch.no());
    }
    source.Close();
    // Every other library below the library folder, never "every library".
    // The paths as the search's own scan writes them, so that they compare equal.
    QString files;
    // Paths are compared cleaned and without regard to case, so the source library is left out
    // even if it is written differently. The others are joined with CRLF after each one.
    for (const QString& path : FindLibraryFiles(m_settings.LibraryFolder()))
        if (QDir::cleanPath(path).compare(QDir::cleanPath(library), Qt::CaseInsensitive) != 0)
            files += path + QStringLiteral("\r\n");
    // The page is shown before the search starts, so results appear where the user is looking.
    ShowSearchPage();
    m_searchPage->SearchSimilar(positions, files);
}

} // namespace dv
