// The library page of the main window: its tree and lists over the library
// folder, their menus and commands, the record preview, and saving the open
// record into a library.

#include "DVAMainForm.h"
#include "LibraryDialogs.h"
#include "LibraryPageActions.h"
#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/shell/TextFileReader.h"
#include "catalog/DVLNode.h"
#include "catalog/LibraryFolderCommands.h"
#include "catalog/PinyinFirst.h"
#include "catalog/gui/CatalogWindowTexts.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "catalog/gui/RecordPreviewFrame.h"
#include "presentation/BoardBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

namespace dv {

namespace {

// The pinyin table of the library lookup, read once for the program.
void loadPinyinTable(const TProgramFolders& folders)
{
    // PinyinFirst() is one table for the whole program, and a non-empty table means it has already
    // been read. If the file can't be read, the table stays empty and the next call tries again.
    TPinyinFirst& table = PinyinFirst();
    if (!table.IsEmpty())
        return;
    QString text;
    if (ReadProgramTextFile(folders.Locate(QStringLiteral("Datas/pinyinfirst.txt")), text))
        table.LoadFromText(text);
}

} // namespace

void TDVAMainForm::CreateLibraryPage()
{
    // The table is loaded before the page is built, because the page is constructed with
    // PinyinFirst().
    loadPinyinTable(m_folders);
    SetCatalogWindowTexts([language = m_language](QWidget& window) { ConvertWindowTexts(window, language); });
    // A library-dialogs object that is already set is kept. Otherwise the standard one is built on
    // m_dialogs, and it reports changed libraries to the session.
    if (!m_libraryDialogs)
        m_libraryDialogs = StandardLibraryDialogs(*m_dialogs, m_settings, m_language,
                                                  [this](const QString& path) { m_session.AnnounceLibraryChanged(path); });
    m_libraryPage = new TLibraryPage(PinyinFirst(), m_language, m_pages);
    m_pages->addTab(m_libraryPage, QStringLiteral("棋谱管理 "));
    // The folder commands work on the tree's model and dialogs. They get two callbacks: one
    // selects a path in the tree and one announces a changed library to the session.
    m_folderCommands = std::make_unique<TLibraryFolderCommands>(TLibraryFolderCommands::TContext{
        &m_libraryPage->Tree().Model(), m_libraryDialogs.get(), m_language,
        [this](const QString& path) { m_libraryPage->Tree().SelectPath(path); },
        [this](const QString& path) { m_session.AnnounceLibraryChanged(path); }});

    TRecordPreviewFrame& preview = m_libraryPage->Preview();
    // The preview board plays its sounds through m_dialogs, like the rest of the window.
    // ShowRecord with an empty path and -1 leaves the preview empty.
    preview.Board().SetSoundPlayer([this](const QString& path) { m_dialogs->PlaySound(path); });
    preview.ShowRecord(QString(), -1);
}

// Builds the five library popup menus. Items whose work is written here use item(); the others use
// later() and stay hidden until they are connected. It needs m_libraryPage, so it must run after
// CreateLibraryPage. At the end the tree gets its two menus and ConnectLibraryCombination is
// called.
void TDVAMainForm::CreateLibraryActions()
{
    m_libraryActions = std::make_unique<TLibraryPageActions>();
    TLibraryPageActions& a = *m_libraryActions;
    // An item whose work is built elsewhere: hidden until it is connected.
    const auto later = [this](QMenu* menu, const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setVisible(false);
        menu->addAction(action);
        return action;
    };
    // For a submenu, its own menuAction is hidden, so an unconnected submenu stays out of sight
    // just like a later() item.
    const auto laterMenu = [](QMenu* menu, const char* name, const QString& caption) {
        QMenu* sub = menu->addMenu(caption);
        sub->setObjectName(QLatin1String(name));
        sub->menuAction()->setVisible(false);
        return sub;
    };
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> command) {
        QAction* action = NewAction(name, caption, std::move(command));
        menu->addAction(action);
        return action;
    };
    // Turns a node-taking member of TLibraryFolderCommands into a command that runs through
    // RunFolderCommand. The command therefore acts on a copy of the list's or the tree's current
    // folder node.
    const auto folder = [this](void (TLibraryFolderCommands::*command)(const TDVLNode&)) {
        return [this, command] { RunFolderCommand([command](TLibraryFolderCommands& c, const TDVLNode& n) { (c.*command)(n); }); };
    };
    TLibraryPage& page = *m_libraryPage;

    a.folderMenu = new QMenu(this);
    a.folderMenu->setObjectName(QStringLiteral("FolderPopupMenu"));
    QMenu* m = a.folderMenu;
    a.folderOpen = item(m, "pmFolderOpen", QStringLiteral("打开(&O)"), folder(&TLibraryFolderCommands::OpenFolder));
    a.folderNewFolder = item(m, "pmFolderNewFolder", QStringLiteral("新建文件夹(&N)..."), folder(&TLibraryFolderCommands::NewFolder));
    // NewLibrary takes the node's path rather than the node, so it gets its own adapter.
    a.folderNewLibrary = item(m, "pmFolderNewLibrary", QStringLiteral("新建棋库(&L)..."), [this] {
        RunFolderCommand([](TLibraryFolderCommands& c, const TDVLNode& n) { c.NewLibrary(n.path); });
    });
    a.folderCopy = item(m, "pmFolderCopy", QStringLiteral("复制(&C)..."), folder(&TLibraryFolderCommands::CopyFolder));
    a.folderMove = item(m, "pmFolderMove", QStringLiteral("移动(&M)..."), folder(&TLibraryFolderCommands::MoveFolder));
    a.folderDelete = item(m, "pmFolderDelete", QStringLiteral("删除(&D)"), folder(&TLibraryFolderCommands::DeleteFolder));
    a.folderRename = item(m, "pmFolderRename", QStringLiteral("重命名(&R)..."), folder(&TLibraryFolderCommands::RenameFolder));
    m->addSeparator();
    a.folderMergeCopy = later(m, "pmFolderMergeCopy", QStringLiteral("合并复制棋谱(&G)..."));
    a.folderMergeCopyUnique = later(m, "pmFolderMergeCopyUnique", QStringLiteral("合并复制无重复棋谱(&S)..."));
    a.folderImportLibrary = later(m, "pmFolderImportLibrary", QStringLiteral("导入棋库(&I)..."));
    a.folderImportLibraries = later(m, "pmFolderImportLibraries", QStringLiteral("导入棋库文件夹(&F)..."));
    a.folderImportRecordFolder = later(m, "pmFolderImportRecordFolder", QStringLiteral("导入棋谱文件夹(&Z)..."));
    a.folderExport = later(m, "pmFolderExport", QStringLiteral("导出文件夹(&E)..."));
    a.folderCombine = later(m, "pmFolderCombine", QStringLiteral("合并到当前棋谱(&Y)..."));
    a.folderCompact = later(m, "pmFolderCompact", QStringLiteral("消除棋库冗余(&B)"));
    a.folderScripts = laterMenu(m, "pmFolderScripts", QStringLiteral("脚本操作"));
    m->addSeparator();
    a.folderRefresh = item(m, "pmFolderRefresh", QStringLiteral("刷新(&R)"), folder(&TLibraryFolderCommands::Rescan));

    a.libraryMenu = new QMenu(this);
    a.libraryMenu->setObjectName(QStringLiteral("DVLPopupMenu"));
    m = a.libraryMenu;
    a.libraryNewRecord = later(m, "pmLibraryNewRecord", QStringLiteral("新建棋谱(&N)..."));
    a.libraryCopy = later(m, "pmLibraryCopy", QStringLiteral("复制(&C)..."));
    a.libraryMove = later(m, "pmLibraryMove", QStringLiteral("移动(&M)..."));
    a.libraryDelete = later(m, "pmLibraryDelete", QStringLiteral("删除(&D)"));
    a.libraryCopyUnique = later(m, "pmLibraryCopyUnique", QStringLiteral("复制无重复棋谱(&S)..."));
    a.libraryImportRecords = later(m, "pmLibraryImportRecords", QStringLiteral("导入棋谱(&I)..."));
    a.libraryImportRecordFolder = later(m, "pmLibraryImportRecordFolder", QStringLiteral("导入棋谱文件夹(&F)..."));
    a.libraryExport = later(m, "pmLibraryExport", QStringLiteral("导出棋库(&L)..."));
    a.libraryExportOld = later(m, "pmLibraryExportOld", QStringLiteral("导出为2.x格式棋库(&2)"));
    // FillLibraryImportExportMenus fills this submenu and shows it when it has entries.
    a.libraryImportFormat = laterMenu(m, "pmLibraryImportFormat", QStringLiteral("从文件夹导入指定格式(&Z)"));
    a.libraryCombine = later(m, "pmLibraryCombine", QStringLiteral("合并到当前棋谱(&Y)..."));
    a.libraryCompact = later(m, "pmLibraryCompact", QStringLiteral("消除棋库冗余(&B)"));
    // Recomputing the codes acts only when the tree's current node is a library; any other node is
    // ignored.
    a.libraryEcco = item(m, "pmLibraryEcco", Text(u"重新计算开局编码(&E)", u"重新計算開局編碼(&E)"), [this] {
        const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
        if (node && node->IsLibrary())
            m_session.ClassifyLibrary(node->path);
    });
    a.libraryScripts = laterMenu(m, "pmLibraryScripts", QStringLiteral("脚本操作"));
    m->addSeparator();
    // The library's properties open only for a library node, through the folder commands.
    a.libraryProperties = item(m, "pmLibraryProperties", QStringLiteral("棋库属性(&P)..."), [this] {
        const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
        if (node && node->IsLibrary())
            m_folderCommands->EditLibraryProperties(node->path);
    });

    a.recordMenu = new QMenu(this);
    a.recordMenu->setObjectName(QStringLiteral("ListViewDVLPopupMenu"));
    m = a.recordMenu;
    // Only the first selected row opens; the rest of the selection is ignored.
    a.recordOpen = item(m, "pmRecordOpen", QStringLiteral("打开(&O)"), [this] {
        const QList<int> rows = m_libraryPage->RecordList().SelectedRows();
        if (!rows.isEmpty())
            OpenLibraryRow(rows.first(), false);
    });
    a.recordOpenNew = item(m, "pmRecordOpenNew", QStringLiteral("在新窗口打开(&N)"), [this] {
        const QList<int> rows = m_libraryPage->RecordList().SelectedRows();
        if (!rows.isEmpty())
            OpenLibraryRow(rows.first(), true);
    });
    m->addSeparator();
    a.recordCombine = later(m, "pmRecordCombine", QStringLiteral("合并棋谱(&B)..."));
    a.recordSaveOrder = later(m, "pmRecordSaveOrder", QStringLiteral("保存当前顺序(&T)"));
    a.recordCopy = later(m, "pmRecordCopy", QStringLiteral("复制(&C)..."));
    a.recordMove = later(m, "pmRecordMove", QStringLiteral("移动(&M)..."));
    a.recordDelete = later(m, "pmRecordDelete", QStringLiteral("删除(&D)"));
    a.recordImport = later(m, "pmRecordImport", QStringLiteral("导入棋谱(&I)..."));
    a.recordImportFolder = later(m, "pmRecordImportFolder", QStringLiteral("导入棋谱文件夹(&F)..."));
    a.recordExport = laterMenu(m, "pmRecordExport", QStringLiteral("导出棋谱(&E)"));
    // This submenu is filled with one item per exporter by FillLibraryImportExportMenus.
    a.recordExportClipboard = laterMenu(m, "pmRecordExportClipboard", QStringLiteral("导出到剪贴板(&Z)"));
    a.recordSearchSimilar = later(m, "pmRecordSearchSimilar", QStringLiteral("搜索相似棋谱(&S)"));
    a.recordScripts = laterMenu(m, "pmRecordScripts", QStringLiteral("脚本操作"));
    m->addSeparator();
    a.recordSelectAll = item(m, "pmRecordSelectAll", QStringLiteral("全选(&A)"), [&page] { page.SelectAllRecords(); });
    a.recordInvert = item(m, "pmRecordInvert", QStringLiteral("反选(&R)"), [&page] { page.InvertRecordSelection(); });
    a.recordProperties = later(m, "pmRecordProperties", QStringLiteral("属性(&P)"));

    a.listMenu = new QMenu(this);
    a.listMenu->setObjectName(QStringLiteral("ListViewFolderPopupMenu"));
    m = a.listMenu;
    // Collects the paths of the selected rows from the Libraries model, so the rows must index the
    // folder's list of libraries. That holds because listMenu pops up only in LibraryList mode.
    const auto listed = [this](void (TLibraryFolderCommands::*command)(const TDVLNode&, const QStringList&)) {
        return [this, command] {
            RunFolderCommand([this, command](TLibraryFolderCommands& c, const TDVLNode& n) {
                QStringList paths;
                const TLibraryListModel& rows = m_libraryPage->Lists().Libraries();
                for (int row : m_libraryPage->RecordList().SelectedRows())
                    paths << rows.Row(row).path;
                (c.*command)(n, paths);
            });
        };
    };
    a.listCopy = item(m, "pmListCopy", QStringLiteral("复制(&C)..."), listed(&TLibraryFolderCommands::CopyListed));
    a.listMove = item(m, "pmListMove", QStringLiteral("移动(&M)..."), listed(&TLibraryFolderCommands::MoveListed));
    a.listDelete = item(m, "pmListDelete", QStringLiteral("删除(&D)"), listed(&TLibraryFolderCommands::DeleteListed));
    m->addSeparator();
    a.listMergeCopy = later(m, "pmListMergeCopy", QStringLiteral("合并复制棋谱(&G)..."));
    a.listMergeCopyUnique = later(m, "pmListMergeCopyUnique", QStringLiteral("合并复制无重复棋谱(&S)..."));

    a.resourceMenu = new QMenu(this);
    a.resourceMenu->setObjectName(QStringLiteral("ListViewResourcePopupMenu"));
    m = a.resourceMenu;
    a.resourceImport = later(m, "pmResourceImport", QStringLiteral("导入(&I)..."));
    a.resourceExport = later(m, "pmResourceExport", QStringLiteral("导出(&E)..."));
    a.resourceDelete = later(m, "pmResourceDelete", QStringLiteral("删除(&D)"));
    a.resourceSelectAll = item(m, "pmResourceSelectAll", QStringLiteral("全选(&A)"),
                               [&page] { page.ResourceList().selectAll(); });
    // Selects every row of the model that is not selected now: with 5 rows and {1, 3} selected,
    // {0, 2, 4} becomes the selection. With no model the loop does not run and the inverted list
    // is empty.
    a.resourceInvert = item(m, "pmResourceInvert", QStringLiteral("反选(&R)"), [&page] {
        TLibraryListView& list = page.ResourceList();
        QList<int> inverted;
        const QList<int> selected = list.SelectedRows();
        for (int row = 0; list.model() && row < list.model()->rowCount(); ++row)
            if (!selected.contains(row))
                inverted << row;
        list.SelectRows(inverted);
    });

    page.Tree().SetFolderPopupMenu(a.folderMenu);
    page.Tree().SetDVLPopupMenu(a.libraryMenu);
    ConnectLibraryCombination();
}

void TDVAMainForm::ConnectLibraryPage()
{
    TLibraryPage& page = *m_libraryPage;
    // The page reports warnings as message boxes and success or failure as the OK or no sound.
    page.SetHandlers({[this](const QString& caption, const QString& text) {
                          Message(caption, text, TMainFormDialogs::TIcon::Warning);
                      },
                      [this](bool ok) { PlayProgramSound(ok ? ProgramFile::OkSound : ProgramFile::NoSound); }});
    // Activating a record opens it in this window, through Run, as the locate button does.
    connect(&page, &TLibraryPage::recordActivated, this, [this](int row) { Run([=, this] { OpenLibraryRow(row, false); }); });
    connect(&page.LocateButton(), &QPushButton::clicked, this, [this] { Run([this] { LocateOpenRecord(); }); });
    // Every tab change asks for an idle update. Switching to the library page also runs
    // LibraryPageShown.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (m_pages->currentWidget() == m_libraryPage)
            Run([this] { LibraryPageShown(); });
        RequestIdleUpdate();
    });
    // A library change announced by the session only marks the page for refresh; see
    // LibraryChanged.
    connect(&m_session, &TRecordSession::libraryChanged, this, &TDVAMainForm::LibraryChanged);
    connect(&m_session, &TRecordSession::libraryPageRequested, this, [this] { ShowLibraryPage(); });

    // The record list's menu follows its mode; the resource list has its own.
    TLibraryListView& records = page.RecordList();
    records.setContextMenuPolicy(Qt::CustomContextMenu);
    // The record list's menu depends on the list's mode: records get recordMenu, a folder's
    // libraries get listMenu, and any other mode gets no menu.
    connect(&records, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const TLibraryPageActions& a = *m_libraryActions;
        const TDVLLists::TMode mode = m_libraryPage->Lists().Mode();
        QMenu* menu = mode == TDVLLists::TMode::Library       ? a.recordMenu
                      : mode == TDVLLists::TMode::LibraryList ? a.listMenu
                                                              : nullptr;
        if (menu)
            menu->popup(m_libraryPage->RecordList().viewport()->mapToGlobal(at));
    });
    // The Delete key deletes what has the focus: the tree's folder, or the
    // folders and libraries selected in a folder's list. The commands ask
    // first; with Shift held they delete for good instead of into the trash.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}) {
        // WidgetShortcut makes each key act only while that widget has focus. Plain Delete and
        // Shift+Delete trigger the same action.
        auto* onTree = new QShortcut(key, &page.Tree(), nullptr, nullptr, Qt::WidgetShortcut);
        connect(onTree, &QShortcut::activated, this, [this] { m_libraryActions->folderDelete->trigger(); });
        auto* onList = new QShortcut(key, &records, nullptr, nullptr, Qt::WidgetShortcut);
        connect(onList, &QShortcut::activated, this, [this] {
            // On the list, the key acts only on a folder's list of libraries with something
            // selected; otherwise it is ignored.
            if (m_libraryPage->Lists().Mode() == TDVLLists::TMode::LibraryList &&
                !m_libraryPage->RecordList().SelectedRows().isEmpty())
                m_libraryActions->listDelete->trigger();
        });
    }
    TLibraryListView& resources = page.ResourceList();
    resources.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&resources, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_libraryActions->resourceMenu->popup(m_libraryPage->ResourceList().viewport()->mapToGlobal(at));
    });
}

void TDVAMainForm::PrepareLibraryPage()
{
    m_libraryPage->FindBox().setPlaceholderText(ToInterfaceVocabulary(
        m_language, QStringLiteral("请输入棋库名或文件名(或拼音首字母)后可按多次回车键查找")));
    // The preview board uses its own skin and its own animation and sound switches, but shares the
    // main board's animation time.
    TRecordPreviewFrame& preview = m_libraryPage->Preview();
    TBoardBox& board = preview.Board();
    board.SetSkinPath(m_folders.SkinFolder(m_settings.Read(rkBoardSkinPreview)));
    board.SetIsAnimated(m_settings.Read(rkPreviewAnimateOn));
    board.SetIsSound(m_settings.Read(rkPreviewSoundOn));
    board.SetAnimateTime(m_settings.Read(rkAnimateTime));
    preview.ShowRecord(QString(), -1);
}

// setCurrentWidget on the tab that is already current emits no currentChanged, so LibraryPageShown
// is called directly in that case. Otherwise the tab-change handler calls it.
void TDVAMainForm::ShowLibraryPage()
{
    if (m_pages->currentWidget() == m_libraryPage)
        LibraryPageShown();
    else
        m_pages->setCurrentWidget(m_libraryPage);
}

void TDVAMainForm::LibraryPageShown()
{
    TDVLTreeView& tree = m_libraryPage->Tree();
    const QString folder = m_settings.LibraryFolder();
    // Column widths are applied from the settings every time the page is shown.
    const std::array<int, RecordColumnCount> widths = m_settings.ReadRecordColumns();
    m_libraryPage->SetColumnWidths(widths);
    // The tree is rebuilt only when its root differs from the library folder in the settings,
    // compared in NodePathOf form. Otherwise, if a change was announced while the page was hidden,
    // reselecting the current node's path refreshes it.
    if (tree.Model().RootFolder() != NodePathOf(folder, true)) {
        tree.Model().SetOptions({m_language, m_settings.Read(rkTreeViewUseLibName), m_settings.Read(rkTreeRootName)});
        tree.SetRootFolder(folder);
        tree.setFocus();
    } else if (m_libraryRefreshMark) {
        if (const TDVLNode* node = tree.CurrentNode())
            tree.SelectPath(node->path);
    }
    // The mark is cleared in every branch, so one announced change causes at most one refresh.
    m_libraryRefreshMark = false;
}

// The path is not used. A change seen while the library page is in front sets no mark.
void TDVAMainForm::LibraryChanged(const QString&)
{
    if (m_pages->currentWidget() != m_libraryPage)
        m_libraryRefreshMark = true;
}

void TDVAMainForm::RunFolderCommand(const std::function<void(TLibraryFolderCommands&, const TDVLNode&)>& command)
{
    // The list's current node takes precedence over the tree's. Nothing runs unless the chosen
    // node is a folder.
    const TDVLNode* node = m_libraryPage->Lists().Current();
    if (!node)
        node = m_libraryPage->Tree().CurrentNode();
    if (!node || !node->IsFolder())
        return;
    // The node may go while the command rescans: it works on a copy.
    TDVLNode current;
    current.kind = node->kind;
    current.path = node->path;
    current.caption = node->caption;
    command(*m_folderCommands, current);
}

void TDVAMainForm::OpenLibraryRow(int row, bool newWindow)
{
    TDVLLists& lists = m_libraryPage->Lists();
    // In a folder's list a row is a library: activating it selects that library in the tree
    // instead of opening a record.
    if (lists.Mode() == TDVLLists::TMode::LibraryList) {
        m_libraryPage->Tree().SelectPath(lists.Libraries().Row(row).path);
        return;
    }
    // Only Library mode with a row inside the record count opens anything.
    if (lists.Mode() != TDVLLists::TMode::Library || row < 0 || row >= lists.Records().Count())
        return;
    const QString library = m_libraryPage->LibraryPath();
    // The stored index, not the displayed row, identifies the record. A new window receives the
    // library path and this index as two arguments.
    const int index = lists.Records().StoredIndex(row);
    if (newWindow)
        StartNewInstance({library, QString::number(index)});
    else
        m_session.OpenLibraryRecord(library, index, Text(u"打开棋谱", u"開啟棋譜"));
}

void TDVAMainForm::LocateOpenRecord()
{
    // Locating works only for a record opened from a library; it is found by file name and guid,
    // and the sound tells the result.
    const bool found = m_files.IsLibrary() &&
                       m_libraryPage->LocateRecord(m_files.FileName(), m_record.header.guid);
    PlayProgramSound(found ? ProgramFile::OkSound : ProgramFile::NoSound);
}

void TDVAMainForm::SaveAsLibrary()
{
    // Both library trees show the library folder first.
    TDVLTreeView& tree = m_libraryPage->Tree();
    tree.Model().SetOptions({m_language, m_settings.Read(rkTreeViewUseLibName), m_settings.Read(rkTreeRootName)});
    tree.SetRootFolder(m_settings.LibraryFolder());
    const QString save = Text(u"保存", u"儲存");
    // The chooser starts at the open file, or at the last library saved to when the record has no
    // file name. An empty choice means the user cancelled, and nothing is saved.
    const QString start = m_files.FileName().isEmpty() ? m_settings.Read(rkLastSavedLibrary) : m_files.FileName();
    const QString library = m_libraryDialogs->ChooseLibrary(
        save + ToInterfaceScript(m_language, QStringLiteral("到棋库")),
        ToInterfaceScript(m_language, QStringLiteral("请选择")) + save +
            ToInterfaceScript(m_language, QStringLiteral("棋谱的棋库")),
        QString(), QString(), start);
    if (!library.isEmpty())
        m_session.SaveAsLibraryRecord(library);
}

} // namespace dv
