/*
 * Carries out the open, save, delete and history actions on the single open record, keeping the
 * record manager, the file registry, the history and engine play in step. Loads go through
 * loadRecordAt, which remembers the registry state and puts it back when loadCurrentRecord fails.
 * loadCurrentRecord reads into a separate header and tree before it touches the open record. Saves
 * go through SaveCurrentRecord, which gives the record a new GUID and restores the old one on
 * failure. Opening actions ask ConfirmDiscard first, and signals tell the window what changed.
 */
#include "RecordSession.h"

#include "DialogFilter.h"
#include "OpenText.h"

#include "app/InterfaceLanguage.h"
#include "app/RecordFormatSettings.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"
#include "core/DesktopTrash.h"
#include "core/Fen.h"
#include "core/Timestamp.h"
#include "formats/SaveAsQuestions.h"
#include "library/DVLRecordStore.h"
#include "library/LibraryOpenWait.h"
#include "library/RecordImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace dv {

namespace {

bool isLibraryName(const QString& name)
{
    // The length check keeps a bare ".dvl" out, so at least one character must come before the
    // suffix; case is ignored, so "A.DVL" counts.
    return name.size() > 4 && name.endsWith(QStringLiteral(".dvl"), Qt::CaseInsensitive);
}

bool isLibraryFile(const QString& name)
{
    // isLibraryName looks at the name alone; this also requires an existing regular file.
    return isLibraryName(name) && QFileInfo(name).isFile();
}

} // namespace

TRecordSession::TRecordSession(TRegData& settings, TLanguage language, TMainFormDialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_language(language)
    , m_dialogs(dialogs)
    , m_files(settings.Read(rkDefaultIsDVF))
    , m_importers(language)
    , m_exporters(language)
{
    m_record.language = language;
    // The flag argument is ignored: every change the manager reports is forwarded as
    // recordChanged.
    m_record.OnChange = [this](TMoveManage&, bool) {
        emit recordChanged();
        // The trainer follows every step, the user's and the window's.
        m_enginePlay.Navigated();
    };
    m_files.Language = language;
    InstallLibraryStore(m_files);
    // Questions the registry asks while loading or saving are shown through this session's
    // dialogs, and only an explicit Yes counts as consent.
    m_files.AskYesNo = [this](const QString& caption, const QString& question) {
        return ask(caption, question) == TMainFormDialogs::TAnswer::Yes;
    };
    m_enginePlay.SetTraditional(language == lgTraditional);
    // Settings are applied before NewRecord, so the first record already has the stored undo
    // limits.
    ApplySettings();
    m_history.Load(settings);
    // A record is open at all times.
    m_record.NewRecord();
}

TRecordSession::~TRecordSession()
{
    // The callback is cleared first, so a change reported while the members are destroyed cannot
    // emit on a session that is being torn down.
    m_record.OnChange = nullptr;
    if (m_search)
        m_search->Finalize();
}

void TRecordSession::ApplySettings()
{
    m_record.UndoStep = m_settings.Read(rkUndoStep);
    m_record.UndoMaxNode = m_settings.Read(rkUndoMaxNode);
    const TRecordFormatSettings formats = ReadRecordFormatSettings(m_settings);
    ApplyRecordFormatSettings(m_files.Formats(), formats);
    m_exporters.SetTextLayout(formats.txtFileHead, formats.textFileCols);
    m_importers.SetTextImportFilter(m_settings.Read(rkTextImportFilter));
}

void TRecordSession::StartSearch(const QString& libraryFolder)
{
    // An earlier search is finalized before the new one replaces it.
    if (m_search)
        m_search->Finalize();
    const TLanguage language = m_language;
    // The conversion lambda captures the language by value, so it does not reach back into the
    // session.
    m_search = std::make_unique<TDVASearchImpl>(
        std::make_shared<TDVLSearchAccess>(), [language](const QString& text) { return ToInterfaceScript(language, text); },
        language == lgTraditional, m_settings.Read(rkSearchThread));
    m_search->SetScriptName(InterfaceScriptName(language));
    m_search->Initialize(libraryFolder);
}

bool TRecordSession::ConfirmDiscard(const QString& caption)
{
    if (!m_record.modified())
        return true;
    const QString question = text(u"当前棋谱的内容已经改变。\n\n想保存棋谱吗？", u"當前棋譜的內容已經改變。\n\n是否儲存棋譜？");
    // Yes saves, and counts only if the save cleared the modified flag, so a failed or abandoned
    // save keeps the record. No discards. Cancel falls through to false.
    switch (ask(caption, question, true)) {
    case TMainFormDialogs::TAnswer::Yes:
        Save();
        return !m_record.modified();
    case TMainFormDialogs::TAnswer::No:
        return true;
    case TMainFormDialogs::TAnswer::Cancel:
        break;
    }
    return false;
}

// --- opening -------------------------------------------------------------------------

bool TRecordSession::StartNewRecord()
{
    // Play is ended before asking, so it stops even when the user then declines the new record.
    m_enginePlay.EndPlay();
    if (!ConfirmDiscard(text(u"新建", u"新增")))
        return false;
    startNewRecordUnasked();
    return true;
}

void TRecordSession::startNewRecordUnasked()
{
    m_enginePlay.EndPlay();
    // The outgoing header becomes PreviousHeader, and the emptied file state leaves the new record
    // with no file.
    m_previousHeader = m_record.header;
    m_files.SetState({});
    // -1 marks a record that was not opened from search results.
    m_searchResultPosition = -1;
    m_record.NewRecord();
    emit recordStarted();
    emit fileStateChanged();
}

bool TRecordSession::loadCurrentRecord(bool searchBrowsing)
{
    m_enginePlay.EndPlay();
    m_files.SetSearchBrowsing(searchBrowsing);
    // Read aside first: a file that does not load leaves the open record
    // exactly as it was.
    TXQDataHeader header;
    InitHeader(header);
    std::unique_ptr<TMoveNode> root = NewRootNode();
    QString failure;
    // An empty failure text means no reason was reported, and the generic unsupported-format text
    // is shown instead.
    if (!m_files.LoadRecord(header, *root, failure)) {
        if (failure.isEmpty())
            failure = text(u"系统不支持当前选择的文件格式。", u"系統不支援當前選擇的檔案格式。");
        message(text(u"打开", u"開啟", u"Open"), failure, TMainFormDialogs::TIcon::Error);
        return false;
    }
    // The open record is touched only after the read succeeded; its old header is kept for
    // PreviousHeader.
    const TXQDataHeader kept = m_record.header;
    m_record.ReadOnly = false;
    m_record.header = header;
    // The loaded tree is copied into the manager's own root, and the local root is destroyed at
    // the end of scope.
    CopyTree(m_record.rootmovenode(), *root);
    // The warning about dropped moves waits until after recordLoaded, so the window already shows
    // the loaded record.
    const bool complete = m_record.ValidateTree();
    // With classification on load switched off, the ecco field is reset to what the file held,
    // undoing any change made after the header was assigned.
    if (!m_settings.Read(rkEccoOnLoad))
        m_record.header.ecco = header.ecco;
    m_previousHeader = kept;
    emit recordLoaded();
    if (!complete)
        message(text(u"打开", u"開啟", u"Open"),
                text(u"棋谱文件解析发现错误，出错的行棋已被丢弃。", u"棋譜檔案解析發現錯誤，出錯的行棋已被丟棄。"),
                TMainFormDialogs::TIcon::Warning);
    // Any matching entry is removed before the new one is added; a plain file passes no GUID, a
    // library record passes its own.
    removeFromHistory(m_files.FileName(), m_files.IsLibrary() ? m_record.header.guid : QString());
    m_history.Add({m_files.FileName(), m_record.header.guid, m_record.header.name});
    m_history.Save(m_settings);
    emit fileStateChanged();
    return true;
}

bool TRecordSession::loadRecordAt(const QString& fileName, int index, bool searchBrowsing)
{
    // The registry is pointed at the file and index before loading; on failure the saved state is
    // put back, so the session still names the file it had.
    const TFileCtrlState before = m_files.State();
    m_files.SetFileName(fileName);
    m_files.SetRecordIndex(index);
    if (loadCurrentRecord(searchBrowsing)) {
        // A search browse keeps its result position; any other open leaves the results.
        if (!searchBrowsing)
            m_searchResultPosition = -1;
        // Only plain record files are checked for several games to import.
        if (!m_files.IsLibrary())
            offerCollectionImport(fileName);
        return true;
    }
    m_files.SetState(before);
    emit fileStateChanged();
    return false;
}

void TRecordSession::offerCollectionImport(const QString& fileName)
{
    TXQFile* format = m_files.FindFormat(true);
    // Without a reading format the file counts as one game, so nothing is offered.
    const int games = format ? format->GameCount(fileName) : 1;
    if (games <= 1)
        return;
    const QString question =
        text(u"该文件包含 %1 局棋谱，现在打开的是第一局。\r\n\r\n是否将全部棋谱导入棋库？",
             u"該檔案包含 %1 局棋譜，現在開啟的是第一局。\r\n\r\n是否將全部棋譜匯入棋庫？")
            .arg(games);
    if (ask(text(u"打开", u"開啟", u"Open"), question) != TMainFormDialogs::TAnswer::Yes)
        return;
    int filter = 0;
    // The dialog proposes the library folder plus the source's base name, e.g. "games.pgn"
    // proposes "games".
    QString library = m_dialogs.SaveFileName(
        text(u"导入棋库", u"匯入棋庫"), m_settings.LibraryFolder() + QFileInfo(fileName).completeBaseName(),
        {text(u"Dorvanta棋库文件 (*.dvl)", u"Dorvanta棋庫檔案 (*.dvl)")}, filter);
    if (library.isEmpty())
        return;
    // A chosen name without the suffix gets ".dvl" appended; "x.DVL" is kept as it is.
    if (!isLibraryName(library))
        library += QStringLiteral(".dvl");
    importCollection(fileName, games, library);
}

void TRecordSession::importCollection(const QString& fileName, int games, const QString& library)
{
    const QString caption = text(u"导入棋库", u"匯入棋庫");
    TDVL target;
    if (!openImportTarget(target, library, caption, true))
        return;
    std::unique_ptr<TMainFormDialogs::TProgress> progress =
        m_dialogs.StartProgress(caption, QFileInfo(fileName).fileName(), games);
    bool cancelled = false;
    TRecordImportOptions options;
    // Once the progress reports a cancel, cancelled stays true, even if later steps return true.
    options.progress = [&](int done, int) { cancelled = !progress->Step(done) || cancelled; };
    options.cancelled = [&] { return cancelled; };
    const TRecordImportCounts counts = ImportRecordFiles(target, m_files, {fileName}, options);
    // The library is closed and the progress removed before the report, so the report shows with
    // no progress open.
    target.Close();
    progress.reset();
    finishImport(caption, counts, library);
}

bool TRecordSession::isReadableRecordFile(const QString& fileName) const
{
    const QFileInfo file(fileName);
    return file.isFile() && file.isReadable() && m_files.HasFormatFor(fileName, true);
}

bool TRecordSession::CanOpenFile(const QString& fileName) const
{
    return isReadableRecordFile(fileName) || isLibraryFile(fileName);
}

bool TRecordSession::OpenFile(const QString& fileName, const QString& caption)
{
    // A library opens at its first record; the library page shows the
    // library itself.
    return isLibraryFile(fileName) ? OpenLibraryRecord(fileName, 0, caption)
                                   : ConfirmDiscard(caption) && loadRecordAt(fileName, 0, false);
}

bool TRecordSession::OpenLibraryRecord(const QString& library, int index, const QString& caption)
{
    return ConfirmDiscard(caption) && loadRecordAt(library, index, false);
}

TLibraryRecordLookup TRecordSession::LookUpLibraryRecord(const QString& library, const QString& guid) const
{
    TLibraryRecordLookup found;
    // Without a store factory, or when the library does not open, the result keeps opened false
    // and index -1.
    std::unique_ptr<TLibraryRecordStore> store = m_files.LibraryStoreFactory ? m_files.LibraryStoreFactory() : nullptr;
    if (!store || !store->Open(library, true))
        return found;
    found.opened = true;
    found.index = store->IndexOfGuid(guid);
    store->Close();
    return found;
}

bool TRecordSession::OpenByText(const QString& commandText, bool report)
{
    // FindOpenTarget is given the two tests it needs: whether a name is an existing file, and
    // whether a format reads it.
    const TOpenTarget target = FindOpenTarget(
        commandText, [](const QString& name) { return QFileInfo(name).isFile(); },
        [this](const QString& name) { return m_files.HasFormatFor(name, true); });
    if (target.kind == TOpenTarget::TKind::None)
        return false;
    int index = 0;
    if (target.kind == TOpenTarget::TKind::Library) {
        bool isNumber = false;
        // A numeric selector is a record index; anything else is looked up as a GUID. A negative
        // number fails the same way as a GUID that is not found.
        index = target.selector.toInt(&isNumber);
        if (!isNumber)
            index = LookUpLibraryRecord(target.file, target.selector).index;
        if (index < 0) {
            // With report false, a library without the record fails silently.
            if (report) {
                message(text(u"DVL文件", u"DVL檔案"),
                        text(u"请从棋谱管理页导入Dorvanta2.x版的DVL棋库文件。", u"請從棋譜管理頁匯入Dorvanta2.x版的DVL棋庫檔案。"),
                        TMainFormDialogs::TIcon::Information);
                emit libraryPageRequested();
            }
            return false;
        }
    }
    // Declining keeps the open record yet returns true, since the text named something that can be
    // opened.
    if (!ConfirmDiscard(text(u"打开棋谱", u"開啟棋譜")))
        return true;
    // A new record is started first, so a load that then fails leaves an empty record rather than
    // the old one.
    startNewRecordUnasked();
    // The rest of the text is looked for only after a successful load, and only when it matches
    // the FEN board pattern.
    if (loadRecordAt(target.file, index, false) && FENBoardPattern().match(target.rest).hasMatch())
        m_record.FindPosition(target.rest);
    return true;
}

bool TRecordSession::OpenNeighbour(int offset)
{
    // Only the sign chooses the check, while the whole offset moves the index: +1 from record 4
    // loads record 5.
    const bool possible = offset < 0 ? m_files.CanOpenPrevious() : m_files.CanOpenNext();
    if (!possible)
        return false;
    const QString caption = offset < 0 ? text(u"打开前一局", u"開啟前一局") : text(u"打开后一局", u"開啟後一局");
    return ConfirmDiscard(caption) && loadRecordAt(m_files.FileName(), m_files.RecordIndex() + offset, false);
}

bool TRecordSession::OpenHistoryEntry(int entry)
{
    if (entry < 0 || entry >= m_history.Entries().size())
        return false;
    // The entry is copied, because opening rewrites the history it comes from.
    const TFHNode node = m_history.Entries()[entry];
    const QString caption = text(u"打开历史棋谱", u"開啟歷史棋譜");
    if (!QFileInfo::exists(node.FileName)) {
        message(caption, text(u"棋谱或棋库文件不存在,无法打开.", u"棋譜或棋庫檔案不存在,無法開啟."),
                TMainFormDialogs::TIcon::Warning);
        return false;
    }
    // Library entries are found by GUID. Every save gives a new GUID, so a record saved again
    // since the entry was made is reported as changed.
    if (isLibraryFile(node.FileName)) {
        const int index = LookUpLibraryRecord(node.FileName, node.GUID).index;
        if (index < 0) {
            message(caption, text(u"棋谱在棋库中不存在或已被修改,无法打开.", u"棋譜在棋庫中不存在或已被修改,無法開啟."),
                    TMainFormDialogs::TIcon::Warning);
            return false;
        }
        return OpenLibraryRecord(node.FileName, index, caption);
    }
    if (!isReadableRecordFile(node.FileName)) {
        message(caption, text(u"棋谱或棋库文件名错误,无法打开.", u"棋譜或棋庫檔案名錯誤,無法開啟."),
                TMainFormDialogs::TIcon::Warning);
        return false;
    }
    return OpenFile(node.FileName, caption);
}

bool TRecordSession::OpenBookmark(const TBookmarksItem& bookmark)
{
    const QString caption = text(u"书签", u"書籤");
    // The file name is shown as it is; only the program's words are converted.
    auto warn = [&](const QString& file, const QString& words) {
        // The file name is prepended unconverted, so the text appears straight after it.
        message(caption, file + ToInterfaceVocabulary(m_language, words), TMainFormDialogs::TIcon::Warning);
        return false;
    };
    if (!QFileInfo(bookmark.LibFile).isFile())
        return warn(bookmark.LibFile, QStringLiteral(" 文件找不到, 棋谱打开失败."));
    bool opened = false;
    // Only the library path asks ConfirmDiscard here; the file path gets it through OpenFile.
    if (isLibraryName(bookmark.LibFile)) {
        if (!ConfirmDiscard(caption))
            return false;
        const TLibraryRecordLookup found = LookUpLibraryRecord(bookmark.LibFile, bookmark.GUID);
        if (!found.opened)
            return warn(bookmark.LibFile, QStringLiteral(" 棋库文件打开失败."));
        if (found.index < 0)
            return warn({}, QStringLiteral("找不到和书签中记录状态相同的棋谱, 可能棋谱已被修改或删除."));
        // The question was already asked, so the load is called directly.
        opened = loadRecordAt(bookmark.LibFile, found.index, false);
    } else if (isReadableRecordFile(bookmark.LibFile)) {
        opened = OpenFile(bookmark.LibFile, caption);
    } else {
        return warn({}, QStringLiteral("系统不支持当前的文件格式。"));
    }
    if (opened)
        m_record.GoToBookmarkPath(bookmark.Moves);
    return opened;
}

// --- saving and deleting -----------------------------------------------------------------

bool TRecordSession::Save()
{
    // The current file is written only when it is a library or a format writes it; otherwise, and
    // for a record with no file, the user is asked for a file.
    if (!m_files.FileName().isEmpty() && (m_files.IsLibrary() || m_files.FindFormat(false)))
        return SaveCurrentRecord(true);
    return SaveAsFile(text(u"保存", u"儲存", u"Save"));
}

bool TRecordSession::SaveCurrentRecord(bool withoutState)
{
    m_record.SetLastPos(withoutState);
    if (m_settings.Read(rkEccoOnLoad))
        m_record.ClassifyECCO();
    const QString oldGuid = m_record.header.guid;
    // Every save gets a fresh GUID, and the old one goes to SaveRecord along with the record.
    newguid(m_record.header);
    bool askOnSameTitle = true;
    if (!m_files.SaveRecord(m_record.header, m_record.rootmovenode(), oldGuid, askOnSameTitle)) {
        // The record stays what it was, GUID included: a later save into a
        // library must find the version the library holds.
        m_record.header.guid = oldGuid;
        // SaveRecord may set askOnSameTitle to false, and then the error box is left out.
        if (askOnSameTitle)
            message(text(u"保存", u"儲存", u"Save"),
                    text(u"棋谱文件保存失败，请检查文件名及路径是否正确。", u"棋譜檔案儲存失敗，請檢查檔案名及路徑是否正確。"),
                    TMainFormDialogs::TIcon::Error);
        return false;
    }
    m_record.SetModified(false);
    m_searchResultPosition = -1;
    m_files.SetSearchBrowsing(false);
    // The history entry under the old GUID is swapped for one under the new GUID.
    addToHistory(oldGuid);
    if (m_files.IsLibrary())
        AnnounceLibraryChanged(m_files.FileName());
    emit fileStateChanged();
    return true;
}

bool TRecordSession::SaveAsFile(const QString& caption)
{
    const QStringList filters = DialogFilters(m_files.GetSaveFilter());
    TSaveAsProposal proposal = ProposeSaveAs(m_files, m_record.header);
    if (m_files.FileName().isEmpty() || m_files.IsLibrary()) {
        // A title is a name, not a path.
        proposal.fileName.replace(QRegularExpression(QStringLiteral("[/\\\\]")), QStringLiteral("_"));
        proposal.fileName = DialogFolder() + proposal.fileName;
    }
    // The proposal's filter index counts from 1, while the dialog's counts from 0.
    int filter = proposal.filterIndex - 1;
    QString name = m_dialogs.SaveFileName(caption, proposal.fileName, filters, filter);
    if (name.isEmpty())
        return false;
    TXQFile* format = m_files.FormatAt(filter, false);
    // When the chosen filter has no writing format, the first format is used.
    if (!format)
        format = m_files.FormatAt(0, false);
    const TQuestion typeQuestion = SaveTypeQuestion(*format, m_language, m_settings.Read(rkUnsupportPrompt));
    // An empty question means the format needs no confirmation.
    if (!typeQuestion.text.isEmpty() && ask(typeQuestion.caption, typeQuestion.text) != TMainFormDialogs::TAnswer::Yes)
        return false;
    name = WithFormatExtension(name, *format);
    // The check runs after the extension is added, so it checks the name that will be written.
    if (QFileInfo::exists(name)) {
        const TQuestion overwrite = OverwriteQuestion(name, m_language);
        if (ask(overwrite.caption, overwrite.text) != TMainFormDialogs::TAnswer::Yes)
            return false;
    }
    const TFileCtrlState before = m_files.State();
    m_files.SetFileName(name);
    m_files.SetRecordIndex(-1);
    if (SaveCurrentRecord(true))
        return true;
    // Nothing was written: the session goes on naming the file it had.
    m_files.SetState(before);
    emit fileStateChanged();
    return false;
}

bool TRecordSession::SaveAsLibraryRecord(const QString& library)
{
    if (library.isEmpty())
        return false;
    const TFileCtrlState before = m_files.State();
    const QString guid = m_record.header.guid;
    // Without a GUID the library adds the record instead of replacing one.
    m_record.header.guid.clear();
    m_files.SetFileName(library);
    m_files.SetRecordIndex(-1);
    // The library is stored as the last one saved into even when the save then fails.
    m_settings.Write(rkLastSavedLibrary, library);
    if (SaveCurrentRecord(true))
        return true;
    m_record.header.guid = guid;
    m_files.SetState(before);
    emit fileStateChanged();
    return false;
}

bool TRecordSession::CanDeleteCurrentRecord() const
{
    // Deletion needs a file, an unmodified editable record, and a record not opened from search
    // results.
    return !m_files.FileName().isEmpty() && !m_record.modified() && m_record.IsEditable() &&
           m_searchResultPosition < 0;
}

bool TRecordSession::DeleteCurrentRecord()
{
    if (!CanDeleteCurrentRecord())
        return false;
    const QString caption = text(u"删除棋谱", u"移除棋譜");
    if (ask(caption, text(u"确定删除当前打开的棋谱？", u"確定移除當前開啟的棋譜？")) != TMainFormDialogs::TAnswer::Yes)
        return false;
    m_record.SetModified(false);
    // Opening the neighbour replaces the current file's state: what the
    // deletion needs is kept here first.
    const QString path = m_files.FileName();
    if (!m_files.IsLibrary()) {
        // A plain file's record is replaced by a new one before the file goes to the trash; if the
        // trash move fails, the new empty record stays.
        startNewRecordUnasked();
        if (!MoveToTrash(path)) {
            message(caption, text(u"棋谱删除失败!", u"棋譜移除失敗!"), TMainFormDialogs::TIcon::Warning);
            return false;
        }
        removeFromHistory(path, QString());
        return true;
    }
    const QString guid = m_record.header.guid;
    const int index = m_files.RecordIndex();
    // The following record opens, or the preceding one when the deleted record was last: index 4
    // of 5 opens 3; index 0 of 1 gives -1 and a new record.
    const int next = index + 1 < m_files.RecordCount() ? index + 1 : index - 1;
    if (next < 0 || !loadRecordAt(path, next, false))
        startNewRecordUnasked();
    // The stored record is deleted by GUID only after the neighbour opened, so its index must be
    // worked out again below.
    deleteLibraryRecord(path, guid);
    removeFromHistory(path, guid);
    return true;
}

void TRecordSession::deleteLibraryRecord(const QString& library, const QString& guid)
{
    std::unique_ptr<TLibraryRecordStore> store = m_files.LibraryStoreFactory ? m_files.LibraryStoreFactory() : nullptr;
    // A library that does not open is left alone, without a message.
    if (!store || !store->Open(library, false))
        return;
    const int stored = store->IndexOfGuid(guid);
    const bool deleted = stored >= 0 && store->DeleteRecord(stored, true);
    if (deleted && m_files.FileName() == library) {
        // The neighbour shown now moved up by one when it came after.
        m_files.SetState({library, store->IndexOfGuid(m_record.header.guid), store->RecordCount(),
                          m_files.SearchBrowsing()});
    }
    store->Close();
    if (deleted)
        AnnounceLibraryChanged(library);
    // The signal goes out even when nothing was deleted.
    emit fileStateChanged();
}

// --- history, bookmarks, libraries ---------------------------------------------------------

void TRecordSession::addToHistory(const QString& oldGuid)
{
    // A plain file's entry is removed with no GUID; a library record's entry is removed by its old
    // GUID.
    m_history.Remove(m_files.FileName(), m_files.IsLibrary() ? oldGuid : QString());
    m_history.Add({m_files.FileName(), m_record.header.guid, m_record.header.name});
    m_history.Save(m_settings);
}

void TRecordSession::removeFromHistory(const QString& fileName, const QString& guid)
{
    m_history.Remove(fileName, guid);
    m_history.Save(m_settings);
    emit fileStateChanged();
}

void TRecordSession::ClearHistory()
{
    m_history.Clear();
    m_history.Save(m_settings);
    emit fileStateChanged();
}

TBookmarksItem TRecordSession::CurrentBookmark() const
{
    return {FormatTimestamp(QStringLiteral("-"), QStringLiteral(":")), m_record.header.name, m_files.FileName(),
            m_record.header.guid, m_record.GetBookmarkPath()};
}

void TRecordSession::AnnounceLibraryChanged(const QString& library)
{
    // A forwarder, when set, takes the change instead of the search; libraryChanged is emitted
    // either way.
    if (m_searchLibraryChanged)
        m_searchLibraryChanged(library);
    else if (m_search)
        m_search->LibraryChanged(library);
    emit libraryChanged(library);
}

QString TRecordSession::DialogFolder() const
{
    // With a file, the dialogs start in its folder with a trailing slash; otherwise the library
    // folder when it exists, else the home folder.
    if (!m_files.FileName().isEmpty())
        return QFileInfo(m_files.FileName()).absolutePath() + u'/';
    const QString library = m_settings.LibraryFolder();
    return QFileInfo(library).isDir() ? library : QDir::homePath() + u'/';
}

void TRecordSession::message(const QString& caption, const QString& text, TMainFormDialogs::TIcon icon)
{
    m_dialogs.Message(caption, text, icon);
}

bool TRecordSession::ChangeHeader(const TXQDataHeader& edited)
{
    if (!m_record.IsEditable())
        return false;
    // Any colour other than black counts as red.
    const TPieceColor side = edited.color == pcBlack ? pcBlack : pcRed;
    const int dropped = m_record.CountMovesDroppedBy(edited.board, side);
    // Zero dropped moves changes the header without a question.
    if (dropped > 0) {
        const QString question =
            text(u"起始局面或先行方改变后，棋谱中有 %1 步棋将被删除。是否继续？",
                 u"起始局面或先行方改變後，棋譜中有 %1 步棋將被刪除。是否繼續？",
                 u"With the new start position or side to move, %1 moves of the record will be deleted. Continue?")
                .arg(dropped);
        if (ask(text(u"棋谱属性", u"棋譜內容", u"Record properties"), question) != TMainFormDialogs::TAnswer::Yes)
            return false;
    }
    m_record.ChangeHeader(edited);
    return true;
}

TMainFormDialogs::TAnswer TRecordSession::ask(const QString& caption, const QString& text, bool withCancel)
{
    return m_dialogs.Ask(caption, text, withCancel);
}

QString TRecordSession::text(const char16_t* simplified, const char16_t* traditional, const char16_t* english) const
{
    // English defaults to an empty text; the session language decides which of the three is used.
    return TextByLanguage(m_language, QString::fromUtf16(simplified), QString::fromUtf16(traditional),
                          QString::fromUtf16(english));
}

} // namespace dv
