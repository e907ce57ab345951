/*
 * Runs the library page's bulk commands. Each asks for a target through the context's dialogs and
 * runs a library procedure, most with a cancellable progress window. It then tells the session
 * which libraries changed and reports the outcome with a message, a sound or both. Paths given to
 * the copy commands are expanded, so a folder stands for the libraries ListLibraryFiles finds in
 * it. The helpers text, announce and sound all read the shared context. Its session and dialogs
 * are used without checks, so they must be set; the sound callback may be empty.
 */
#include "LibraryBulkCommands.h"

#include "DialogTransferProgress.h"
#include "RecordSession.h"

#include "app/InterfaceLanguage.h"
#include "catalog/LibraryCommandDialogs.h"
#include "catalog/LibraryFileOperations.h"
#include "importexport/PageRecordFiles.h"
#include "library/DVLConvert.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryFileImport.h"
#include "library/LibraryPaths.h"
#include "library/RecordExport.h"
#include "library/RecordFolderImport.h"

#include <QDir>
#include <QDateTime>
#include <QFileInfo>
#include <QMap>

namespace dv {

namespace {

// Every library below the folder with the time it was last written.
QMap<QString, QDateTime> libraryTimes(const QString& folder)
{
    // Keyed by library path. importRecordFolder takes one snapshot before a walk and one after,
    // and compares them to find libraries that were made or rewritten in between.
    QMap<QString, QDateTime> times;
    for (const QString& library : ListLibraryFiles(folder))
        times.insert(library, QFileInfo(library).lastModified());
    return times;
}

QString withSlash(const QString& folder)
{
    // Adds the separator only when it is missing, so "a/lib" and "a/lib/" both give "a/lib/"
    // before a file name is appended.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

TLibraryBulkCommands::TLibraryBulkCommands(TLibraryCommandContext context) : m_context(std::move(context)) {}

QStringList TLibraryBulkCommands::libraryFiles(const QStringList& paths) const
{
    // A directory is replaced by the library files listed in it. Any other path is kept as given,
    // with no check that it exists or is a library.
    QStringList files;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            files << ListLibraryFiles(path);
        else
            files << path;
    }
    return files;
}

QString TLibraryBulkCommands::copyTarget(const QString& caption, const QString& hidden) const
{
    // The chooser's answer is returned unchanged; an empty string means the user chose no library.
    return m_context.chooser->ChooseLibrary(caption, text(u"请选择棋谱复制目标棋库", u"請選擇棋譜復制目標棋庫"), hidden, QString(),
                                            QString());
}

void TLibraryBulkCommands::targetNotOpened(const QString& caption, const QString& target, const QString& details) const
{
    // Never "完成": nothing was copied.
    QString report = text(u"目标棋库 %1 无法打开或创建，没有复制任何棋谱。", u"目標棋庫 %1 無法開啟或建立，沒有復制任何棋譜。").arg(target);
    if (!details.isEmpty())
        report += QStringLiteral("\r\n\r\n") + details;
    m_context.dialogs->Message(caption, report, TMainFormDialogs::TIcon::Warning);
    // The warning is followed by the refusal sound.
    sound(false);
}

QString TLibraryBulkCommands::MergeCopy(const QStringList& sources, const QString& hidden)
{
    const QString caption = text(u"合并复制棋谱", u"合併復制棋譜");
    const QStringList files = libraryFiles(sources);
    // When the sources hold no library, the method returns before the target is asked for, so no
    // dialog appears.
    if (files.isEmpty())
        return {};
    const QString target = copyTarget(caption, hidden);
    if (target.isEmpty())
        return {};
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, QString());
    // The progress window lets the user cancel. The result still says how many records were copied
    // before the cancel.
    const TMergeCopyResult result = dv::MergeCopy(files, target, &progress);
    // A target that would not open gets only the warning and an empty return, with no
    // announcement.
    if (!result.targetOpened) {
        targetNotOpened(caption, target, QString());
        return {};
    }
    // The target is announced even after a cancel or a partial failure, because records may
    // already have been written to it.
    announce(target);
    QString report = result.cancelled ? text(u"合并复制棋谱已取消, 已复制 %1 局棋谱.", u"合併復制棋譜已取消, 已復制 %1 局棋譜.").arg(result.copied)
                                      : text(u"合并复制棋谱完成.", u"合併復制棋譜完成.");
    if (result.failed > 0)
        report += text(u"\r\n%1 局棋谱无法读取或写入，未复制。", u"\r\n%1 局棋譜無法讀取或寫入，未復制。").arg(result.failed);
    if (result.sourcesMissed > 0)
        report += text(u"\r\n%1 个棋库无法打开。", u"\r\n%1 個棋庫無法開啟。").arg(result.sourcesMissed);
    // The information icon is used only when nothing was cancelled, failed or missed; any of these
    // gives a warning. This command plays no sound of its own.
    const bool clean = !result.cancelled && result.failed == 0 && result.sourcesMissed == 0;
    m_context.dialogs->Message(caption, report, clean ? TMainFormDialogs::TIcon::Information : TMainFormDialogs::TIcon::Warning);
    return target;
}

QString TLibraryBulkCommands::CopyWithoutDuplicates(const QStringList& sources, const QString& caption, const QString& hidden)
{
    const QStringList files = libraryFiles(sources);
    if (files.isEmpty())
        return {};
    const QString target = copyTarget(caption, hidden);
    if (target.isEmpty())
        return {};
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, QString());
    const TCopyWithoutDuplicatesResult result = dv::CopyWithoutDuplicates(files, target, &progress);
    if (!result.targetOpened) {
        // The procedure's report is converted to the interface script before it is appended as
        // details.
        targetNotOpened(caption, target, ToInterfaceScript(m_context.session->Language(), result.report));
        return {};
    }
    // Unlike MergeCopy, the target is announced only when at least one record was copied.
    if (result.copied > 0)
        announce(target);
    QString report = ToInterfaceScript(m_context.session->Language(), result.report);
    // After a cancel, the count line comes first and any report from the procedure follows after a
    // blank line.
    if (result.cancelled)
        report = text(u"已取消, 已复制 %1 局棋谱.", u"已取消, 已復制 %1 局棋譜.").arg(result.copied) +
                 (report.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + report);
    // An empty report is read as "every record copied" and shown in a message box. Any report
    // text, including the cancel line, goes to the output window instead.
    if (report.isEmpty())
        m_context.dialogs->Message(caption, text(u"复制完成, 所有棋谱被复制.", u"復制完成, 所有棋譜被復制."),
                                   TMainFormDialogs::TIcon::Information);
    else
        m_context.dialogs->ShowOutput(caption, report);
    return target;
}

bool TLibraryBulkCommands::ImportRecordFolder(const QString& folder)
{
    const QString source = m_context.dialogs->FolderName(text(u"请选择棋谱文件夹", u"請選擇棋譜資料夾"), m_context.session->DialogFolder());
    if (source.isEmpty())
        return false;
    // The walk is recursive, and its folder, messages and sound are handled in importRecordFolder.
    return importRecordFolder(source, folder, true);
}

bool TLibraryBulkCommands::Welcome(const QString& welcome, const QString& earlier, const QString& libraryFolder)
{
    const QString caption = text(u"欢迎", u"歡迎");
    // With no earlier folder, or one that is not a directory, only the welcome is shown and false
    // is returned.
    if (earlier.isEmpty() || !QFileInfo(earlier).isDir()) {
        m_context.dialogs->Message(caption, welcome, TMainFormDialogs::TIcon::Information);
        return false;
    }
    const QString question =
        welcome + QStringLiteral("\r\n\r\n\r\n") +
        text(u"Dorvanta发现您原先的棋库文件夹为 %1 ,是否将其转换并导入到新版中?", u"Dorvanta發現您原先的棋庫資料夾為 %1 ,是否將其轉換並匯入到新版中?")
            .arg(QDir::toNativeSeparators(earlier)) +
        QStringLiteral("\r\n\r\n") +
        text(u"如果您需要以后转换, 可以在棋谱管理页中棋库树文件夹上点右键选导入棋谱文件夹来操作.",
             u"如果您需要以後轉換, 可以在棋譜管理頁中棋庫樹資料夾上點右鍵選匯入棋譜資料夾來操作.");
    // Any answer but Yes declines the import, and the method returns false.
    if (m_context.dialogs->Ask(caption, question, false) != TMainFormDialogs::TAnswer::Yes)
        return false;
    bool done = true;
    // Subfolders are taken in name order, skipping symbolic links, and each is imported
    // recursively. The import call is evaluated before `&& done`, so a failure in one subfolder
    // does not stop the next.
    for (const QFileInfo& sub : QDir(earlier).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
        done = importRecordFolder(sub.absoluteFilePath(), libraryFolder, true) && done;
    // The earlier folder's own files come last, without recursion, so its subfolders are not
    // imported twice. True only when every import succeeded.
    return importRecordFolder(earlier, libraryFolder, false) && done;
}

bool TLibraryBulkCommands::importRecordFolder(const QString& source, const QString& folder, bool recursive)
{
    const QString caption = text(u"导入棋谱文件夹", u"匯入棋譜資料夾");
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption,
                                     text(u"棋谱正在导入中,请稍候...", u"棋譜正在匯入中,請稍候..."));
    // The snapshot taken before the walk, compared with the one taken after it.
    const QMap<QString, QDateTime> before = libraryTimes(folder);
    // Pages with DhtmlXQ games are record files of the walk too.
    const TPageRecordFiles pages(m_context.session->Language());
    const bool done = dv::ImportRecordFolder(source, folder, recursive, m_context.session->Files(), &progress, pages.Extra());
    // Whatever libraries the walk made or filled, also before a cancel or a
    // failure stopped it, are news to the search.
    const QMap<QString, QDateTime> after = libraryTimes(folder);
    // A library that did not exist before has an invalid QDateTime in `before`. It therefore
    // differs from its new time and is announced as well.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            announce(it.key());
    if (!done)
        m_context.dialogs->Message(caption, text(u"无法在 %1 中建立棋库，导入未完成。", u"無法在 %1 中建立棋庫，匯入未完成。").arg(folder),
                                   TMainFormDialogs::TIcon::Warning);
    // The confirmation sound plays only for a finished import that was not cancelled; anything
    // else gives the refusal sound.
    sound(done && !progress.WasCancelled());
    // Returns the procedure's result, so a cancelled walk may still return true.
    return done;
}

int TLibraryBulkCommands::ImportLibraries(const QString& folder)
{
    const QStringList files =
        m_context.dialogs->OpenFileNames(text(u"选择需要导入的棋库文件", u"選擇需要匯入的棋庫檔案"), m_context.session->DialogFolder(),
                                         {text(u"DVL棋库文件 (*.DVL *.dvl)", u"DVL棋庫檔案 (*.DVL *.dvl)")});
    // An empty `from` puts each file directly in `folder` under its own file name. An empty choice
    // runs no loop and returns 0.
    return importLibraryFiles(folder, files, QString());
}

int TLibraryBulkCommands::ImportLibraryFolder(const QString& folder)
{
    const QString from = m_context.dialogs->FolderName(text(u"请选择棋库文件所在的文件夹", u"請選擇棋庫檔案所在的資料夾"),
                                                       m_context.session->DialogFolder());
    if (from.isEmpty())
        return 0;
    // Passing the chosen folder as `from` keeps each file's path relative to it below the target.
    return importLibraryFiles(folder, ListLibraryFiles(from), from);
}

int TLibraryBulkCommands::importLibraryFiles(const QString& folder, const QStringList& files, const QString& from)
{
    const QString caption = text(u"导入棋库", u"匯入棋庫");
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, QString());
    // One progress step per file. The position is set to the file's 1-based number before it is
    // imported.
    progress.SetMaximum(int(files.size()));
    int imported = 0;
    int failed = 0;
    // Cancellation is checked only before each file, so the file in progress always finishes.
    for (int i = 0; i < files.size() && !progress.Cancelled(); ++i) {
        const QString& source = files[i];
        progress.SetInfo(QFileInfo(source).fileName());
        progress.SetPosition(i + 1);
        // A library folder's subfolders are made again below the target.
        const QString relative = from.isEmpty() ? QFileInfo(source).fileName() : QDir(from).relativeFilePath(source);
        // For example, with from "/old", the source "/old/a/b.DVL" becomes "a/b.DVL" and the
        // target becomes "<folder>/a/b.DVL".
        const QString target = withSlash(folder) + relative;
        // When the target's directory cannot be made, the file counts as failed and the loop moves
        // on.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            ++failed;
            continue;
        }
        if (QFileInfo::exists(target)) {
            // The question allows Cancel. Cancel ends the whole import, No skips only this file,
            // and Yes goes on to overwrite it.
            const TMainFormDialogs::TAnswer answer = m_context.dialogs->Ask(
                caption, text(u"与 %1 同文件名的棋库已存在,是否覆盖?", u"與 %1 同檔案名的棋庫已存在,是否覆蓋?").arg(QFileInfo(source).fileName()),
                true);
            if (answer == TMainFormDialogs::TAnswer::Cancel)
                break;
            if (answer == TMainFormDialogs::TAnswer::No)
                continue;
        }
        // Copied and Converted both count as imported and are announced. SameFile warns without
        // counting as failed, and NotALibrary is passed over without a message.
        switch (ImportLibraryFile(source, target)) {
        case TLibraryImport::Copied:
        case TLibraryImport::Converted:
            ++imported;
            announce(target);
            break;
        case TLibraryImport::SameFile:
            m_context.dialogs->Message(caption, text(u"源和目标相同,不能导入.", u"源和目標相同,不能匯入."), TMainFormDialogs::TIcon::Warning);
            break;
        case TLibraryImport::NotALibrary:
            break;
        case TLibraryImport::Failed:
            ++failed;
            break;
        }
    }
    // Failures get one summary after the loop. No sound is played here.
    if (failed > 0)
        m_context.dialogs->Message(caption, text(u"%1 个棋库导入失败。", u"%1 個棋庫匯入失敗。").arg(failed), TMainFormDialogs::TIcon::Warning);
    return imported;
}

QString TLibraryBulkCommands::exportTarget(const QString& library, const QString& caption)
{
    int filter = 0;
    QString target = m_context.dialogs->SaveFileName(caption, library, {text(u"DVL棋库文件 (*.DVL)", u"DVL棋庫檔案 (*.DVL)")}, filter);
    if (target.isEmpty())
        return {};
    // ".DVL" is added only when the name has no suffix; a name like "x.bak" stays as typed.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".DVL");
    // The check runs after the suffix is added, so the completed name is the one compared with the
    // library.
    if (SameLibrary(library, target)) {
        m_context.dialogs->Message(caption, text(u"源和目标相同,不能导出.", u"源和目標相同,不能匯出."), TMainFormDialogs::TIcon::Warning);
        return {};
    }
    // An existing file is overwritten only after an explicit Yes.
    if (QFileInfo::exists(target) &&
        m_context.dialogs->Ask(caption, QDir::toNativeSeparators(target) + text(u" 已存在，是否覆盖？", u" 已存在，是否覆蓋？"), false) !=
            TMainFormDialogs::TAnswer::Yes)
        return {};
    return target;
}

bool TLibraryBulkCommands::ExportLibrary(const QString& library)
{
    const QString caption = text(u"导出棋库", u"匯出棋庫");
    const QString target = exportTarget(library, caption);
    if (target.isEmpty())
        return false;
    // Compacting first also announces the library and plays its own sound, so one export can be
    // followed by two sounds.
    CompactLibrary(library);
    // The copy is made and compacted beside the target and renamed into
    // place, so that a failure leaves the old file.
    const bool done = ImportLibraryFile(library, target) == TLibraryImport::Copied;
    // Only Copied counts as success; any other import result is reported as an export failure.
    if (!done)
        m_context.dialogs->Message(caption, text(u"棋库导出失败。", u"棋庫匯出失敗。"), TMainFormDialogs::TIcon::Warning);
    sound(done);
    return done;
}

bool TLibraryBulkCommands::ExportOldLibrary(const QString& library)
{
    const QString caption = text(u"导出棋库", u"匯出棋庫");
    const QString target = exportTarget(library, caption);
    if (target.isEmpty())
        return false;
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, QString());
    const TLegacyConvertCounts counts = dv::ExportOldLibrary(library, target, &progress);
    // A cancel and a failure to open share one warning, and a cancel decides the wording. Skipped
    // records get a separate warning.
    if (!counts.opened || counts.cancelled)
        m_context.dialogs->Message(caption, counts.cancelled ? text(u"导出已取消。", u"匯出已取消。") : text(u"棋库导出失败。", u"棋庫匯出失敗。"),
                                   TMainFormDialogs::TIcon::Warning);
    else if (counts.skipped > 0)
        m_context.dialogs->Message(caption, text(u"%1 局棋谱无法转换，未导出。", u"%1 局棋譜無法轉換，未匯出。").arg(counts.skipped),
                                   TMainFormDialogs::TIcon::Warning);
    // The sound confirms only a complete export. The return value is true even when some records
    // were skipped.
    sound(counts.opened && !counts.cancelled && counts.skipped == 0);
    return counts.opened && !counts.cancelled;
}

bool TLibraryBulkCommands::ExportFolder(const QString& folder)
{
    const QString caption = text(u"导出棋库文件夹", u"匯出棋庫資料夾");
    const QString target = m_context.dialogs->FolderName(text(u"请选择棋库文件导出目标文件夹", u"請選擇棋庫檔案匯出目標資料夾"),
                                                         m_context.session->DialogFolder());
    if (target.isEmpty())
        return false;
    // cleanPath drops a trailing separator, so fileName gives the last folder name. For example,
    // "/lib/games/" with target "/t" makes "/t/games".
    const QString source = QDir::cleanPath(folder);
    const QString made = withSlash(target) + QFileInfo(source).fileName();
    // Any check result other than Ok or TargetExists is reported as the source and target being
    // the same.
    switch (CheckTransfer(source, target)) {
    case TTransferCheck::Ok:
        break;
    case TTransferCheck::TargetExists:
        m_context.dialogs->Message(caption, QDir::toNativeSeparators(made) + text(u" 已存在, 不能导出.", u" 已存在, 不能匯出."),
                                   TMainFormDialogs::TIcon::Warning);
        return false;
    default:
        m_context.dialogs->Message(caption, text(u"源和目标相同,不能导出.", u"源和目標相同,不能匯出."), TMainFormDialogs::TIcon::Warning);
        return false;
    }
    // The source libraries are compacted in place before the copy, with no progress window.
    CompactLibraries(source);
    const bool done = CopyIntoFolder(source, target);
    if (!done)
        m_context.dialogs->Message(caption, text(u"棋库文件夹导出失败。", u"棋庫資料夾匯出失敗。"), TMainFormDialogs::TIcon::Warning);
    sound(done);
    return done;
}

QString TLibraryBulkCommands::CopyLibrary(const QString& library, bool move)
{
    // Shift is read before the folder dialog opens. It decides whether the move or copy is made
    // for good.
    const bool forGood = m_context.chooser->ShiftHeld();
    const QString caption = move ? text(u"移动棋库", u"移動棋庫") : text(u"复制棋库", u"復制棋庫");
    const QString prompt = move ? text(u"请选择棋库移动目标文件夹", u"請選擇棋庫移動目標資料夾")
                                : text(u"请选择棋库复制目标文件夹", u"請選擇棋庫復制目標資料夾");
    const QString folder = m_context.chooser->ChooseFolder(caption, prompt, QString(), QString(), QFileInfo(library).absolutePath());
    if (folder.isEmpty())
        return {};
    // The overwrite question has no Cancel; any answer other than Yes declines the replacement.
    const auto askReplace = [&] {
        return m_context.dialogs->Ask(caption, text(u"目标文件夹已存在相同文件名的棋库,是否覆盖?", u"目標資料夾已存在相同檔案名的棋庫,是否覆蓋?"), false) ==
                       TMainFormDialogs::TAnswer::Yes
                   ? TOverwriteAnswer::Yes
                   : TOverwriteAnswer::No;
    };
    // The path the library takes in the chosen folder, used for the session and as the return
    // value.
    const QString target = withSlash(folder) + QFileInfo(library).fileName();
    switch (CopyLibraryFile(library, folder, move, askReplace, forGood)) {
    case TLibraryFileCopy::Done:
        break;
    case TLibraryFileCopy::SameFile:
        m_context.dialogs->Message(caption, text(u"源和目标相同,不能%1.", u"源和目標相同,不能%1.").arg(move ? text(u"移动", u"移動") : text(u"复制", u"復制")),
                                   TMainFormDialogs::TIcon::Warning);
        return {};
    case TLibraryFileCopy::Declined:
        return {};
    case TLibraryFileCopy::Failed:
        m_context.dialogs->Message(caption, text(u"棋库 %1 无法%2。", u"棋庫 %1 無法%2。").arg(library, move ? text(u"移动", u"移動") : text(u"复制", u"復制")),
                                   TMainFormDialogs::TIcon::Warning);
        return {};
    }
    // After a move, the old path is announced too, and the session follows the open record from
    // the old path to the new one.
    if (move) {
        announce(library);
        m_context.session->FollowLibraryRecord(library, target);
    }
    announce(target);
    return target;
}

bool TLibraryBulkCommands::DeleteLibrary(const QString& library, const QString& displayName)
{
    // Shift is read before the confirmation question. It chooses between permanent deletion and
    // the trash.
    const bool forGood = m_context.chooser->ShiftHeld();
    const QString caption = text(u"删除棋库", u"刪除棋庫");
    if (m_context.dialogs->Ask(caption, text(u"确定要删除棋库 %1(%2) ?", u"確定要刪除棋庫 %1(%2) ?").arg(displayName, QDir::toNativeSeparators(library)),
                               false) != TMainFormDialogs::TAnswer::Yes)
        return false;
    if (!DeleteLibraryFile(library, forGood)) {
        m_context.dialogs->Message(caption, text(u"棋库 %1 无法删除。", u"棋庫 %1 無法刪除。").arg(library), TMainFormDialogs::TIcon::Warning);
        return false;
    }
    announce(library);
    // Called with the library alone and no new path, after the file is gone.
    m_context.session->FollowLibraryRecord(library);
    return true;
}

bool TLibraryBulkCommands::CompactLibrary(const QString& library)
{
    TDVL file;
    file.FileName = library;
    // The library is compacted only when the open returns lsOK, and Close runs in either case.
    const bool done = file.Open(false) == lsOK && file.Compact();
    file.Close();
    if (done)
        announce(library);
    // Plays the result sound itself, so callers such as ExportLibrary add a second sound.
    sound(done);
    return done;
}

int TLibraryBulkCommands::CompactFolder(const QString& folder)
{
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), QString(), QString());
    const int compacted = CompactLibraries(folder, &progress);
    // Every library listed in the folder is announced, whether it was compacted or not, and also
    // after a cancel.
    for (const QString& library : ListLibraryFiles(folder))
        announce(library);
    // A cancel plays no sound. Otherwise the confirmation plays even when some libraries were not
    // compacted.
    if (!progress.WasCancelled())
        sound(true);
    return compacted;
}

QString TLibraryBulkCommands::text(const char16_t* simplified, const char16_t* traditional) const
{
    // Both texts are built on each call, and the session's language picks one of them.
    return TextByLanguage(m_context.session->Language(), QString::fromUtf16(simplified), QString::fromUtf16(traditional));
}

void TLibraryBulkCommands::announce(const QString& library) const
{
    m_context.session->AnnounceLibraryChanged(library);
}

void TLibraryBulkCommands::sound(bool ok) const
{
    // The callback is optional; with none set, nothing plays.
    if (m_context.sound)
        m_context.sound(ok);
}

} // namespace dv
