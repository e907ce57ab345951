#pragma once

#include "MainFormDialogs.h"

#include "app/RegData.h"
#include "app/shell/FileHistory.h"
#include "core/XQDataHeader.h"
#include "engines/EnginePlay.h"
#include "formats/FileCtrlManage.h"
#include "importexport/ExportManage.h"
#include "importexport/ImportManage.h"
#include "library/LibraryEcco.h"
#include "library/RecordImport.h"
#include "library/RecordSplit.h"
#include "record/RecordCombination.h"
#include "record/MoveManage.h"

#include <QObject>

#include <functional>
#include <memory>

class QMimeData;

namespace dv {

class TDVASearchImpl;

// A record of a library looked up by its GUID.
struct TLibraryRecordLookup {
    bool opened = false; // the library could be opened for reading
    int index = -1;      // the record's index, -1 when it is not there
};

// The open record and everything that decides what happens to it, without a
// window: the record manager, the format registry with the current file, the
// file history, engine play (which drives the record) and the position
// search (which must hear of every library change). Every path that opens,
// replaces, saves or deletes the open record comes here, so that each asks
// before unsaved work is dropped, ends engine play, keeps the history and
// announces library changes in one way. The window is a view: it shows what
// the signals say.
//
// A load that fails keeps the open record and the current file; a save that
// fails keeps the record's GUID and file, so that a later save still finds
// the version a library holds.
class TRecordSession : public QObject {
    Q_OBJECT

public:
    TRecordSession(TRegData& settings, TLanguage language, TMainFormDialogs& dialogs, QObject* parent = nullptr);
    ~TRecordSession() override;

    TLanguage Language() const { return m_language; }
    TMoveManage& Record() { return m_record; }
    const TMoveManage& Record() const { return m_record; }
    TFileCtrlManage& Files() { return m_files; }
    const TFileCtrlManage& Files() const { return m_files; }
    TEnginePlay& EnginePlay() { return m_enginePlay; }
    const TEnginePlay& EnginePlay() const { return m_enginePlay; }
    const TFileHistory& History() const { return m_history; }
    // The header of the record that was open before the current one.
    const TXQDataHeader& PreviousHeader() const { return m_previousHeader; }
    // The open record's place in the search results, -1 when it was not
    // opened from them.
    int SearchResultPosition() const { return m_searchResultPosition; }

    // Takes the settings that the record and its formats use (undo limits,
    // the formats' encodings and layouts); again after the user changed them.
    void ApplySettings();

    // Creates the position search over the libraries below the folder. Its
    // index is read at the first search, not now; from now on it hears of
    // every library change.
    void StartSearch(const QString& libraryFolder);
    // Null before StartSearch.
    TDVASearchImpl* Search() { return m_search.get(); }
    // Where library changes go instead of straight to the search, while
    // the search may run on another thread (it takes them when idle).
    void SetSearchLibraryChanged(std::function<void(const QString&)> announce)
    {
        m_searchLibraryChanged = std::move(announce);
    }

    // The open record may be replaced: it is unmodified, or the user saved
    // it or chose not to.
    bool ConfirmDiscard(const QString& caption);

    // --- opening ---------------------------------------------------------------
    // A new empty record, after ConfirmDiscard.
    bool StartNewRecord();
    // A record file the registry reads, or a library (its first record).
    bool CanOpenFile(const QString& fileName) const;
    // Opens a record file, or the first record of a library, after
    // ConfirmDiscard(caption); a file that does not load is reported.
    bool OpenFile(const QString& fileName, const QString& caption);
    // Record `index` of a library, after ConfirmDiscard(caption).
    bool OpenLibraryRecord(const QString& library, int index, const QString& caption);
    // What a command line names (a record file, or a library with a record
    // index or GUID, then optionally a FEN to find). False when the text
    // names nothing that can be opened. Declining ConfirmDiscard keeps the
    // open record and counts as handled.
    bool OpenByText(const QString& text, bool report);
    // A search result on the record page (RecordSessionSearch.cpp): the
    // library record with the GUID, after ConfirmDiscard(caption), then the
    // position found (a FEN, or none). False, asking nothing, when the
    // library does not open or the record is gone. `position` is the
    // result's place in the results.
    bool OpenSearchResult(int position, const QString& library, const QString& guid, const QString& fen,
                          const QString& caption);
    // The results changed: the open record no longer has a place in them.
    void EndSearchBrowsing();
    // "合并棋谱" on the search page: the records of the selected result rows
    // merged into the open record as one undo step, with the batch's
    // cancellable progress; failures listed in the output window.
    TCombineOutcome CombineSearchResults(const QList<int>& rows, const TCombineOptions& options);
    // The previous (-1) or next (+1) record of the current library.
    bool OpenNeighbour(int offset);
    bool OpenHistoryEntry(int entry);
    // Opens the record a bookmark names and goes to its position.
    bool OpenBookmark(const TBookmarksItem& bookmark);
    // The library record with this GUID, opening nothing.
    TLibraryRecordLookup LookUpLibraryRecord(const QString& library, const QString& guid) const;

    // --- saving and deleting -----------------------------------------------------
    // "保存(&S)": into the current file when a format writes it, else as a file.
    bool Save();
    // Saves into the current file under a new GUID; false when nothing was
    // saved. `withoutState` leaves the navigation state out.
    bool SaveCurrentRecord(bool withoutState);
    // "另存为文件(&F)...": asks for a file and a format, then saves.
    bool SaveAsFile(const QString& caption);
    // "另存到棋库(&A)..." once a library is chosen: the record becomes a new
    // record of that library, under a new GUID. A failed save keeps the
    // record's file and GUID.
    bool SaveAsLibraryRecord(const QString& library);
    // "删除当前棋谱(&D)": the open record goes (a file to the trash, a library
    // record from its library) and its neighbour or a new record opens.
    bool DeleteCurrentRecord();
    bool CanDeleteCurrentRecord() const;

    // --- import and export (RecordSessionImport.cpp) ------------------------------------
    TImportManage& Importers() { return m_importers; }
    TExportManage& Exporters() { return m_exporters; }

    enum class TImportResult {
        Imported,    // the record holds the game
        Refused,     // the importer refused the text (and said why)
        NothingDone, // no text, the record may not change, or the user kept the record
    };
    // "导入(&I)": the first game of the text (the clipboard's) through the
    // importer. An importer that replaces the record reads aside first and
    // asks before unsaved work is dropped; the imported record belongs to
    // no file until it is saved. The text importer continues the open
    // record as one step that can be undone.
    TImportResult ImportText(int importer, const QString& text);
    // "从文件夹导入指定格式(&Z)": every game of the text files and pages below
    // a folder the user chooses, through the importer, into the library,
    // with a progress the user may cancel, and a report at the end.
    TRecordImportCounts ImportFolder(int importer, const QString& library);
    // The library page's "重新计算开局编码": every record's opening code
    // worked out anew and stored where it changed, with a progress the user
    // may cancel (the records done keep their codes), and a report.
    TLibraryEccoCounts ClassifyLibrary(const QString& library);

    struct TExportResult {
        int kind = -1; // the exporter's output kind
        QString text;
    };
    // "导出(&P)": the open record as the exporter's text; the caller puts
    // it where the kind says.
    TExportResult ExportRecord(int exporter);
    // "导出到剪贴板(&Z)": the exporter's text of each record (by index) of a
    // library that checks out, each followed by an empty line.
    QString ExportLibraryRecords(int exporter, const QString& library, const QList<int>& indexes);

    // --- the record's header -----------------------------------------------------
    // "棋谱属性": the edited header becomes the open record's, as one edit
    // that undoes. When its start position or side to move would drop moves,
    // the user is told how many and asked before anything changes. False
    // when nothing changed (declined, or the record may not be edited).
    bool ChangeHeader(const TXQDataHeader& edited);

    // --- clipboard, combination and split (RecordSessionCombine.cpp) ----------------
    enum class TPasteKind { Moves, Combination, Property, Override, All };
    // "复制": the open record's clipboard data (it stands at the current move).
    std::unique_ptr<QMimeData> CopyRecord();
    // "剪切": the data, then the continuations of the current move go (one
    // undo step); null unless CanCut.
    std::unique_ptr<QMimeData> CutRecord();
    // A paste of the clipboard record, or for Moves without a record a move
    // list given as text; a refusal is told by a box or sound.
    bool PasteRecord(TPasteKind kind, const QMimeData* data);
    // "粘贴FEN": the text becomes the starting position (sound either way).
    bool PasteFENText(const QString& text);
    // "复制/移动所有相同盘面节点数据" and "合并对称走法".
    bool GatherSameBoardNodes(bool move);
    void MergeSymmetricMoves();
    // "合并棋谱" / "整文件夹合并" / the library page's combinations: the
    // sources merged into the open record as one undo step, with a progress
    // the user may cancel; failures listed in the output window.
    TCombineOutcome CombineFiles(const QStringList& files, const TCombineOptions& options);
    TCombineOutcome CombineFolder(const QString& folder, const TCombineOptions& options);
    TCombineOutcome CombineLibraries(const QStringList& libraries, const TCombineOptions& options);
    TCombineOutcome CombineLibraryRecords(const QString& library, const std::vector<int>& indexes,
                                          const TCombineOptions& options);
    // "拆分棋谱": every line of the open record into the library.
    TSplitResult SplitRecord(const QString& library);

    // --- history, bookmarks, libraries -----------------------------------------------
    void ClearHistory();
    // The state a new bookmark would hold.
    TBookmarksItem CurrentBookmark() const;
    // A library was written: the search brings its index up to date, and
    // whoever shows libraries hears of it.
    void AnnounceLibraryChanged(const QString& library);
    // The folder the file dialogs start in.
    QString DialogFolder() const;
    // The library page copied, moved or deleted records of `library`, or
    // gave them new GUIDs (`renamed`: old and new). When the open record is
    // one of them it follows its stored record: to its new index or GUID, into
    // `movedTo` when it went there, or, when it is gone, to no file at all:
    // it stays on the board as unsaved work, so that nothing is lost and a
    // save asks where (RecordSessionLibrary.cpp).
    void FollowLibraryRecord(const QString& library, const QString& movedTo = {},
                             const QList<QPair<QString, QString>>& renamed = {});

signals:
    // The record manager changed the current node or the record.
    void recordChanged();
    // Another record was loaded into the record manager.
    void recordLoaded();
    // A new empty record was started.
    void recordStarted();
    // The current file, its record index or count, or the history changed.
    void fileStateChanged();
    void libraryChanged(const QString& library);
    // An import changed the open record in place (the text import).
    void recordImported();
    // A library was named without a record it holds: its page should show.
    void libraryPageRequested();
    // A command's confirmation (true) or refusal (false) sound.
    void commandSound(bool ok);
    // While files are combined the window is disabled and its caption tells
    // the progress; an empty text ends that, before any report is shown.
    void combinationCaption(const QString& caption);

private:
    // Loads the record the registry names now; false keeps the open record.
    bool loadCurrentRecord(bool searchBrowsing);
    bool loadRecordAt(const QString& fileName, int index, bool searchBrowsing);
    // A record file holding several games opened at its first: the user is
    // told how many and may import them all into a library.
    void offerCollectionImport(const QString& fileName);
    void importCollection(const QString& fileName, int games, const QString& library);
    // Opens a library to import into; false, after saying why, when it does
    // not open.
    bool openImportTarget(TDVL& target, const QString& library, const QString& caption, bool create);
    // Tells the search and the library views of a changed library and the
    // user what was imported.
    void finishImport(const QString& caption, const TRecordImportCounts& counts, const QString& library);
    // The open record becomes the imported one, unsaved and without a file.
    void replaceRecord(TMoveManage& imported);
    bool isReadableRecordFile(const QString& fileName) const;
    void startNewRecordUnasked();
    void addToHistory(const QString& oldGuid);
    void removeFromHistory(const QString& fileName, const QString& guid);
    void deleteLibraryRecord(const QString& library, const QString& guid);
    void message(const QString& caption, const QString& text, TMainFormDialogs::TIcon icon);
    TMainFormDialogs::TAnswer ask(const QString& caption, const QString& text, bool withCancel = false);
    QString text(const char16_t* simplified, const char16_t* traditional, const char16_t* english = u"") const;
    // Combining adds to the open record: false, with the sound of a refused
    // command, when it cannot be edited.
    bool combinationAllowed();
    // `total` is 0 when there is nothing to combine.
    TCombineOutcome runCombination(const QString& caption, int total,
                                   const std::function<TCombineOutcome(const TCombineProgress&)>& run);
    // The combination's failures in the output window, unless it was cancelled.
    void reportCombination(const QString& caption, const TCombineOutcome& outcome);

    TRegData& m_settings;
    TLanguage m_language;
    TMainFormDialogs& m_dialogs;
    TMoveManage m_record;
    TEnginePlay m_enginePlay{m_record}; // after the record: it drives the record
    TFileCtrlManage m_files;
    TFileHistory m_history;
    TImportManage m_importers;
    TExportManage m_exporters;
    TXQDataHeader m_previousHeader;
    int m_searchResultPosition = -1;
    std::unique_ptr<TDVASearchImpl> m_search;
    std::function<void(const QString&)> m_searchLibraryChanged;
};

} // namespace dv
