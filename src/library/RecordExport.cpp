/*
 * Exports chosen records of a library into a folder, one file per record. Each record is read and
 * its move tree checked, then fileFor picks a free name from the title and GUID or asks before
 * overwriting. DVR output is the library's stored bytes, and other formats are saved through the
 * registry. The result lists the files written and counts skipped records; a cancel from the
 * progress window or from the overwrite question ends the loop.
 */
#include "RecordExport.h"

#include "DVLrw.h"
#include "TransferProgress.h"
#include "ValidFileName.h"

#include "core/FileReplace.h"
#include "formats/FileCtrlManage.h"
#include "record/MoveManage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

// A link counts as taken too: writing through it could reach outside the folder.
bool taken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// The file for one record; empty when the record is to be skipped, and
// `cancel` set when the export is to end.
QString fileFor(const QString& folder, const TXQDataHeader& header, const QString& extension,
                const std::function<TOverwriteAnswer(const QString&)>& ask, bool& cancel)
{
    const QString title = ValidFileName(header.name);
    QString file = folder + u'/' + title + extension;
    if (!taken(file))
        return file;
    // Adding the GUID usually gives two records with one title separate files before the user has
    // to be asked.
    file = folder + u'/' + title + u' ' + ValidFileName(header.guid) + extension;
    if (!taken(file))
        return file;
    // With no callback the answer is No, so the record is skipped and the existing file is left
    // alone.
    const TOverwriteAnswer answer = ask ? ask(file) : TOverwriteAnswer::No;
    if (answer == TOverwriteAnswer::Cancel)
        cancel = true;
    // A Yes removes the old file first; if that removal fails, the record is skipped.
    if (answer != TOverwriteAnswer::Yes || !QFile::remove(file))
        return QString();
    return file;
}

} // namespace

QString FormatExtension(const TXQFile& format)
{
    // Only the first mask counts: "*.pgn;*.txt" gives ".pgn".
    QString mask = format.GetExtensionMask().section(u';', 0, 0).trimmed();
    if (mask.startsWith(u'*'))
        mask.remove(0, 1);
    return mask;
}

TRecordExportResult ExportRecordFiles(const QString& libraryPath, const QList<int>& indexes, const QString& folderPath,
                                      TXQFile& format, TFileCtrlManage& registry,
                                      const std::function<TOverwriteAnswer(const QString&)>& askOverwrite,
                                      TTransferProgress* progress)
{
    TRecordExportResult result;
    const QString folder = QDir(folderPath).absolutePath();
    const QString extension = FormatExtension(format);
    // For DVR the stored bytes are copied as they are, so the record is not encoded again.
    const bool dvr = extension.compare(QLatin1String(".dvr"), Qt::CaseInsensitive) == 0;
    TDVL library;
    library.FileName = libraryPath;
    library.ReadOnly = true;
    if (library.Open(false) != lsOK)
        return result;
    result.opened = true;
    if (progress)
        progress->SetMaximum(int(indexes.size()));
    int done = 0;
    for (const int index : indexes) {
        if (progress) {
            // The bar moves before the cancel check, so its position names the record about to be
            // handled.
            progress->SetPosition(++done);
            if (progress->Cancelled()) {
                result.cancelled = true;
                break;
            }
        }
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        TXQDataHeader header;
        if (!library.ReadRecord(index, header, record.rootmovenode())) {
            ++result.skipped;
            continue;
        }
        record.header = header;
        // A record whose tree does not check out whole is skipped and never written cut.
        if (!record.ValidateTree()) {
            ++result.skipped;
            continue;
        }
        bool cancel = false;
        const QString file = fileFor(folder, record.header, extension, askOverwrite, cancel);
        if (cancel) {
            result.cancelled = true;
            break;
        }
        bool written = false;
        if (file.isEmpty()) {
            written = false;
        } else if (dvr) {
            QByteArray bytes;
            written = library.ReadRecordBytes(index, bytes) && WriteNewFile(file, bytes);
        } else {
            TXQDataHeader saved = record.header;
            // A lastpos of -1 leaves the record's navigation position out of the exported file.
            saved.lastpos = -1;
            registry.SetFileName(file);
            bool askOnSameTitle = false;
            written = registry.SaveRecord(saved, record.rootmovenode(), QString(), askOnSameTitle);
        }
        if (written)
            result.written << file;
        else
            ++result.skipped;
    }
    return result;
}

} // namespace dv
