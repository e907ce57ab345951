/*
 * Copies, moves and deletes library records as their stored bytes, without parsing them.
 * CopyRecords and MoveRecords both call transfer. It opens both libraries, copies the bytes of
 * each indexed record into the target, and keeps the GUID of each record the target took. For a
 * move, those GUIDs are deleted from the source only after the target is closed.
 */
#include "RecordTransfer.h"

#include "DVLrw.h"
#include "LibraryPaths.h"
#include "TransferProgress.h"

namespace dv {

namespace {

TRecordTransferResult transfer(const QString& source, const QList<int>& indexes, const QString& target, bool moving,
                               TTransferProgress* progress)
{
    TRecordTransferResult result;
    // Checked before either library is opened; the result then has opened false and sameLibrary
    // true.
    if (SameLibrary(source, target)) {
        result.sameLibrary = true;
        return result;
    }
    TDVL from;
    from.FileName = source;
    // A copy only reads the source; a move needs it writable to delete from it.
    from.ReadOnly = !moving;
    TDVL to;
    to.FileName = target;
    if (from.Open(false) != lsOK || to.Open(false) != lsOK)
        return result;
    result.opened = true;
    if (progress)
        progress->SetMaximum(int(indexes.size()));
    QStringList taken;
    int done = 0;
    for (const int index : indexes) {
        if (progress) {
            // The position counts records attempted, and it is set before the cancel check, so a
            // cancel leaves the rest of `indexes` untouched.
            progress->SetPosition(++done);
            if (progress->Cancelled()) {
                result.cancelled = true;
                break;
            }
        }
        QByteArray bytes;
        // The GUID is recorded only after the target accepted the bytes, so a move never deletes a
        // record the target did not take.
        if (from.ReadRecordBytes(index, bytes) && to.AddRecordBytes(bytes)) {
            ++result.copied;
            taken << from.RecordGuid(index);
        } else {
            ++result.failed;
        }
    }
    // The target is closed before any deletion from the source.
    to.Close();
    if (moving)
        for (const QString& guid : taken)
            if (from.DeleteRecordByGuid(guid, true))
                ++result.deleted;
    return result;
}

} // namespace

TRecordTransferResult CopyRecords(const QString& source, const QList<int>& indexes, const QString& target,
                                  TTransferProgress* progress)
{
    return transfer(source, indexes, target, false, progress);
}

TRecordTransferResult MoveRecords(const QString& source, const QList<int>& indexes, const QString& target,
                                  TTransferProgress* progress)
{
    return transfer(source, indexes, target, true, progress);
}

int DeleteRecords(const QString& library, const QStringList& guids)
{
    TDVL lib;
    lib.FileName = library;
    // -1 separates a library that did not open from one where no GUID matched (0).
    if (lib.Open(false) != lsOK)
        return -1;
    int deleted = 0;
    for (const QString& guid : guids)
        if (lib.DeleteRecordByGuid(guid, true))
            ++deleted;
    return deleted;
}

} // namespace dv
