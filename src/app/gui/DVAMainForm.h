#pragma once

#include "MainFormActions.h"
#include "MainFormClipboardActions.h"

#include "app/RegData.h"
#include "app/shell/MainFormDialogs.h"
#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"
#include "app/shell/RecordSession.h"
#include "importexport/ExportManage.h"
#include "catalog/LibraryCommandDialogs.h"

#include <QMainWindow>

#include <QHash>

#include <functional>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolBar;

namespace dv {

class TBoardBox;
class TDeduceBoardForm;
class TMoveTreeForm;
class TAnalysisPane;
class TEngineAnalysis;
class TEngineMenu;
class TFenGeneratorForm;
class TLibraryBulkCommands;
class TLibraryFolderCommands;
class TLibraryRecordCommands;
class TLibraryPage;
class TPageServer;
class TPageView;
class TRecordPageSource;
struct TPageLink;
struct TRecordOrigin;
class TMainFormScripting;
class TRecordPage;
class TSearchPage;
struct TDVASearchResult;
struct TDVLNode;
struct TLibraryPageActions;

// What the main window is started with.
struct TMainFormSetup {
    TRegData* settings = nullptr;
    TProgramFolders folders{QString(), QString()};
    QString commandLine; // CommandLineText of the program's arguments
    QString programPath; // started again for the "new window" commands
    std::unique_ptr<TMainFormDialogs> dialogs;
    // Makes the exporter of an export script (Plugins/Export); none until
    // the script host provides it.
    TScriptExporterFactory scriptExporters;
    // The library page's questions; the real dialogs when none is given.
    std::unique_ptr<TLibraryCommandDialogs> libraryDialogs;
    // The information and comment panes as web pages from the loopback page
    // server; off, they show plain text (the window tests need no web engine).
    bool pageViews = false;
};

// The program's one main window: a view of the record session (the open
// record, its file, the history, engine play and the search), with the page
// texts and the record page: board, move list, variation list, keyboard
// input, information pane and comment view and editor.
//
// The window never replaces, saves or deletes the record itself: its
// commands, dropped files and the command line call the session, which asks
// before unsaved work is dropped and tells the window what changed.
class TDVAMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TDVAMainForm(TMainFormSetup setup, QWidget* parent = nullptr);
    ~TDVAMainForm() override;

    // The page templates could not be read; the program must end.
    bool StartupFailed() const { return m_startupFailed; }
    // The first-show work (library folder, command line) has run.
    bool RunOnceDone() const { return m_runOnceDone; }

    TLanguage Language() const { return m_language; }
    TRecordSession& Session() { return m_session; }
    TMoveManage& Record() { return m_session.Record(); }
    TFileCtrlManage& Files() { return m_session.Files(); }
    const TFileHistory& History() const { return m_session.History(); }
    const TXQDataHeader& PreviousHeader() const { return m_session.PreviousHeader(); }
    TRecordPage& RecordPage() const { return *m_recordPage; }
    TBoardBox& Board() const;
    const TMainFormActions& Actions() const { return m_actions; }
    TEnginePlay& EnginePlay() { return m_session.EnginePlay(); }
    TLibraryPage& LibraryPage() const { return *m_libraryPage; }
    // Null until the search has started (the first show).
    TSearchPage* SearchPage() const { return m_searchPage; }
    const TLibraryPageActions& LibraryActions() const { return *m_libraryActions; }
    QLabel& MoveStatus() const { return *m_statusMove; }
    TFenGeneratorForm& FenGenerator() const { return *m_fenGenerator; }
    QLabel& HintStatus() const { return *m_statusHint; }
    TDeduceBoardForm& DeduceBoard() const { return *m_deduceBoard; }
    TMoveTreeForm& MoveTree() const { return *m_moveTree; }
    QTimer& AutoReplayTimer() const { return *m_autoTimer; }
    QTextBrowser* HelpView() const { return m_helpView; }

    void GoToMove(int n);
    // Redraws everything that shows the record; level 2 also the
    // information pane.
    void RefreshAfterChange(int level);
    // Files dropped on the window: only the first counts.
    void OpenDroppedFiles(const QStringList& files);
    // Enables the commands for the present state: the idle update.
    void UpdateCommands();
    // Takes the settings into every view: labels, fonts, board, title.
    void ApplySettings();
    void RegisterFileTypes();
    // Status panel 2: engine texts and hints.
    void ShowStatusText(const QString& text);

    // What scripts reach of the window (the board inversions, with their
    // check marks and labels; the About box), and the scripting part.
    bool BoardInversion(bool topBottom) const;
    void SetBoardInversion(bool topBottom, bool on);
    void ShowAboutBox();
    TMainFormScripting& Scripting() const { return *m_scripting; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Start-up, in MainFormStartup.cpp.
    void Startup();
    void RunOnce();
    void PrepareLibraryFolder();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    QAction* NewAction(const char* name, const QString& caption, std::function<void()> command,
                       const QString& hint = {});
    void ConnectRecordPage();
    void ApplySkin();
    void CentreWindow();
    // Runs a command; nothing it throws leaves it.
    void Run(const std::function<void()>& command);
    void RequestIdleUpdate();
    void UpdateFocusShortcuts();

    // Files, in MainFormFiles.cpp.
    void ConnectSession();
    void RecordLoaded();
    void RecordStarted();
    void FileOpen();
    void FileOpenInNewWindow();
    void ShowBookmarks();
    void RefreshHistoryMenus();
    void StartNewInstance(const QStringList& arguments);
    void ShowSettings();

    // The record page, in MainFormRecord.cpp.
    void SyncBoard();
    void RefreshTitle();
    void RefreshLabels();
    void RefreshStatus();
    void RefreshMoveList();
    void RefreshVariationList();
    void RefreshComment();
    void RefreshInfo();
    void StepForward();
    void GoToLineEnd();
    void SelectBranchBy(int delta);
    void BoardCanMove(int fx, int fy, int tx, int ty, int testtype, bool& canMove) const;
    void BoardMoved(int fx, int fy, int tx, int ty);
    void AnimateCurrentMove(const TBoard& before);
    bool KeyInputPress(const QString& key);
    void CommentEdited();
    void CopyToClipboard(const std::function<void()>& copy);
    void FindClipboardPosition();
    void ToggleInversion(bool topBottom);
    void ShowThanks();
    void ShowAbout();

    // Engine play and the trainer, in MainFormEngines.cpp.
    void CreateEngineMenus();
    void CreateAnalysisPane();
    void FollowAnalysis();

    // Import and export, in MainFormImportExport.cpp.
    void CreateImportExportMenus();
    void CreateScriptMenus(QMenu* edit, QMenu* search, QMenu* tools);
    void UpdateScriptMenus();
    // The library page's batch scripts: what a batch item works on, and its operation.
    enum class TBatchScope { Folder, Library, Rows };
    enum class TBatchCommand { Copy, Delete, Filter, Select, Sort };
    void FillBatchScriptMenus();
    void ConnectRecordScript();
    void LoadRecordScript();
    TRecordOrigin RecordScriptOrigin() const;
    void RunRecordLinkScript(const QString& text);
    void ShowRecordPresentation();
    void ApplyPlainPanePresentation();
    void RunBatchScript(TBatchScope scope, TBatchCommand command, int kind, int index);
    void ImportFromClipboard(int importer);
    void ExportRecord(int exporter);
    // The library page's "从文件夹导入指定格式" and "导出到剪贴板" sub-menus.
    void FillLibraryImportExportMenus();
    // The library page, in MainFormLibrary.cpp.
    void CreateLibraryPage();
    void CreateLibraryActions();
    void ConnectLibraryPage();
    void PrepareLibraryPage();
    void LibraryPageShown();
    void ShowLibraryPage();
    void SaveAsLibrary();
    void OpenLibraryRow(int row, bool newWindow);
    void LocateOpenRecord();
    void LibraryChanged(const QString& library);
    void RunFolderCommand(const std::function<void(TLibraryFolderCommands&, const TDVLNode&)>& command);
    // The library page's transfer commands, in MainFormLibraryTransfers.cpp.
    void ConnectLibraryTransfers();
    void MergeCopyFolder(const QString& folder);
    void CopyFolderWithoutDuplicates(const QString& folder);
    void ImportLibrariesInto(const QString& folder);
    void ImportLibraryFolderInto(const QString& folder);
    void ImportRecordFolderInto(const QString& folder);
    void ExportLibraryFolder(const QString& folder);
    void CompactLibraryFolder(const QString& folder);
    void SelectLibraryTarget(const QString& library);
    void ReloadLibraryLists(const QString& library);
    void EditRecordHeaders(const QString& library, const QList<int>& indexes);

    // Clipboard, combination and split, in MainFormClipboard.cpp.
    void CreateClipboardActions();
    void AddClipboardMenus(QMenu& edit);
    void UpdateClipboardCommands();
    std::optional<TCombineOptions> AskCombineOptions();
    void CombineFiles();
    void CombineFolder();
    void SplitRecord();
    // The library page's "合并到当前棋谱" (folder, library) and "合并棋谱" (records).
    void ConnectLibraryCombination();
    // The search page, in MainFormSearch.cpp.
    void CreateSearchPage();
    void ShowSearchPage();
    void CombineSearchResults(const QList<int>& rows);
    void CopySearchResults(const QList<int>& rows);
    void SearchSimilarRecords();
    // "打开前一局" / "打开后一局": the neighbouring search result while the
    // record came from the results, else the library's neighbour.
    void OpenNeighbourRecord(int offset);
    bool BrowsingSearchResults() const;
    void UpdateSearchBrowsing();
    void UpdateSearchCommands();

    // The record's header and the FEN generator, in MainFormHeader.cpp.
    void CreateHeaderActions();
    void ShowRecordProperty();
    void NewRecordWizard();
    void ToggleFenGenerator();

    // The analysis board, the move tree, automatic replay and the manual,
    // in MainFormTools.cpp.
    void CreateToolActions();
    void ConnectToolActions();
    void UpdateToolCommands();
    void RefreshToolWindows();
    void ToggleDeduceBoard();
    void ToggleMoveTree();
    void ToggleAutoReplay();
    void AutoReplayTick();
    void StopAutoReplay();
    bool AutoReplayGoesOn() const;
    void ShowAutoReplaySettings();
    void ShowHelpPage(const QString& page);
    // In MainFormLegacyConvert.cpp.
    void ConvertOldLibraries();
    // The record pages, in MainFormPages.cpp.
    void CreatePageViews();
    bool ShowsPageViews() const { return m_infoPage != nullptr; }
    void ApplyPageSettings();
    void LoadInfoPage();
    void LoadCommentPage();
    void RunLinkCommand(const TPageLink& link);
    void ShowResourcePreview();

    void Message(const QString& caption, const QString& text, TMainFormDialogs::TIcon icon);
    TMainFormDialogs::TAnswer Ask(const QString& caption, const QString& text, bool withCancel = false);
    void PlayProgramSound(const QString& relative);
    QString Text(const char16_t* simplified, const char16_t* traditional, const char16_t* english = u"") const;

    TRegData& m_settings;
    TProgramFolders m_folders;
    QString m_commandLine;
    QString m_programPath;
    TScriptExporterFactory m_scriptExporters;
    std::unique_ptr<TMainFormDialogs> m_dialogs;
    TLanguage m_language = lgSimplified;

    TRecordSession m_session; // after the dialogs: it asks through them
    // The session's record, registry and engine play, as the views use them.
    TMoveManage& m_record;
    TFileCtrlManage& m_files;
    TEnginePlay& m_enginePlay;
    TEngineMenu* m_engineMenu = nullptr;
    TEngineAnalysis* m_analysis = nullptr;
    TAnalysisPane* m_analysisPane = nullptr;
    TFenGeneratorForm* m_fenGenerator = nullptr;
    TDeduceBoardForm* m_deduceBoard = nullptr;
    TMoveTreeForm* m_moveTree = nullptr;
    QTimer* m_autoTimer = nullptr;
    QTextBrowser* m_helpView = nullptr;
    TPageTemplates m_templates;
    bool m_pageViewsWanted = false;
    std::unique_ptr<TRecordPageSource> m_pageSource; // before the server, which answers from it
    std::unique_ptr<TPageServer> m_pageServer;
    TPageView* m_infoPage = nullptr;
    TPageView* m_commentPage = nullptr;
    TPageView* m_resourcePage = nullptr;
    // Records (by GUID) whose link scripts the user was asked about, with the answer.
    QHash<QString, bool> m_linkScriptAnswers;

    TMainFormActions m_actions;
    std::unique_ptr<TMainFormScripting> m_scripting; // gone first: its states hold handles into the record
    std::array<QList<QAction*>, 5> m_scriptMenuItems; // by menu set, in set order
    QTabWidget* m_pages = nullptr;
    TRecordPage* m_recordPage = nullptr;
    TLibraryPage* m_libraryPage = nullptr;
    TSearchPage* m_searchPage = nullptr;
    std::unique_ptr<TLibraryCommandDialogs> m_libraryDialogs;
    std::unique_ptr<TLibraryPageActions> m_libraryActions;
    std::unique_ptr<TMainFormClipboardActions> m_clipboardActions;
    std::unique_ptr<TLibraryFolderCommands> m_folderCommands;
    std::unique_ptr<TLibraryRecordCommands> m_recordCommands;
    std::unique_ptr<TLibraryBulkCommands> m_bulkCommands;
    // A library changed while the library page was hidden: its lists are
    // read again when it shows.
    bool m_libraryRefreshMark = false;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_statusVersion = nullptr;
    QLabel* m_statusMove = nullptr;
    QLabel* m_statusHint = nullptr;

    bool m_startupFailed = false;
    bool m_runOnceStarted = false;
    bool m_runOnceDone = false;
    bool m_idleUpdatePending = false;
    bool m_refreshingComment = false;
    QString m_shownTitle;
    QStringList m_shownRows;
};

} // namespace dv
