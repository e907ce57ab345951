// Start-up, run-once, the commands with their menus and tool bars, and the
// window's own events.

#include "DVAMainForm.h"
#include "LibraryPageActions.h"
#include "MainFormScripting.h"
#include "RecordPage.h"
#include "app/shell/RecordPageSource.h"
#include "presentation/PageServer.h"
#include "StandardDialogs.h"
#include "WindowTexts.h"

#include "app/ProgramVersion.h"
#include "app/InterfaceLanguage.h"
#include "app/ProgramFolder.h"
#include "app/engine/EngineMenu.h"
#include "app/shell/EarlierInstallation.h"
#include "app/shell/LibraryBulkCommands.h"
#include "app/shell/LibraryRecordCommands.h"
#include "catalog/LibraryFolderCommands.h"
#include "presentation/BoardBox.h"
#include "presentation/BoardPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace dv {

// If the setup brings no dialogs, standard ones are made in the interface language. The whole
// start-up runs from inside the constructor.
TDVAMainForm::TDVAMainForm(TMainFormSetup setup, QWidget* parent)
    : QMainWindow(parent)
    , m_settings(*setup.settings)
    , m_folders(setup.folders)
    , m_commandLine(setup.commandLine)
    , m_programPath(setup.programPath)
    , m_scriptExporters(std::move(setup.scriptExporters))
    , m_dialogs(setup.dialogs ? std::move(setup.dialogs)
                              : StandardDialogs(m_settings.InterfaceLanguage(), m_folders.Locate(ProgramFile::OkSound)))
    , m_language(m_settings.InterfaceLanguage())
    , m_session(m_settings, m_language, *m_dialogs)
    , m_record(m_session.Record())
    , m_files(m_session.Files())
    , m_enginePlay(m_session.EnginePlay())
    , m_pageViewsWanted(setup.pageViews)
    , m_libraryDialogs(std::move(setup.libraryDialogs))
{
    setObjectName(QStringLiteral("DVAMainForm"));
    Startup();
}

TDVAMainForm::~TDVAMainForm()
{
    // The session's signals are cut first, so no slot runs on a window that is half torn down.
    m_session.disconnect(this);
    // Script states go before the host that made them: the export scripts'
    // with the rest.
    if (m_scripting)
        m_scripting->CloseScriptSets();
    m_session.Exporters().RemoveScriptExporters();
    // Script exporters are removed after the sets close and before the scripting object (and its
    // host) is destroyed.
    m_scripting.reset();
    // The pages call back into the window while they are torn down: they go
    // while the record and the registry still exist, and the key filter
    // stops looking at them first.
    if (m_recordPage)
        m_recordPage->KeyInput().removeEventFilter(this);
    // The page pointers are cleared before the tab widget that owns the pages is deleted, so
    // callbacks made during that deletion see null rather than dying pages.
    m_recordPage = nullptr;
    m_infoPage = m_commentPage = m_resourcePage = nullptr;
    delete m_pages;
    m_pages = nullptr;
}

TBoardBox& TDVAMainForm::Board() const
{
    // Expects the record page to exist, which Startup guarantees unless the templates failed to
    // load.
    return m_recordPage->Board();
}

// If the templates fail to load, no widgets are made and m_startupFailed stops the run-once step.
// Otherwise the order matters: pages, then scripting, then actions, menus and the connections that
// use them, then the board's settings.
void TDVAMainForm::Startup()
{
    QFont windowFont = font();
    // The interface font is tried first, and the window's current family is the fallback.
    windowFont.setFamilies({InterfaceFontName(m_language), windowFont.family()});
    setFont(windowFont);

    if (!m_templates.LoadTemplates(m_folders)) {
        Message(QStringLiteral("Dorvanta"), TemplatesLoadError(m_language), TMainFormDialogs::TIcon::Error);
        m_startupFailed = true;
        return;
    }

    m_pages = new QTabWidget(this);
    m_recordPage = new TRecordPage(m_pages);
    m_pages->addTab(m_recordPage, QStringLiteral("打谱 "));
    CreateLibraryPage();
    setCentralWidget(m_pages);

    // The script host answers new-state requests before the menus are
    // made: menu and export scripts load with them. The console is made here
    // too, so its state is made while the program starts.
    m_scripting = std::make_unique<TMainFormScripting>(*this, *m_dialogs, m_settings, m_folders, m_programPath);
    // ConnectRecordPage puts actions from m_actions, the engine menu and the clipboard actions on
    // the board and lists, so all of these must exist before it runs.
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    ConnectRecordPage();
    CreatePageViews();
    ConnectSession();
    ConnectRecordScript();
    CreateLibraryActions();
    FillLibraryImportExportMenus();
    FillBatchScriptMenus();
    ConnectLibraryPage();
    ConnectLibraryTransfers();
    CreateAnalysisPane();

    // The board is set up only after the pages and actions exist, and ApplySettings comes last so
    // it sees the finished board.
    TBoardBox& board = Board();
    board.SetLanguage(m_language);
    board.SetSoundPlayer([this](const QString& path) { m_dialogs->PlaySound(path); });
    board.ClearMarks();
    board.SetTestCheck(true);
    ApplySettings();

    setAcceptDrops(true);
    m_templates.LoadInfoTexts(m_folders, m_language);
    RefreshHistoryMenus();
    CentreWindow();
    m_toolBar->setVisible(m_settings.Read(rkToolbarVisible));
    statusBar()->setVisible(m_settings.Read(rkStatusbarVisible));

    const QString libraryFolder = m_settings.LibraryFolder();
    if (!libraryFolder.isEmpty())
        QDir().mkpath(libraryFolder);
    m_statusVersion->setText(QStringLiteral("Ver ") + QLatin1String(ProgramVersionText));


    // Focus and clipboard changes only request an update; many of them in one turn of the event
    // loop cost a single UpdateCommands.
    connect(qApp, &QApplication::focusChanged, this, [this] { RequestIdleUpdate(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RequestIdleUpdate(); });
}

void TDVAMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The flag keeps later shows, such as a restore after minimising, from running it again. A
    // failed start-up never runs it.
    if (m_runOnceStarted || m_startupFailed)
        return;
    m_runOnceStarted = true;
    // The zero-delay timer lets the window appear before the run-once work, and any message boxes
    // it shows, begins.
    QTimer::singleShot(0, this, [this] { Run([this] { RunOnce(); }); });
}

void TDVAMainForm::RunOnce()
{
    ConvertWindowTexts(*this, m_language);
    // Record titles and names are shown as they are, not converted.
    m_shownTitle.clear();
    RefreshTitle();
    RefreshLabels();
    RefreshHistoryMenus();
    PrepareLibraryFolder();
    PrepareLibraryPage();
    // The search is started before CreateSearchPage, which does nothing without an engine.
    m_session.StartSearch(m_settings.LibraryFolder());
    CreateSearchPage();
    // If the command line opens nothing, an empty new record is started.
    if (!m_session.OpenByText(m_commandLine, true))
        m_session.StartNewRecord();
    // Set before UpdateCommands, so that update already sees start-up as finished.
    m_runOnceDone = true;
    UpdateCommands();
}

void TDVAMainForm::PrepareLibraryFolder()
{
    // With a library path already configured, the folder is only checked. A folder that cannot be
    // made gets a warning and no default.
    if (!m_settings.Read(rkLibraryPath).isEmpty()) {
        const QString folder = m_settings.LibraryFolder();
        if (!QDir().mkpath(folder))
            Message(QStringLiteral("Dorvanta"),
                    Text(u"所设置的棋库文件夹 ", u"所設置的棋庫資料夾 ") + folder +
                        Text(u" 打开失败，请选择工具菜单的系统设置项更改设置。",
                             u" 開啟失敗，請選擇工具菜單的系統設置項更改設置。"),
                    TMainFormDialogs::TIcon::Warning);
        return;
    }
    // First start: the libraries live below the main folder.
    m_settings.Write(rkLibraryPath, QStringLiteral("DVL\\"));
    const QString folder = m_settings.LibraryFolder();
    QDir().mkpath(folder);
    // The records of an earlier installation may come in now.
    m_bulkCommands->Welcome(Text(u"您尚未配置棋库文件夹，Dorvanta默认设置 ", u"您尚未配置棋庫資料夾，Dorvanta默認設置 ") + folder +
                                Text(u" 为棋库文件夹，您可以选择工具菜单的系统设置项更改。",
                                     u" 為棋庫資料夾，您可以選擇工具菜單的系統設置項更改。"),
                            EarlierLibraryFolder(), folder);
}

void TDVAMainForm::CreateStatusBar()
{
    m_statusVersion = new QLabel(this);
    m_statusMove = new QLabel(this);
    m_statusHint = new QLabel(this);
    m_statusMove->setMinimumWidth(70);
    m_statusMove->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(m_statusVersion);
    statusBar()->addWidget(m_statusMove);
    // The stretch of 1 gives the hint label all the width the other two leave.
    statusBar()->addWidget(m_statusHint, 1);
}

void TDVAMainForm::ConnectRecordPage()
{
    TRecordPage& page = *m_recordPage;
    TBoardBox& board = page.Board();
    // The answer comes back through canMove, so this check runs directly rather than through Run.
    board.SetOnCanMove([this](TBoardBox&, int fx, int fy, int tx, int ty, int testtype, bool& canMove) {
        BoardCanMove(fx, fy, tx, ty, testtype, canMove);
    });
    board.SetOnMove([this](TBoardBox&, int fx, int fy, int tx, int ty, TPiece, TPiece, const QString&) {
        Run([=, this] { BoardMoved(fx, fy, tx, ty); });
    });
    board.setContextMenuPolicy(Qt::ActionsContextMenu);
    board.addActions({m_actions.editCopyFen, m_actions.fileProperty, m_actions.viewDeduceBoard, m_actions.viewTopBottom,
                      m_actions.viewLeftRight, m_engineMenu->TrainerAction(), m_actions.bookmarks, m_actions.searchFindFen});
    board.addAction(m_clipboardActions->pasteFen);

    QListWidget& moves = page.MoveList();
    connect(&moves, &QListWidget::currentRowChanged, this, [this](int row) {
        // Skips -1 (no current row) and the row the record already stands on, so moving the list
        // to the record's move does not trigger GoToMove again.
        if (row >= 0 && row != m_record.no())
            Run([=, this] { GoToMove(row); });
    });
    moves.setContextMenuPolicy(Qt::ActionsContextMenu);
    moves.addActions({m_actions.editUndo, m_actions.editRedo, m_actions.editDelete});
    // Called between the two groups, so the auto-replay settings entry falls after undo, redo and
    // delete and before cut, copy and paste.
    ConnectToolActions();
    moves.addActions({m_clipboardActions->cut, m_clipboardActions->copy, m_clipboardActions->paste});

    QListWidget& variations = page.VariationList();
    connect(&variations, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_recordPage->VariationList().row(item);
        // A click on the branch that is already selected does nothing.
        if (row >= 0 && row != m_record.BranchIndex())
            Run([=, this] { m_record.SelectBranch(row); });
    });
    variations.setContextMenuPolicy(Qt::ActionsContextMenu);
    variations.addActions({m_actions.branchDelete, m_actions.branchMoveUp, m_actions.branchMoveDown});
    page.BranchUpButton().setDefaultAction(m_actions.branchMoveUp);
    page.BranchDownButton().setDefaultAction(m_actions.branchMoveDown);
    page.BranchUpButton().setArrowType(Qt::UpArrow);
    page.BranchDownButton().setArrowType(Qt::DownArrow);

    SetHint(page.KeyInput(), QStringLiteral("Dorvanta键盘输入法区域, 该输入法可用拼音的首字母结合数字录入棋谱, "
                                            "如输入\"p2p5\"即为\"炮二平五\"."));
    // Key presses in the input box are handled in eventFilter.
    page.KeyInput().installEventFilter(this);
    SetHint(page.InfoView(), QStringLiteral("显示当前棋谱的信息,如需改动,可修改Datas文件夹下的InfoTemplateA.txt和"
                                            "InfoTemplateNA.txt两个文件. 可在系统设置里更改字体尺寸."));
    SetHint(page.CommentView(), QStringLiteral("显示当前棋步的注解, 可在系统设置里更改字体尺寸."));
    connect(&page.CommentEditor(), &QPlainTextEdit::textChanged, this, [this] { Run([this] { CommentEdited(); }); });
}

void TDVAMainForm::ApplySkin()
{
    TBoardBox& board = Board();
    board.SetSkinPath(m_folders.SkinFolder(m_settings.Read(rkBoardSkin)));
    const TBoardShowSet& set = board.ShowSet();
    m_recordPage->FitBoardPanel(set.PanelWidth);
    m_recordPage->BoardPanel().SetBackgroundColor(set.BGColor);
    if (set.FormWidth > 0 && set.FormHeight > 0) {
        // The window is returned to normal state first so that a maximised window actually takes
        // the skin's stored size.
        showNormal();
        resize(set.FormWidth, set.FormHeight);
    }
}

// The default size is only used when the skin gives no form size. For an available area of
// 1920×1040 and a window of 1100×760, the top-left is at 410, 140 from the area's corner. A window
// larger than the area is pinned to its top-left.
void TDVAMainForm::CentreWindow()
{
    const QRect area = screen()->availableGeometry();
    const QSize wished = minimumSizeHint().expandedTo(QSize(1100, 760)).boundedTo(area.size());
    if (Board().ShowSet().FormWidth <= 0 || Board().ShowSet().FormHeight <= 0)
        resize(wished);
    const QPoint topLeft(area.left() + std::max(0, (area.width() - width()) / 2),
                         area.top() + std::max(0, (area.height() - height()) / 2));
    move(topLeft);
}

// Only std::exception is caught. Anything else still leaves the command.
void TDVAMainForm::Run(const std::function<void()>& command)
{
    // The application's last line of defence: an internal error ends the
    // command with a message instead of the program.
    try {
        command();
    } catch (const std::exception& e) {
        Message(QStringLiteral("Dorvanta"), QString::fromLocal8Bit(e.what()), TMainFormDialogs::TIcon::Error);
    }
}

// Many requests in one turn of the event loop give one update. The flag is cleared before
// UpdateCommands, so a request made during the update schedules a new one.
void TDVAMainForm::RequestIdleUpdate()
{
    if (m_idleUpdatePending)
        return;
    m_idleUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_idleUpdatePending = false;
        UpdateCommands();
    });
}

bool TDVAMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips go to the hint label instead of QMainWindow's temporary message. Returning
        // true stops the default handling.
        ShowStatusText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TDVAMainForm::ShowStatusText(const QString& text)
{
    m_statusHint->setText(text);
}

void TDVAMainForm::closeEvent(QCloseEvent* event)
{
    // A script that runs is inside the window's own calls: it is stopped
    // first, and the window stays until the user closes it again.
    if (m_scripting && m_scripting->ScriptRunning()) {
        m_scripting->StopScript();
        event->ignore();
        return;
    }
    bool allowed = false;
    // If the confirmation throws, allowed stays false and the window stays open.
    Run([&] { allowed = m_session.ConfirmDiscard(Text(u"退出", u"關閉", u"Quit")); });
    if (allowed) {
        // A search under way would keep the program alive after the window.
        m_enginePlay.ShutdownEngines();
        event->accept();
    } else {
        event->ignore();
    }
}

void TDVAMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Only local files are passed on. The drop is accepted even when none of the URLs is local.
void TDVAMainForm::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    Run([&] { OpenDroppedFiles(files); });
    RequestIdleUpdate();
}

bool TDVAMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the key input box are intercepted; everything else goes to the default
    // handling.
    if (m_recordPage && watched == &m_recordPage->KeyInput() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The box holds only what the keys build: nothing is pasted or cut.
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
            return true;
        const QString text = key->text();
        // A single printable character or a backspace is handed to the key input method and the
        // event is consumed, so the line edit never inserts it itself. Arrows and other keys pass
        // through.
        if (text.size() == 1 && (text[0] == u'\b' || text[0].isPrint())) {
            Run([&] { KeyInputPress(text); });
            // The cursor is sent to the end after each key.
            m_recordPage->KeyInput().end(false);
            RequestIdleUpdate();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TDVAMainForm::Message(const QString& caption, const QString& text, TMainFormDialogs::TIcon icon)
{
    m_dialogs->Message(caption, text, icon);
}

TMainFormDialogs::TAnswer TDVAMainForm::Ask(const QString& caption, const QString& text, bool withCancel)
{
    return m_dialogs->Ask(caption, text, withCancel);
}

void TDVAMainForm::PlayProgramSound(const QString& relative)
{
    m_dialogs->PlaySound(m_folders.Locate(relative));
}

// Picks the simplified, traditional or English text according to the window's interface language.
QString TDVAMainForm::Text(const char16_t* simplified, const char16_t* traditional, const char16_t* english) const
{
    return TextByLanguage(m_language, QString::fromUtf16(simplified), QString::fromUtf16(traditional),
                          QString::fromUtf16(english));
}

} // namespace dv
