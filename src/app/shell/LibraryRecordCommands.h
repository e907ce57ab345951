#pragma once

#include "LibraryCommandContext.h"

#include "library/LibraryRecordImport.h"
#include "library/RecordExport.h"
#include "library/ResourceTransfer.h"

#include <QList>
#include <QStringList>

namespace dv {

class THeaderChanges;

// The record list's commands on the selected records of one library: copy,
// move, delete, save the list's order, import record files and folders,
// export as files, the header edit of many records, and the resources'
// import and export. Each asks through
// the context's dialogs, runs the library procedure with the window's
// cancellable progress where it is long, announces every library it
// changed, and keeps the open record in step with its stored record.
class TLibraryRecordCommands {
public:
    explicit TLibraryRecordCommands(TLibraryCommandContext context);

    // "复制(&C)..." / "移动(&M)...": the target from the library chooser.
    // The target's path, empty when nothing was done.
    QString CopyRecords(const QString& library, const QList<int>& indexes);
    QString MoveRecords(const QString& library, const QList<int>& indexes);
    // "删除(&D)" after the question; false when declined or the library did
    // not open.
    bool DeleteRecords(const QString& library, const QStringList& guids);
    // "保存当前顺序(&T)": `indexes` are the stored indexes in the list's
    // order. False when declined or refused.
    bool SaveOrder(const QString& library, const QList<int>& indexes);
    // "导入棋谱(&I)...": the files from the open dialog.
    TLibraryRecordImport ImportRecords(const QString& library);
    // "导入棋谱文件夹(&F)...": every record file below a chosen folder.
    TLibraryRecordImport ImportRecordFolder(const QString& library);
    // "导出棋谱(&E)": item `format` of the writable formats, into a chosen
    // folder, which is then shown in the system's file browser.
    TRecordExportResult ExportRecords(const QString& library, const QList<int>& indexes, int format);
    // "属性(&P)": the header editor's changes to every record at `indexes`.
    bool EditHeaders(const QString& library, const QList<int>& indexes, const THeaderChanges& changes);

    // The resource list's "导入(&I)...": allowed files from the open
    // dialog, a resource of the same name replaced only after a Yes.
    TResourceTransferResult ImportResources(const QString& library);
    // "导出(&E)...": the named resources into a chosen folder.
    TResourceTransferResult ExportResources(const QString& library, const QStringList& names);

private:
    QString transfer(const QString& library, const QList<int>& indexes, bool move);
    QString text(const char16_t* simplified, const char16_t* traditional) const;
    void sound(bool ok) const;

    TLibraryCommandContext m_context;
};

} // namespace dv
