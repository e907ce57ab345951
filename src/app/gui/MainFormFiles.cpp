// Opening, saving and replacing the record: ConfirmDiscard, new records,
// the open and save commands, the command line, dropped files, the file
// history and the bookmarks.

#include "BookmarksDialog.h"
#include "DVAMainForm.h"
#include "RecordPage.h"

#include "app/DesktopIntegration.h"
#include "app/InterfaceLanguage.h"
#include "app/shell/DialogFilter.h"
#include "app/shell/OpenText.h"
#include "core/Fen.h"
#include "core/Timestamp.h"
#include "formats/SaveAsQuestions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>

namespace dv {

namespace {

// The open registry's file, record and browsing state, put back when a load
// or save into another file fails.
struct TFileState {
    QString fileName;
    int recordIndex;
    int recordCount;
    bool searchBrowsing;

    static TFileState Of(const TFileCtrlManage& files)
    {
        return {files.FileName, files.RecordIndex, files.RecordCount, files.SearchBrowsing};
    }
    void RestoreTo(TFileCtrlManage& files) const
    {
        files.FileName = fileName;
        files.RecordIndex = recordIndex;
        files.RecordCount = recordCount;
        files.SearchBrowsing = searchBrowsing;
    }
};

bool isLibraryName(const QString& name)
{
    return name.size() > 4 && name.endsWith(QStringLiteral(".dvl"), Qt::CaseInsensitive);
}

} // namespace

bool TDVAMainForm::ConfirmDiscard(const QString& caption)
{
    if (!m_record.modified())
        return true;
    const QString question = Text(u"当前棋谱的内容已经改变。\n\n想保存棋谱吗？", u"當前棋譜的內容已經改變。\n\n是否儲存棋譜？");
    switch (Ask(caption, question, true)) {
    case TMainFormDialogs::TAnswer::Yes:
        FileSave();
        return !m_record.modified();
    case TMainFormDialogs::TAnswer::No:
        return true;
    case TMainFormDialogs::TAnswer::Cancel:
        break;
    }
    return false;
}

bool TDVAMainForm::StartNewRecord()
{
    if (!ConfirmDiscard(Text(u"新建", u"新增")))
        return false;
    m_previousHeader = m_record.header;
    m_recordPage->ShowCommentEditor();
    TFileState{QString(), 0, 0, false}.RestoreTo(m_files);
    m_searchResultPosition = -1;
    m_record.NewRecord();
    RefreshInfo();
    RefreshLabels();
    if (m_pages->currentWidget() == m_recordPage)
        m_recordPage->MoveList().setFocus();
    RefreshHistoryMenus();
    return true;
}

bool TDVAMainForm::LoadCurrentRecord(bool searchBrowsing)
{
    m_files.SearchBrowsing = searchBrowsing;
    // Read aside first: a file that does not load leaves the open record
    // exactly as it was.
    TXQDataHeader header;
    InitHeader(header);
    std::unique_ptr<TMoveNode> root = NewRootNode();
    QString message;
    if (!m_files.LoadRecord(header, *root, message)) {
        if (message.isEmpty())
            message = Text(u"系统不支持当前选择的文件格式。", u"系統不支援當前選擇的檔案格式。");
        Message(Text(u"打开", u"開啟", u"Open"), message, TMainFormDialogs::TIcon::Error);
        return false;
    }
    const TXQDataHeader kept = m_record.header;
    m_record.ReadOnly = false;
    m_record.header = header;
    CopyTree(m_record.rootmovenode(), *root);
    if (!m_record.ValidateTree())
        Message(Text(u"打开", u"開啟", u"Open"),
                Text(u"棋谱文件解析发现错误，出错的行棋已被丢弃。", u"棋譜檔案解析發現錯誤，出錯的行棋已被丟棄。"),
                TMainFormDialogs::TIcon::Warning);
    m_previousHeader = kept;
    m_pages->setCurrentWidget(m_recordPage);
    m_history.Remove(m_files.FileName, m_files.IsLibrary() ? m_record.header.guid : QString());
    m_history.Add({m_files.FileName, m_record.header.guid, m_record.header.name});
    m_history.Save(m_settings);
    RefreshHistoryMenus();
    RefreshInfo(); // the validation's change notification redrew the rest
    m_recordPage->ShowCommentView();
    m_recordPage->MoveList().setFocus();
    return true;
}

bool TDVAMainForm::LoadRecordAt(const QString& fileName, int index, bool searchBrowsing)
{
    const TFileState before = TFileState::Of(m_files);
    m_files.SetFileName(fileName);
    m_files.RecordIndex = index;
    if (LoadCurrentRecord(searchBrowsing)) {
        if (!searchBrowsing)
            m_searchResultPosition = -1;
        return true;
    }
    before.RestoreTo(m_files);
    RefreshTitle();
    return false;
}

bool TDVAMainForm::IsReadableRecordFile(const QString& fileName) const
{
    const QFileInfo file(fileName);
    return file.isFile() && file.isReadable() && m_files.HasFormatFor(fileName, true);
}

bool TDVAMainForm::OpenRecordFile(const QString& fileName, const QString& caption)
{
    if (!ConfirmDiscard(caption))
        return false;
    return LoadRecordAt(fileName, 0, false);
}

bool TDVAMainForm::OpenByText(const QString& text, bool report)
{
    const TOpenTarget target = FindOpenTarget(
        text, [](const QString& name) { return QFileInfo(name).isFile(); },
        [this](const QString& name) { return m_files.HasFormatFor(name, true); });
    if (target.kind == TOpenTarget::TKind::None)
        return false;
    int index = 0;
    if (target.kind == TOpenTarget::TKind::Library) {
        bool isNumber = false;
        index = target.selector.toInt(&isNumber);
        if (!isNumber) {
            index = -1;
            std::unique_ptr<TLibraryRecordStore> store =
                m_files.LibraryStoreFactory ? m_files.LibraryStoreFactory() : nullptr;
            if (store && store->Open(target.file, true)) {
                index = store->IndexOfGuid(target.selector);
                store->Close();
            }
        }
        if (index < 0) {
            if (report)
                Message(Text(u"DVL文件", u"DVL檔案"),
                        Text(u"请从棋谱管理页导入Dorvanta2.x版的DVL棋库文件。", u"請從棋譜管理頁匯入Dorvanta2.x版的DVL棋庫檔案。"),
                        TMainFormDialogs::TIcon::Information);
            return false;
        }
    }
    if (!ConfirmDiscard(Text(u"打开棋谱", u"開啟棋譜")))
        return true;
    m_record.NewRecord();
    TFileState{QString(), 0, 0, false}.RestoreTo(m_files);
    if (LoadRecordAt(target.file, index, false) && FENBoardPattern().match(target.rest).hasMatch())
        m_record.FindPosition(target.rest);
    return true;
}

bool TDVAMainForm::SaveCurrentRecord(bool withoutState)
{
    m_record.SetLastPos(withoutState);
    m_record.ClassifyECCO();
    const QString oldGuid = m_record.header.guid;
    newguid(m_record.header);
    bool askOnSameTitle = true;
    if (!m_files.SaveRecord(m_record.header, m_record.rootmovenode(), oldGuid, askOnSameTitle)) {
        // The record stays what it was, GUID included: a later save into a
        // library must find the version the library holds.
        m_record.header.guid = oldGuid;
        if (askOnSameTitle)
            Message(Text(u"保存", u"儲存", u"Save"),
                    Text(u"棋谱文件保存失败，请检查文件名及路径是否正确。", u"棋譜檔案儲存失敗，請檢查檔案名及路徑是否正確。"),
                    TMainFormDialogs::TIcon::Error);
        return false;
    }
    m_record.SetModified(false);
    m_searchResultPosition = -1;
    m_files.SearchBrowsing = false;
    AddToHistory(oldGuid);
    RefreshTitle();
    return true;
}

bool TDVAMainForm::SaveAsFile(const QString& caption)
{
    const QStringList filters = DialogFilters(m_files.GetSaveFilter());
    TSaveAsProposal proposal = ProposeSaveAs(m_files, m_record.header);
    if (m_files.FileName.isEmpty() || m_files.IsLibrary()) {
        // A title is a name, not a path.
        proposal.fileName.replace(QRegularExpression(QStringLiteral("[/\\\\]")), QStringLiteral("_"));
        proposal.fileName = OpenDialogStart() + proposal.fileName;
    }
    int filter = proposal.filterIndex - 1;
    QString name = m_dialogs->SaveFileName(this, caption, proposal.fileName, filters, filter);
    if (name.isEmpty())
        return false;
    TXQFile* format = m_files.FormatAt(filter, false);
    if (!format)
        format = m_files.FormatAt(0, false);
    const TQuestion typeQuestion = SaveTypeQuestion(*format, m_language, m_settings.Read(rkUnsupportPrompt));
    if (!typeQuestion.text.isEmpty() && Ask(typeQuestion.caption, typeQuestion.text) != TMainFormDialogs::TAnswer::Yes)
        return false;
    name = WithFormatExtension(name, *format);
    if (QFileInfo::exists(name)) {
        const TQuestion overwrite = OverwriteQuestion(name, m_language);
        if (Ask(overwrite.caption, overwrite.text) != TMainFormDialogs::TAnswer::Yes)
            return false;
    }
    const TFileState before = TFileState::Of(m_files);
    m_files.SetFileName(name);
    m_files.RecordIndex = -1;
    if (SaveCurrentRecord(true))
        return true;
    // Nothing was written: the window goes on naming the file it had.
    before.RestoreTo(m_files);
    RefreshTitle();
    return false;
}

void TDVAMainForm::FileSave()
{
    if (!m_files.FileName.isEmpty() && (m_files.IsLibrary() || m_files.FindFormat(false)))
        SaveCurrentRecord(true);
    else
        SaveAsFile(Text(u"保存", u"儲存", u"Save"));
}

QString TDVAMainForm::OpenDialogStart() const
{
    if (!m_files.FileName.isEmpty())
        return QFileInfo(m_files.FileName).absolutePath() + u'/';
    const QString library = m_settings.LibraryFolder();
    return QFileInfo(library).isDir() ? library : QDir::homePath() + u'/';
}

void TDVAMainForm::FileOpen()
{
    const QString start = m_files.FileName.isEmpty() ? OpenDialogStart() : m_files.FileName;
    const QString name = m_dialogs->OpenFileName(this, Text(u"打开棋谱", u"開啟棋譜"), start,
                                                  DialogFilters(m_files.GetOpenFilter()));
    if (name.isEmpty())
        return;
    if (IsReadableRecordFile(name))
        OpenRecordFile(name, Text(u"打开棋谱", u"開啟棋譜"));
    else if (isLibraryName(name) && QFileInfo(name).isFile())
        ImportLibraryFile(name);
    else
        Message(Text(u"打开", u"開啟", u"Open"), Text(u"系统不支持当前选择的文件格式。", u"系統不支援當前選擇的檔案格式。"),
                TMainFormDialogs::TIcon::Warning);
}

void TDVAMainForm::FileOpenInNewWindow()
{
    const QString name = m_dialogs->OpenFileName(this, Text(u"打开棋谱", u"開啟棋譜"), OpenDialogStart(),
                                                  DialogFilters(m_files.GetOpenFilter()));
    if (name.isEmpty())
        return;
    if (IsReadableRecordFile(name) || (isLibraryName(name) && QFileInfo(name).isFile()))
        StartNewInstance({name});
    else
        Message(Text(u"打开", u"開啟", u"Open"), Text(u"系统不支持当前选择的文件格式。", u"系統不支援當前選擇的檔案格式。"),
                TMainFormDialogs::TIcon::Warning);
}

void TDVAMainForm::StartNewInstance(const QStringList& arguments)
{
    // The arguments go to the program as they are, never through a shell.
    QProcess::startDetached(m_programPath, arguments);
}

void TDVAMainForm::ImportLibraryFile(const QString&)
{
    // Libraries are imported on the library page, which this window does
    // not have yet.
    m_dialogs->Beep();
}

void TDVAMainForm::OpenDroppedFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const QString& first = files.front();
    if (isLibraryName(first) && QFileInfo(first).isFile())
        ImportLibraryFile(first);
    else if (IsReadableRecordFile(first))
        OpenRecordFile(first, Text(u"打开棋谱", u"開啟棋譜"));
    else
        m_dialogs->Beep();
}

void TDVAMainForm::FileDelete()
{
    const QString caption = Text(u"删除棋谱", u"移除棋譜");
    if (Ask(caption, Text(u"确定删除当前打开的棋谱？", u"確定移除當前開啟的棋譜？")) != TMainFormDialogs::TAnswer::Yes)
        return;
    m_record.SetModified(false);
    // Opening the next record replaces the current file's state: what the
    // deletion needs is kept here first.
    const QString path = m_files.FileName;
    if (!m_files.IsLibrary()) {
        StartNewRecord();
        if (!QFile::moveToTrash(path)) {
            Message(caption, Text(u"棋谱删除失败!", u"棋譜移除失敗!"), TMainFormDialogs::TIcon::Warning);
            return;
        }
        m_history.Remove(path, QString());
        m_history.Save(m_settings);
        RefreshHistoryMenus();
        return;
    }
    const QString guid = m_record.header.guid;
    const int index = m_files.RecordIndex;
    const int next = index + 1 < m_files.RecordCount ? index + 1 : index - 1;
    if (next < 0 || !LoadRecordAt(path, next, false))
        StartNewRecord();
    std::unique_ptr<TLibraryRecordStore> store = m_files.LibraryStoreFactory ? m_files.LibraryStoreFactory() : nullptr;
    if (!store || !store->Open(path, false))
        return;
    const int stored = store->IndexOfGuid(guid);
    if (stored >= 0 && store->DeleteRecord(stored, true) && m_files.FileName == path) {
        m_files.RecordCount = store->RecordCount();
        m_files.RecordIndex = store->IndexOfGuid(m_record.header.guid);
    }
    store->Close();
    m_history.Remove(path, guid);
    m_history.Save(m_settings);
    RefreshHistoryMenus();
}

void TDVAMainForm::OpenNeighbour(int offset)
{
    if (!m_files.IsLibrary())
        return;
    const QString caption = offset < 0 ? Text(u"打开前一局", u"開啟前一局") : Text(u"打开后一局", u"開啟後一局");
    if (ConfirmDiscard(caption))
        LoadRecordAt(m_files.FileName, m_files.RecordIndex + offset, false);
}

void TDVAMainForm::AddToHistory(const QString& oldGuid)
{
    m_history.Remove(m_files.FileName, m_files.IsLibrary() ? oldGuid : QString());
    m_history.Add({m_files.FileName, m_record.header.guid, m_record.header.name});
    m_history.Save(m_settings);
    RefreshHistoryMenus();
}

void TDVAMainForm::RefreshHistoryMenus()
{
    const QList<THistoryMenuItem> items = HistoryMenuItems(m_history.Entries(), m_files.FileName,
                                                           m_record.header.guid, m_files.IsLibrary(), m_language);
    for (int menu = 0; menu < 2; ++menu) {
        for (int i = 0; i < TFileHistory::MaxEntries; ++i) {
            QAction* action = m_actions.historyItems[menu * TFileHistory::MaxEntries + i];
            const bool used = i < items.size();
            action->setVisible(used);
            if (!used)
                continue;
            action->setText(items[i].caption);
            action->setStatusTip(items[i].hint);
            action->setToolTip(items[i].hint);
            action->setData(items[i].entry);
        }
    }
    m_actions.historyClear->setEnabled(!items.isEmpty());
}

void TDVAMainForm::ClearHistory()
{
    m_history.Clear();
    m_history.Save(m_settings);
    RefreshHistoryMenus();
}

void TDVAMainForm::OpenHistoryEntry(int entry)
{
    if (entry < 0 || entry >= m_history.Entries().size())
        return;
    const TFHNode node = m_history.Entries()[entry];
    const QString caption = Text(u"打开历史棋谱", u"開啟歷史棋譜");
    const QFileInfo file(node.FileName);
    if (!file.exists()) {
        Message(caption, Text(u"棋谱或棋库文件不存在,无法打开.", u"棋譜或棋庫檔案不存在,無法開啟."),
                TMainFormDialogs::TIcon::Warning);
        return;
    }
    if (isLibraryName(node.FileName) && file.isFile()) {
        std::unique_ptr<TLibraryRecordStore> store =
            m_files.LibraryStoreFactory ? m_files.LibraryStoreFactory() : nullptr;
        int index = -1;
        if (store && store->Open(node.FileName, true)) {
            index = store->IndexOfGuid(node.GUID);
            store->Close();
        }
        if (index < 0)
            Message(caption, Text(u"棋谱在棋库中不存在或已被修改,无法打开.", u"棋譜在棋庫中不存在或已被修改,無法開啟."),
                    TMainFormDialogs::TIcon::Warning);
        else if (ConfirmDiscard(caption))
            LoadRecordAt(node.FileName, index, false);
        return;
    }
    if (IsReadableRecordFile(node.FileName))
        OpenRecordFile(node.FileName, caption);
    else
        Message(caption, Text(u"棋谱或棋库文件名错误,无法打开.", u"棋譜或棋庫檔案名錯誤,無法開啟."),
                TMainFormDialogs::TIcon::Warning);
}

TBookmarksItem TDVAMainForm::CurrentBookmark() const
{
    return {FormatTimestamp(QStringLiteral("-"), QStringLiteral(":")), m_record.header.name, m_files.FileName,
            m_record.header.guid, m_record.GetBookmarkPath()};
}

void TDVAMainForm::ShowBookmarks()
{
    TBookmarksDialog dialog(m_settings.ReadBookmarks(), CurrentBookmark(), m_language, this);
    dialog.exec();
    m_settings.WriteBookmarks(dialog.Bookmarks().Items());
    if (dialog.Chosen())
        OpenBookmark(*dialog.Chosen());
}

bool TDVAMainForm::OpenBookmark(const TBookmarksItem& bookmark)
{
    const QString caption = Text(u"书签", u"書籤");
    // The file name is shown as it is; only the program's words are converted.
    auto warn = [&](const QString& file, const QString& text) {
        Message(caption, file + ToInterfaceVocabulary(m_language, text), TMainFormDialogs::TIcon::Warning);
        return false;
    };
    const QFileInfo file(bookmark.LibFile);
    if (!file.isFile())
        return warn(bookmark.LibFile, QStringLiteral(" 文件找不到, 棋谱打开失败."));
    bool opened = false;
    if (isLibraryName(bookmark.LibFile)) {
        if (!ConfirmDiscard(caption))
            return false;
        std::unique_ptr<TLibraryRecordStore> store =
            m_files.LibraryStoreFactory ? m_files.LibraryStoreFactory() : nullptr;
        if (!store || !store->Open(bookmark.LibFile, true))
            return warn(bookmark.LibFile, QStringLiteral(" 棋库文件打开失败."));
        const int index = store->IndexOfGuid(bookmark.GUID);
        store->Close();
        if (index < 0)
            return warn({}, QStringLiteral("找不到和书签中记录状态相同的棋谱, 可能棋谱已被修改或删除."));
        opened = LoadRecordAt(bookmark.LibFile, index, false);
    } else if (IsReadableRecordFile(bookmark.LibFile)) {
        opened = OpenRecordFile(bookmark.LibFile, caption);
    } else {
        return warn({}, QStringLiteral("系统不支持当前的文件格式。"));
    }
    if (opened)
        m_record.GoToBookmarkPath(bookmark.Moves);
    return opened;
}

void TDVAMainForm::RegisterFileTypes()
{
    // Failures are not reported: the association is a convenience.
    QString error;
    if (const auto registrar = SystemFileTypeRegistrar())
        registrar->RegisterFileTypes(m_programPath, error);
}

} // namespace dv
