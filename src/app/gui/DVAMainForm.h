#pragma once

#include "MainFormActions.h"
#include "MainFormDialogs.h"

#include "app/RegData.h"
#include "app/shell/FileHistory.h"
#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"
#include "core/XQDataHeader.h"
#include "engines/EnginePlay.h"
#include "formats/FileCtrlManage.h"
#include "record/MoveManage.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class QToolBar;

namespace dv {

class TBoardBox;
class TEngineMenu;
class TRecordPage;

// What the main window is started with.
struct TMainFormSetup {
    TRegData* settings = nullptr;
    TProgramFolders folders{QString(), QString()};
    QString commandLine; // CommandLineText of the program's arguments
    QString programPath; // started again for the "new window" commands
    std::unique_ptr<TMainFormDialogs> dialogs;
};

// The program's one main window. It owns the open record with its record
// manager, the format registry with the current file, the file history and
// the page texts, and shows the record page: board, move list, variation
// list, keyboard input, information pane and comment view and editor.
//
// Every replacement of the open record goes through LoadCurrentRecord or
// StartNewRecord and asks ConfirmDiscard first, so unsaved work is never
// dropped without the user's answer. A load that fails leaves the open
// record as it was.
class TDVAMainForm : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* VersionText = "3.0b4";

    explicit TDVAMainForm(TMainFormSetup setup, QWidget* parent = nullptr);
    ~TDVAMainForm() override;

    // The page templates could not be read; the program must end.
    bool StartupFailed() const { return m_startupFailed; }
    // The first-show work (library folder, command line) has run.
    bool RunOnceDone() const { return m_runOnceDone; }

    TLanguage Language() const { return m_language; }
    TMoveManage& Record() { return m_record; }
    TFileCtrlManage& Files() { return m_files; }
    const TFileHistory& History() const { return m_history; }
    const TXQDataHeader& PreviousHeader() const { return m_previousHeader; }
    TRecordPage& RecordPage() const { return *m_recordPage; }
    TBoardBox& Board() const;
    const TMainFormActions& Actions() const { return m_actions; }
    TEnginePlay& EnginePlay() { return m_enginePlay; }
    QLabel& MoveStatus() const { return *m_statusMove; }
    QLabel& HintStatus() const { return *m_statusHint; }

    // The current record may be replaced: unmodified, or the user saved it
    // or chose not to.
    bool ConfirmDiscard(const QString& caption);
    bool StartNewRecord();
    // Loads the record the registry's FileName and RecordIndex name.
    bool LoadCurrentRecord(bool searchBrowsing);
    // Opens what a command line names (a record file, or a library with a
    // record index or GUID, then optionally a FEN to find). False when the
    // text names nothing that can be opened. Declining ConfirmDiscard keeps
    // the open record and counts as handled.
    bool OpenByText(const QString& text, bool report);
    // Opens a record file after ConfirmDiscard(caption).
    bool OpenRecordFile(const QString& fileName, const QString& caption);
    // Saves into the current file; false when nothing was saved.
    bool SaveCurrentRecord(bool withoutState);
    // "另存为文件(&F)...": asks for a file and a format, then saves.
    bool SaveAsFile(const QString& caption);
    void GoToMove(int n);
    // Redraws everything that shows the record; level 2 also the
    // information pane.
    void RefreshAfterChange(int level);
    // Files dropped on the window: only the first counts.
    void OpenDroppedFiles(const QStringList& files);
    void OpenHistoryEntry(int entry);
    // Opens the record a bookmark names and goes to its position.
    bool OpenBookmark(const TBookmarksItem& bookmark);
    // The state a new bookmark would hold.
    TBookmarksItem CurrentBookmark() const;
    // Enables the commands for the present state: the idle update.
    void UpdateCommands();
    // Takes the settings into every view: labels, fonts, board, title.
    void ApplySettings();
    void RegisterFileTypes();
    // Status panel 2: engine texts and hints.
    void ShowStatusText(const QString& text);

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
    bool LoadRecordAt(const QString& fileName, int index, bool searchBrowsing);
    bool IsReadableRecordFile(const QString& fileName) const;
    void FileOpen();
    void FileOpenInNewWindow();
    void FileSave();
    void FileDelete();
    void OpenNeighbour(int offset);
    void ShowBookmarks();
    void AddToHistory(const QString& oldGuid);
    void RefreshHistoryMenus();
    void ClearHistory();
    void StartNewInstance(const QStringList& arguments);
    void ImportLibraryFile(const QString& path);
    void ShowSettings();
    QString OpenDialogStart() const;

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

    void Message(const QString& caption, const QString& text, TMainFormDialogs::TIcon icon);
    TMainFormDialogs::TAnswer Ask(const QString& caption, const QString& text, bool withCancel = false);
    void PlayProgramSound(const QString& relative);
    QString Text(const char16_t* simplified, const char16_t* traditional, const char16_t* english = u"") const;

    TRegData& m_settings;
    TProgramFolders m_folders;
    QString m_commandLine;
    QString m_programPath;
    std::unique_ptr<TMainFormDialogs> m_dialogs;
    TLanguage m_language = lgSimplified;

    TMoveManage m_record;
    TEnginePlay m_enginePlay{m_record}; // after the record: it drives the record
    TEngineMenu* m_engineMenu = nullptr;
    TFileCtrlManage m_files;
    TFileHistory m_history;
    TPageTemplates m_templates;
    TXQDataHeader m_previousHeader;
    int m_searchResultPosition = -1;

    TMainFormActions m_actions;
    QTabWidget* m_pages = nullptr;
    TRecordPage* m_recordPage = nullptr;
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
