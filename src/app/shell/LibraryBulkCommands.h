#pragma once

#include "LibraryCommandContext.h"

#include "library/CopyWithoutDuplicates.h"
#include "library/MergeCopy.h"

#include <QStringList>

namespace dv {

// The library page's commands on whole libraries and folders: the merge
// copy and the copy without duplicates of many libraries into one, the
// record folder import, the library import (files and folders), the
// library exports and the compaction. Each asks through the context's
// dialogs, runs the library procedure with the window's cancellable
// progress, announces every library it wrote, and says plainly when it
// failed.
class TLibraryBulkCommands {
public:
    explicit TLibraryBulkCommands(TLibraryCommandContext context);

    // "合并复制棋谱(&G)...": every record of the sources into a library the
    // chooser gives (`hidden`: the folder left out of it). The target, empty
    // when nothing was copied.
    QString MergeCopy(const QStringList& sources, const QString& hidden);
    // "复制无重复棋谱(&S)..." and "合并复制无重复棋谱(&S)...": `caption` is
    // the command's. The report is shown in the output window.
    QString CopyWithoutDuplicates(const QStringList& sources, const QString& caption, const QString& hidden);
    // "导入棋谱文件夹(&Z)..." of the folder menu: a library per folder of
    // record files below a chosen folder, made under `folder`.
    bool ImportRecordFolder(const QString& folder);
    // "导入棋库(&I)..." and "导入棋库文件夹(&F)...": library files (of
    // either generation) into `folder`; how many came in.
    int ImportLibraries(const QString& folder);
    int ImportLibraryFolder(const QString& folder);
    // "导出棋库(&L)...": the library compacted, then copied to a chosen file.
    bool ExportLibrary(const QString& library);
    // "导出为2.x格式棋库(&2)": the library as an older library beside a
    // chosen name.
    bool ExportOldLibrary(const QString& library);
    // "导出文件夹(&E)...": the folder's libraries compacted, then the folder
    // copied into a chosen one.
    bool ExportFolder(const QString& folder);
    // "复制(&C)..." / "移动(&M)..." of a library's menu: into a folder the
    // chooser gives, a library of that name replaced only after a Yes. The
    // new path, empty when nothing was done.
    QString CopyLibrary(const QString& library, bool move);
    // "删除(&D)" of a library's menu, after the question: to the trash, or
    // for good with Shift held.
    bool DeleteLibrary(const QString& library, const QString& displayName);
    // The first start's welcome: with the library folder of an earlier
    // installation (`earlier`, empty for none) the user is asked whether its
    // records come in (each subfolder with its subfolders, then the folder's
    // own files, into `libraryFolder`); without, the welcome is shown. True
    // when the records were brought in.
    bool Welcome(const QString& welcome, const QString& earlier, const QString& libraryFolder);
    // "消除棋库冗余(&B)" of a library and of a folder.
    bool CompactLibrary(const QString& library);
    int CompactFolder(const QString& folder);

private:
    QStringList libraryFiles(const QStringList& paths) const;
    // The library records are copied into, asked of the user; empty when
    // none was chosen.
    QString copyTarget(const QString& caption, const QString& hidden) const;
    // A copy whose target would not open: a warning naming it, with the
    // procedure's `details` below when there are any.
    void targetNotOpened(const QString& caption, const QString& target, const QString& details) const;
    bool importRecordFolder(const QString& source, const QString& folder, bool recursive);
    int importLibraryFiles(const QString& folder, const QStringList& files, const QString& from);
    // The file a library is exported to, asked of the user: a ".DVL" name,
    // never the library itself, an existing file only when the user agrees;
    // empty when there is none.
    QString exportTarget(const QString& library, const QString& caption);
    QString text(const char16_t* simplified, const char16_t* traditional) const;
    void announce(const QString& library) const;
    void sound(bool ok) const;

    TLibraryCommandContext m_context;
};

} // namespace dv
