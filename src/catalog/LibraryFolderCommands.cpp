/*
 * Runs the library page's folder and library-list commands: each asks the user through the dialogs
 * interface, changes files only through the LibraryFileOperations functions, then reports the
 * outcome. Reporting has three parts: refresh rebuilds a folder in the tree, select moves the
 * tree's selection, and announce tells the search of each library path that appeared or vanished.
 * librariesAt gathers those paths before a move, rename or delete, because afterwards the old
 * files are gone. Copy and move share transferFolder or transferListed, switched by a flag.
 */
#include "LibraryFolderCommands.h"

#include "CatalogText.h"
#include "DVLNode.h"
#include "DVLTreeModel.h"
#include "LibraryFileOperations.h"
#include "LibraryNames.h"
#include "LibraryScan.h"

#include "core/CoreServices.h"
#include "library/DVLrw.h"

#include <QDir>
#include <QFileInfo>

namespace dv {

namespace {

using TIcon = TLibraryCommandDialogs::TIcon;
using TAnswer = TLibraryCommandDialogs::TAnswer;

// QDir::cleanPath drops the trailing separator that folder paths carry, so QFileInfo sees the
// folder itself and its name.
QString withoutTrailing(const QString& path)
{
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    return p;
}

QString lastPart(const QString& path) { return QFileInfo(withoutTrailing(path)).fileName(); }

// QFileInfo::exists reports false for a dangling link, so a link counts as present here too.
bool existsAt(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

} // namespace

QString FolderPathOf(const QString& path) { return NodePathOf(path, true); }

// For "/lib/A/" the cleaned path is "/lib/A", whose absolute parent is "/lib", handed back with
// its trailing separator.
QString ParentFolderOf(const QString& path)
{
    return NodePathOf(QFileInfo(withoutTrailing(path)).absolutePath(), true);
}

// m_dialogs is bound to *m_context.dialogs after m_context has been built, as it is declared
// first; a context must therefore carry dialogs.
TLibraryFolderCommands::TLibraryFolderCommands(TContext context)
    : m_context(std::move(context))
    , m_dialogs(*m_context.dialogs)
{
}

QString TLibraryFolderCommands::text(const char16_t* simplified, const char16_t* traditional) const
{
    return CatalogText(m_context.language, simplified, traditional);
}

QString TLibraryFolderCommands::converted(const QString& simplified) const
{
    return ToLanguageScript(m_context.language, simplified);
}

void TLibraryFolderCommands::refresh(const QString& folder)
{
    // Skipped when no tree is given, so the commands also run without one.
    if (m_context.tree)
        m_context.tree->RefreshFolder(folder);
}

void TLibraryFolderCommands::select(const QString& path)
{
    if (m_context.selectPath)
        m_context.selectPath(path);
}

// A folder yields the libraries found below it, a .dvl path (in any case) yields itself, and
// anything else yields nothing.
QStringList TLibraryFolderCommands::librariesAt(const QString& path) const
{
    const QString p = withoutTrailing(path);
    const QFileInfo info(p);
    if (info.isDir())
        return FindLibraryFiles(p);
    if (info.suffix().compare(QLatin1String("dvl"), Qt::CaseInsensitive) == 0)
        return {p};
    return {};
}

void TLibraryFolderCommands::announce(const QStringList& libraries)
{
    // Without a listener nothing is reported.
    if (!m_context.libraryChanged)
        return;
    for (const QString& library : libraries)
        m_context.libraryChanged(library);
}

// The root is the library start folder; every command that would copy, move, rename or delete it
// stops here after a warning.
bool TLibraryFolderCommands::refuseRoot(const TDVLNode& node)
{
    if (node.kind != nkRoot)
        return false;
    m_dialogs.Message(converted(QStringLiteral("不支持的操作")),
                      text(u"棋库起始文件夹不支持该操作.", u"棋庫起始資料夾不支持該操作."), TIcon::Warning);
    return true;
}

void TLibraryFolderCommands::OpenFolder(const TDVLNode& folder) { m_dialogs.OpenFolder(folder.path); }

// The name passes through CleanFolderName, and an empty result means cancelled or unusable.
void TLibraryFolderCommands::NewFolder(const TDVLNode& node)
{
    const QString folder = node.path;
    const QString caption = converted(QStringLiteral("新建"));
    const QString name =
        CleanFolderName(m_dialogs.InputText(caption, text(u"请输入新文件夹的名字：", u"請輸入新資料夾的名字："), {}));
    if (name.isEmpty())
        return;
    const QString target = folder + name;
    // "." and ".." name folders that exist: the folder itself and its parent.
    if (LeavesFolder(name) || existsAt(target)) {
        m_dialogs.Message(caption,
                          text(u"和已有文件夹同名，新文件夹创建失败。", u"和已有資料夾同名，新資料夾建立失敗。"),
                          TIcon::Error);
        return;
    }
    if (!QDir(folder).mkdir(name)) {
        m_dialogs.Message(caption, text(u"新文件夹创建失败。", u"新資料夾建立失敗。"), TIcon::Error);
        return;
    }
    refresh(folder);
    // The new folder is selected with a trailing separator, the form folder paths take.
    select(target + u'/');
}

// Creates the file only if nothing exists at the chosen path, writes the edited information, and
// on success refreshes, selects and announces the new library.
QString TLibraryFolderCommands::NewLibrary(const QString& folder)
{
    TLibraryInfoEdit edit;
    edit.creation = true;
    edit.folder = FolderPathOf(folder);
    if (!m_dialogs.EditLibraryInfo(edit))
        return {};
    const QString path = edit.folder + edit.fileName;
    TDVL library;
    library.FileName = path;
    // The dialog checked the name; a file that appeared meanwhile is never
    // taken over.
    const bool created = !existsAt(path) && library.Open(true) == lsOK && library.WriteInfo(edit.info);
    // Close runs whether or not the open and write succeeded.
    library.Close();
    if (!created) {
        m_dialogs.Message(text(u"创建棋库", u"建立棋庫"), text(u"棋库文件创建失败.", u"棋庫檔案建立失敗."),
                          TIcon::Error);
        return {};
    }
    refresh(edit.folder);
    select(path);
    announce({path});
    return path;
}

void TLibraryFolderCommands::CopyFolder(const TDVLNode& folder) { transferFolder(folder, false); }

void TLibraryFolderCommands::MoveFolder(const TDVLNode& folder) { transferFolder(folder, true); }

// The chooser hides the source folder and refuses its parent, where the result would be the source
// itself. CheckTransfer then repeats those refusals on real paths and turns each into a warning
// before anything changes.
void TLibraryFolderCommands::transferFolder(const TDVLNode& node, bool move)
{
    if (refuseRoot(node))
        return;
    const QString source = withoutTrailing(node.path);
    const QString parent = ParentFolderOf(source);
    const QString chosen =
        move ? m_dialogs.ChooseFolder(text(u"移动棋库文件夹", u"移動棋库資料夾"),
                                      text(u"请选择移动目标文件夹", u"請選擇移動目標資料夾"), node.path, parent, {})
             : m_dialogs.ChooseFolder(text(u"复制棋库文件夹", u"復制棋库資料夾"),
                                      text(u"请选择复制目标文件夹", u"請選擇復制目標資料夾"), node.path, parent, {});
    if (chosen.isEmpty())
        return;
    const QString target = FolderPathOf(chosen);
    const QString caption = move ? text(u"移动文件夹", u"移動資料夾") : text(u"复制文件夹", u"復制資料夾");
    switch (CheckTransfer(source, target)) {
    case TTransferCheck::TargetExists:
        m_dialogs.Message(caption,
                          move ? text(u"目标文件夹内已存在同名文件夹,无法移动.", u"目標資料夾內已存在同名資料夾,無法移動.")
                               : text(u"目标文件夹内已存在同名文件夹,无法复制.", u"目標資料夾內已存在同名資料夾,無法復制."),
                          TIcon::Warning);
        return;
    case TTransferCheck::OntoItself:
        m_dialogs.Message(caption,
                          move ? text(u"文件夹不能移动到自身或其子文件夹内.", u"資料夾不能移動到自身或其子資料夾內.")
                               : text(u"文件夹不能复制到自身或其子文件夹内.", u"資料夾不能復制到自身或其子資料夾內."),
                          TIcon::Warning);
        return;
    case TTransferCheck::SourceMissing:
        // The source vanished outside the program, so the parent is refreshed to drop the stale
        // node.
        refresh(parent);
        return;
    case TTransferCheck::Ok:
        break;
    }
    const QString result = target + lastPart(source);
    // The libraries are listed before the move, while their old paths still exist.
    const QStringList before = move ? librariesAt(source) : QStringList();
    const bool done = move ? MoveIntoFolder(source, target) : CopyIntoFolder(source, target);
    if (!done)
        m_dialogs.Message(caption, move ? text(u"文件夹移动失败。", u"資料夾移動失敗。")
                                        : text(u"文件夹复制失败。", u"資料夾復制失敗。"),
                          TIcon::Error);
    // Both lists are announced even after a failure, so the search rechecks each path in whatever
    // state the files were left.
    announce(before);
    announce(librariesAt(result));
    refresh(target);
    if (move) {
        refresh(parent);
        select(result + u'/');
    }
}

void TLibraryFolderCommands::DeleteFolder(const TDVLNode& node)
{
    // Shift is read before any dialog opens, so it reflects the key at the moment the command was
    // given.
    const bool forGood = m_dialogs.ShiftHeld();
    if (refuseRoot(node))
        return;
    const QString folder = withoutTrailing(node.path);
    const QString parent = ParentFolderOf(folder);
    const QString caption = converted(QStringLiteral("删除棋库")) + text(u"文件夹", u"資料夾");
    if (m_dialogs.Ask(caption, text(u"确定要删除棋库文件夹 ", u"確定要刪除棋庫資料夾 ") + folder + QStringLiteral(" ?"),
                      false) != TAnswer::Yes)
        return;
    // Collected before deletion, because afterwards nothing is left to find.
    const QStringList libraries = librariesAt(folder);
    if (!DeletePath(folder, forGood))
        m_dialogs.Message(caption, text(u"文件夹删除失败。", u"資料夾刪除失敗。"), TIcon::Error);
    announce(libraries);
    refresh(parent);
    select(parent);
}

void TLibraryFolderCommands::RenameFolder(const TDVLNode& node)
{
    if (refuseRoot(node))
        return;
    const QString folder = withoutTrailing(node.path);
    const QString parent = ParentFolderOf(folder);
    const QString oldName = lastPart(folder);
    const QString caption = converted(QStringLiteral("重命名"));
    const QString name =
        CleanFolderName(m_dialogs.InputText(caption, text(u"请输入文件夹新的名字：", u"請輸入資料夾新的名字："), oldName));
    // A name differing only in case, such as "Games" to "games", is treated as no change.
    if (name.isEmpty() || name.compare(oldName, Qt::CaseInsensitive) == 0)
        return;
    const QString target = parent + name;
    if (LeavesFolder(name) || existsAt(target)) {
        m_dialogs.Message(caption,
                          text(u"和已有文件夹同名，文件夹重命名失败。", u"和已有資料夾同名，資料夾重命名失敗。"),
                          TIcon::Error);
        return;
    }
    const QStringList before = librariesAt(folder);
    if (!RenamePath(folder, target))
        m_dialogs.Message(caption, text(u"文件夹重命名失败。", u"資料夾重命名失敗。"), TIcon::Error);
    announce(before);
    announce(librariesAt(target));
    refresh(parent);
    select(target + u'/');
}

void TLibraryFolderCommands::Rescan(const TDVLNode& folder)
{
    const QString path = folder.path;
    refresh(path);
    select(path);
}

void TLibraryFolderCommands::CopyListed(const TDVLNode& folder, const QStringList& paths)
{
    transferListed(folder, paths, false);
}

void TLibraryFolderCommands::MoveListed(const TDVLNode& folder, const QStringList& paths)
{
    transferListed(folder, paths, true);
}

// Each selected path is checked and transferred on its own. Refused and missing entries are
// skipped silently, and an existing library of the same name is deleted (to the trash, or for good
// with Shift) once the user agrees. The tree is refreshed once, after the loop.
void TLibraryFolderCommands::transferListed(const TDVLNode& node, const QStringList& paths, bool move)
{
    const bool forGood = m_dialogs.ShiftHeld();
    if (paths.isEmpty())
        return;
    const QString current = node.path;
    QStringList hidden;
    // Selected folders are hidden in the chooser, joined one path a line as it expects.
    for (const QString& path : paths)
        if (QFileInfo(withoutTrailing(path)).isDir())
            hidden << path;
    const QString caption = move ? text(u"移动", u"移動") : text(u"复制", u"復制");
    const QString chosen = m_dialogs.ChooseFolder(
        caption,
        move ? text(u"请选择移动目标文件夹", u"請選擇移動目標資料夾") : text(u"请选择复制目标文件夹", u"請選擇復制目標資料夾"),
        hidden.join(QLatin1String("\r\n")), current, {});
    if (chosen.isEmpty())
        return;
    const QString target = FolderPathOf(chosen);
    for (const QString& path : paths) {
        const QString source = withoutTrailing(path);
        const QString result = target + lastPart(source);
        const TTransferCheck check = CheckTransfer(source, target);
        // Entries that cannot go, or are already gone, are passed over without a message, so one
        // bad row does not stop the rest.
        if (check == TTransferCheck::OntoItself || check == TTransferCheck::SourceMissing)
            continue;
        if (check == TTransferCheck::TargetExists) {
            // A folder is never replaced wholesale; a library is, once the
            // user agrees (Cancel ends the command, No skips this one).
            if (QFileInfo(result).isDir()) {
                m_dialogs.Message(caption,
                                  result + QStringLiteral("\r\n") +
                                      (move ? text(u"目标文件夹内已存在同名文件夹,无法移动.", u"目標資料夾內已存在同名資料夾,無法移動.")
                                            : text(u"目标文件夹内已存在同名文件夹,无法复制.", u"目標資料夾內已存在同名資料夾,無法復制.")),
                                  TIcon::Warning);
                continue;
            }
            const TAnswer answer = m_dialogs.Ask(
                caption,
                result + QStringLiteral("\r\n") +
                    text(u"目标文件夹已存在相同文件名的棋库,是否覆盖?", u"目標資料夾已存在相同檔案名的棋庫,是否覆蓋?"),
                true);
            if (answer == TAnswer::Cancel)
                break;
            if (answer == TAnswer::No)
                continue;
            // If the old library cannot be removed, this entry is skipped rather than failing on
            // TargetExists.
            if (!DeletePath(result, forGood))
                continue;
            announce({result});
        }
        const QStringList before = move ? librariesAt(source) : QStringList();
        // The old and new paths are announced only when the transfer succeeded.
        if (move ? MoveIntoFolder(source, target) : CopyIntoFolder(source, target)) {
            announce(before);
            announce(librariesAt(result));
        }
    }
    refresh(target);
    if (move) {
        refresh(current);
        select(current);
    }
}

void TLibraryFolderCommands::DeleteListed(const TDVLNode& node, const QStringList& paths)
{
    const bool forGood = m_dialogs.ShiftHeld();
    if (paths.isEmpty())
        return;
    const QString current = node.path;
    if (m_dialogs.Ask(text(u"删除", u"刪除"), text(u"确定要删除选中的棋库和文件夹?", u"確定要刪除選中的棋庫和資料夾?"),
                      false) != TAnswer::Yes)
        return;
    for (const QString& path : paths) {
        // Gathered before the deletion; reported only when the deletion succeeds.
        const QStringList libraries = librariesAt(path);
        if (DeletePath(path, forGood))
            announce(libraries);
    }
    refresh(current);
    select(current);
}

// Reads the information, lets the user edit it and writes it back; false only when the library
// cannot be opened or the dialog is cancelled.
bool TLibraryFolderCommands::EditLibraryProperties(const QString& path)
{
    TLibraryInfoEdit edit;
    edit.creation = false;
    edit.folder = ParentFolderOf(path);
    edit.fileName = lastPart(path);
    {
        TDVL library;
        library.FileName = path;
        if (library.Open(false) != lsOK)
            return false;
        library.ReadInfo(edit.info);
        if (!m_dialogs.EditLibraryInfo(edit))
            return false;
        library.WriteInfo(edit.info);
    }
    announce({path});
    QString shown = path;
    const QString renamed = edit.folder + edit.fileName;
    // A new name differing only in case from the old one leaves the file as it is.
    if (renamed.compare(path, Qt::CaseInsensitive) != 0) {
        if (RenamePath(path, renamed)) {
            announce({renamed});
            shown = renamed;
        } else {
            m_dialogs.Message(text(u"棋库属性", u"棋庫屬性"), text(u"棋库文件改名失败.", u"棋庫檔案改名失敗."),
                              TIcon::Error);
        }
    }
    // Whatever the rename's outcome, the folder is refreshed and the surviving path is selected.
    refresh(edit.folder);
    select(shown);
    return true;
}

} // namespace dv
