// The library page's transfer commands: the folder, library, record, list
// and resource menu items that copy, move, delete, import, export and
// compact, run by the headless command classes with the window's progress;
// the page's lists are read again after each.

#include "DVAMainForm.h"
#include "FilePropertyForm.h"
#include "LibraryPageActions.h"

#include "app/shell/LibraryBulkCommands.h"
#include "app/shell/LibraryRecordCommands.h"
#include "catalog/DVLNode.h"
#include "catalog/gui/DVLTreeView.h"
#include "catalog/gui/LibraryListView.h"
#include "catalog/gui/LibraryPage.h"
#include "catalog/gui/RecordPreviewFrame.h"
#include "library/DVLrw.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>

namespace dv {

namespace {

// Gives the absolute directory of a path with a slash appended, so "D:/games/a.lib" becomes
// "D:/games/"; a relative path is resolved against the current directory first.
QString parentFolder(const QString& path)
{
    return QFileInfo(path).absolutePath() + u'/';
}

} // namespace

void TDVAMainForm::ConnectLibraryTransfers()
{
    // Both command objects get this same context: the session, the settings, both dialog sets, and
    // a callback that turns the bool a command reports into the ok or the failure sound.
    const TLibraryCommandContext context{&m_session, &m_settings, m_dialogs.get(), m_libraryDialogs.get(),
                                         [this](bool ok) { PlayProgramSound(ok ? ProgramFile::OkSound : ProgramFile::NoSound); }};
    m_recordCommands = std::make_unique<TLibraryRecordCommands>(context);
    m_bulkCommands = std::make_unique<TLibraryBulkCommands>(context);
    // m_libraryActions must already be built before this runs, since every action and menu below
    // is read from it.
    TLibraryPageActions& a = *m_libraryActions;
    // Each wired action is made visible and its trigger goes through Run, so every command below
    // takes the same path; the command is moved into the slot, which owns it from then on.
    const auto wire = [this](QAction* action, std::function<void()> command) {
        action->setVisible(true);
        connect(action, &QAction::triggered, this, [this, command = std::move(command)] { Run(command); });
    };

    // The folder menu: the folder the tree or the list shows.
    const auto onFolder = [this](void (TDVAMainForm::*command)(const QString&)) {
        // The list's current node is tried before the tree's, so a folder picked in the list wins;
        // when neither node is a folder, the member command is not called.
        return [this, command] {
            const TDVLNode* node = m_libraryPage->Lists().Current();
            if (!node)
                node = m_libraryPage->Tree().CurrentNode();
            if (node && node->IsFolder())
                (this->*command)(node->path);
        };
    };
    wire(a.folderMergeCopy, onFolder(&TDVAMainForm::MergeCopyFolder));
    wire(a.folderMergeCopyUnique, onFolder(&TDVAMainForm::CopyFolderWithoutDuplicates));
    wire(a.folderImportLibrary, onFolder(&TDVAMainForm::ImportLibrariesInto));
    wire(a.folderImportLibraries, onFolder(&TDVAMainForm::ImportLibraryFolderInto));
    wire(a.folderImportRecordFolder, onFolder(&TDVAMainForm::ImportRecordFolderInto));
    wire(a.folderExport, onFolder(&TDVAMainForm::ExportLibraryFolder));
    wire(a.folderCompact, onFolder(&TDVAMainForm::CompactLibraryFolder));

    // A library's menu: the library selected in the tree.
    const auto onLibrary = [this](std::function<void(const TDVLNode&)> command) {
        // The kind, path and caption go into a fresh node, so the command works on its own copy
        // while it refreshes and reselects the tree, not on a pointer into the tree.
        return [this, command = std::move(command)] {
            const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
            if (node && node->IsLibrary()) {
                TDVLNode library;
                library.kind = node->kind;
                library.path = node->path;
                library.caption = node->caption;
                command(library);
            }
        };
    };
    const auto copyLibrary = [this](bool move) {
        return [this, move](const TDVLNode& node) {
            // An empty target ends the command with the tree untouched. For a move, the source's
            // folder is refreshed because the library has left it. Moving "/a/x.lib" to "/b/x.lib"
            // refreshes "/a/", then "/b/", then selects "/b/x.lib".
            const QString target = m_bulkCommands->CopyLibrary(node.path, move);
            if (target.isEmpty())
                return;
            if (move)
                m_libraryPage->Tree().Model().RefreshFolder(parentFolder(node.path));
            m_libraryPage->Tree().Model().RefreshFolder(parentFolder(target));
            m_libraryPage->Tree().SelectPath(target);
        };
    };
    wire(a.libraryCopy, onLibrary(copyLibrary(false)));
    wire(a.libraryMove, onLibrary(copyLibrary(true)));
    wire(a.libraryDelete, onLibrary([this](const TDVLNode& node) {
        // After a delete the library's node is gone, so its folder is refreshed and the folder
        // itself is selected.
        if (m_bulkCommands->DeleteLibrary(node.path, node.caption)) {
            m_libraryPage->Tree().Model().RefreshFolder(parentFolder(node.path));
            m_libraryPage->Tree().SelectPath(parentFolder(node.path));
        }
    }));
    wire(a.libraryCopyUnique, onLibrary([this](const TDVLNode& node) {
        // The library is both the only source and the third argument; SelectLibraryTarget does
        // nothing when no target comes back.
        SelectLibraryTarget(m_bulkCommands->CopyWithoutDuplicates({node.path}, Text(u"复制无重复棋谱", u"復制無重複棋譜"), node.path));
    }));
    wire(a.libraryImportRecords, onLibrary([this](const TDVLNode& node) {
        m_recordCommands->ImportRecords(node.path);
        // ReloadLibraryLists reads the lists again only if the tree still shows this same library.
        ReloadLibraryLists(node.path);
    }));
    wire(a.libraryImportRecordFolder, onLibrary([this](const TDVLNode& node) {
        m_recordCommands->ImportRecordFolder(node.path);
        ReloadLibraryLists(node.path);
    }));
    // Exports leave the library unchanged, so neither export reloads anything.
    wire(a.libraryExport, onLibrary([this](const TDVLNode& node) { m_bulkCommands->ExportLibrary(node.path); }));
    wire(a.libraryExportOld, onLibrary([this](const TDVLNode& node) { m_bulkCommands->ExportOldLibrary(node.path); }));
    wire(a.libraryCompact, onLibrary([this](const TDVLNode& node) {
        m_bulkCommands->CompactLibrary(node.path);
        ReloadLibraryLists(node.path);
    }));

    // The record list of the library the tree shows.
    const auto onRecords = [this](std::function<void(const QString&, const QList<int>&)> command) {
        // This runs only while the lists show a library's records. The rows are sorted, so a
        // selection made as 5, 2, 9 reaches the command as 2, 5, 9. An empty selection runs
        // nothing.
        return [this, command = std::move(command)] {
            TDVLLists& lists = m_libraryPage->Lists();
            if (lists.Mode() != TDVLLists::TMode::Library)
                return;
            QList<int> rows = m_libraryPage->RecordList().SelectedRows();
            std::sort(rows.begin(), rows.end());
            if (!rows.isEmpty())
                command(m_libraryPage->LibraryPath(), rows);
        };
    };
    // Maps view rows to the records' stored indexes, because the list can be sorted apart from the
    // file. The result keeps the sorted row order.
    const auto indexesOf = [this](const QList<int>& rows) {
        QList<int> indexes;
        for (int row : rows)
            indexes << m_libraryPage->Lists().Records().StoredIndex(row);
        return indexes;
    };
    // Copying leaves the source library as it was, so no reload follows.
    wire(a.recordCopy, onRecords([this, indexesOf](const QString& library, const QList<int>& rows) {
        m_recordCommands->CopyRecords(library, indexesOf(rows));
    }));
    wire(a.recordMove, onRecords([this, indexesOf](const QString& library, const QList<int>& rows) {
        // The lists are read again only when MoveRecords returns a non-empty result.
        if (!m_recordCommands->MoveRecords(library, indexesOf(rows)).isEmpty())
            ReloadLibraryLists(library);
    }));
    // Records to delete are named by their Guid, not by stored index. On success the preview is
    // cleared with an empty path and -1, so it does not keep showing a deleted record.
    wire(a.recordDelete, onRecords([this](const QString& library, const QList<int>& rows) {
        QStringList guids;
        for (int row : rows)
            guids << m_libraryPage->Lists().Records().Guid(row);
        if (m_recordCommands->DeleteRecords(library, guids)) {
            m_libraryPage->Preview().ShowRecord(QString(), -1);
            ReloadLibraryLists(library);
        }
    }));
    // Saves the displayed order as the stored order. Rows whose stored indexes show as 3, 1, 2
    // send [3, 1, 2]. Once that is saved, the records are renumbered to match the list and the
    // sort indicator is cleared.
    wire(a.recordSaveOrder, [this] {
        TDVLLists& lists = m_libraryPage->Lists();
        if (lists.Mode() != TDVLLists::TMode::Library || lists.Records().Count() == 0)
            return;
        QList<int> indexes;
        for (int row = 0; row < lists.Records().Count(); ++row)
            indexes << lists.Records().StoredIndex(row);
        if (m_recordCommands->SaveOrder(m_libraryPage->LibraryPath(), indexes)) {
            lists.Records().RenumberInListOrder();
            lists.Records().ResetSortIndicator();
        }
    });
    // Unlike the selection commands, importing needs no selected rows, and it reloads whether or
    // not anything came in.
    wire(a.recordImport, [this] {
        if (m_libraryPage->Lists().Mode() != TDVLLists::TMode::Library)
            return;
        const QString library = m_libraryPage->LibraryPath();
        m_recordCommands->ImportRecords(library);
        ReloadLibraryLists(library);
    });
    wire(a.recordImportFolder, [this] {
        if (m_libraryPage->Lists().Mode() != TDVLLists::TMode::Library)
            return;
        const QString library = m_libraryPage->LibraryPath();
        m_recordCommands->ImportRecordFolder(library);
        ReloadLibraryLists(library);
    });
    wire(a.recordProperties, onRecords([this, indexesOf](const QString& library, const QList<int>& rows) {
        EditRecordHeaders(library, indexesOf(rows));
    }));
    // One item per writable format.
    const QStringList writable = m_files.GetWritableDescriptions().split(u'\n', Qt::SkipEmptyParts);
    // Each non-empty line of the descriptions becomes one submenu item. Its index i counts only
    // those lines and is passed to ExportRecords. The onRecords wrapper is built at click time, so
    // the selection is read when the item is clicked.
    for (int i = 0; i < writable.size(); ++i) {
        QAction* item = a.recordExport->addAction(writable[i].trimmed());
        item->setObjectName(QStringLiteral("pmRecordExportItem"));
        connect(item, &QAction::triggered, this, [this, i, onRecords, indexesOf] {
            Run(onRecords([this, i, indexesOf](const QString& library, const QList<int>& rows) {
                m_recordCommands->ExportRecords(library, indexesOf(rows), i);
            }));
        });
    }
    // If no writable format produced an item, the whole export submenu stays hidden.
    a.recordExport->menuAction()->setVisible(!a.recordExport->isEmpty());

    // The library list of a folder: the selected libraries and folders.
    const auto listed = [this] {
        // Selected rows of the record list view are read as rows of the Libraries model, and each
        // row's path is collected.
        QStringList paths;
        const TLibraryListModel& rows = m_libraryPage->Lists().Libraries();
        for (int row : m_libraryPage->RecordList().SelectedRows())
            paths << rows.Row(row).path;
        return paths;
    };
    // Unlike MergeCopyFolder, which passes the folder, this passes an empty string as the second
    // argument.
    wire(a.listMergeCopy, [this, listed] {
        if (m_libraryPage->Lists().Mode() == TDVLLists::TMode::LibraryList)
            SelectLibraryTarget(m_bulkCommands->MergeCopy(listed(), QString()));
    });
    wire(a.listMergeCopyUnique, [this, listed] {
        if (m_libraryPage->Lists().Mode() == TDVLLists::TMode::LibraryList)
            SelectLibraryTarget(
                m_bulkCommands->CopyWithoutDuplicates(listed(), Text(u"合并复制无重复棋谱", u"合併復制無重複棋譜"), QString()));
    });

    // The resource list.
    const auto resourceNames = [this] {
        // Collects the names of the selected resource rows, in the order SelectedRows gives them.
        QStringList names;
        for (int row : m_libraryPage->ResourceList().SelectedRows())
            names << m_libraryPage->Lists().Resources().Row(row).name;
        return names;
    };
    wire(a.resourceImport, [this] {
        if (m_libraryPage->Lists().Mode() != TDVLLists::TMode::Library)
            return;
        const QString library = m_libraryPage->LibraryPath();
        // Only a non-empty done list from ImportResources causes a reload.
        if (!m_recordCommands->ImportResources(library).done.isEmpty())
            ReloadLibraryLists(library);
    });
    wire(a.resourceExport, [this, resourceNames] {
        if (m_libraryPage->Lists().Mode() == TDVLLists::TMode::Library)
            m_recordCommands->ExportResources(m_libraryPage->LibraryPath(), resourceNames());
    });
    // This has no mode check. It stops on an empty selection, or on any answer but Yes to a
    // question asked with false as its last argument. The selection is cleared afterwards because
    // those rows have been removed.
    wire(a.resourceDelete, [this] {
        const QList<int> rows = m_libraryPage->ResourceList().SelectedRows();
        if (rows.isEmpty() ||
            m_dialogs->Ask(Text(u"删除资源文件", u"刪除資源檔案"), Text(u"确定要删除选中的资源文件?", u"確定要刪除選中的資源檔案?"),
                           false) != TMainFormDialogs::TAnswer::Yes)
            return;
        m_libraryPage->Lists().DeleteSelectedResources(rows);
        m_libraryPage->ResourceList().clearSelection();
    });

    // What needs a selection is offered only with one.
    connect(a.recordMenu, &QMenu::aboutToShow, this, [this] {
        // Enabled states are worked out each time the menu opens. Saving an order needs at least
        // two records, so a list of 0 or 1 leaves it disabled.
        const TLibraryPageActions& actions = *m_libraryActions;
        const bool selected = !m_libraryPage->RecordList().SelectedRows().isEmpty();
        for (QAction* action : {actions.recordCopy, actions.recordMove, actions.recordDelete, actions.recordProperties})
            action->setEnabled(selected);
        actions.recordExport->setEnabled(selected);
        actions.recordSaveOrder->setEnabled(m_libraryPage->Lists().Records().Count() > 1);
    });
    connect(a.listMenu, &QMenu::aboutToShow, this, [this] {
        // Both merge items depend on the rows selected in the record list view.
        const bool selected = !m_libraryPage->RecordList().SelectedRows().isEmpty();
        m_libraryActions->listMergeCopy->setEnabled(selected);
        m_libraryActions->listMergeCopyUnique->setEnabled(selected);
    });
    connect(a.resourceMenu, &QMenu::aboutToShow, this, [this] {
        // Import needs only library mode, while export and delete also need a selected resource.
        const bool library = m_libraryPage->Lists().Mode() == TDVLLists::TMode::Library;
        const bool selected = library && !m_libraryPage->ResourceList().SelectedRows().isEmpty();
        m_libraryActions->resourceImport->setEnabled(library);
        m_libraryActions->resourceExport->setEnabled(selected);
        m_libraryActions->resourceDelete->setEnabled(selected);
    });
}

void TDVAMainForm::MergeCopyFolder(const QString& folder)
{
    // The folder is both the only source and the second argument.
    SelectLibraryTarget(m_bulkCommands->MergeCopy({folder}, folder));
}

void TDVAMainForm::CopyFolderWithoutDuplicates(const QString& folder)
{
    SelectLibraryTarget(m_bulkCommands->CopyWithoutDuplicates({folder}, Text(u"合并复制无重复棋谱", u"合併復制無重複棋譜"), folder));
}

void TDVAMainForm::ImportLibrariesInto(const QString& folder)
{
    // The tree is refreshed only when the import reports more than zero.
    if (m_bulkCommands->ImportLibraries(folder) > 0)
        m_libraryPage->Tree().Model().RefreshFolder(folder);
}

void TDVAMainForm::ImportLibraryFolderInto(const QString& folder)
{
    if (m_bulkCommands->ImportLibraryFolder(folder) > 0)
        m_libraryPage->Tree().Model().RefreshFolder(folder);
}

void TDVAMainForm::ImportRecordFolderInto(const QString& folder)
{
    // The import's result is not checked: the folder is always refreshed and then selected.
    m_bulkCommands->ImportRecordFolder(folder);
    m_libraryPage->Tree().Model().RefreshFolder(folder);
    m_libraryPage->Tree().SelectPath(folder);
}

void TDVAMainForm::ExportLibraryFolder(const QString& folder)
{
    // Exporting leaves the tree as it was.
    m_bulkCommands->ExportFolder(folder);
}

void TDVAMainForm::CompactLibraryFolder(const QString& folder)
{
    m_bulkCommands->CompactFolder(folder);
}

void TDVAMainForm::SelectLibraryTarget(const QString& library)
{
    // An empty path means nothing was made, so the tree is left alone. Otherwise the target's
    // folder is refreshed so the new library is listed, and then it is selected.
    if (library.isEmpty())
        return;
    m_libraryPage->Tree().Model().RefreshFolder(parentFolder(library));
    m_libraryPage->Tree().SelectPath(library);
}

void TDVAMainForm::ReloadLibraryLists(const QString& library)
{
    // Selecting the same path again is how the lists get read again. If the tree has moved to
    // another node, nothing happens, so that node's lists are not replaced.
    const TDVLNode* node = m_libraryPage->Tree().CurrentNode();
    if (node && node->path == library)
        m_libraryPage->Tree().SelectPath(library);
}

void TDVAMainForm::EditRecordHeaders(const QString& library, const QList<int>& indexes)
{
    // One record shows its own header; several start from an empty one, and
    // only the fields the user changes reach them.
    TXQDataHeader shown;
    // Several records start from the header InitHeader fills. A single record is opened read-only
    // and its own header is read instead. If the open or the read fails, the method returns before
    // any dialog is shown.
    InitHeader(shown);
    if (indexes.size() == 1) {
        TDVL file;
        file.FileName = library;
        file.ReadOnly = true;
        if (file.Open(false) != lsOK || !file.ReadRecordHeader(indexes.first(), shown))
            return;
    }
    TFilePropertyForm form(m_settings, m_folders, m_language, *m_dialogs, this);
    // In modify mode, only form.Changes() reaches EditHeaders, so fields left as they were keep
    // each record's own values. The lists reload only if the edit succeeds.
    form.SetModifyMode(true);
    form.SetHeader(shown);
    if (form.exec() != QDialog::Accepted)
        return;
    if (m_recordCommands->EditHeaders(library, indexes, form.Changes()))
        ReloadLibraryLists(library);
}

} // namespace dv
