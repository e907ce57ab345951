/*
 * Batch changes to a library's records: rewriting stored headers with a fresh GUID and the
 * caller's edit, and storing a new record order.
 */
#include "RecordHeaderEdit.h"

#include "DVLrw.h"

namespace dv {

TRecordHeaderEditResult EditRecordHeaders(const QString& libraryPath, const QList<int>& indexes,
                                          const std::function<void(TXQDataHeader&)>& change)
{
    TRecordHeaderEditResult result;
    TDVL library;
    library.FileName = libraryPath;
    if (library.Open(false) != lsOK)
        return result;
    result.opened = true;
    for (const int index : indexes) {
        TXQDataHeader header;
        // A header that does not read is left alone: it must never take
        // another record's values.
        if (!library.ReadRecordHeader(index, header)) {
            ++result.failed;
            continue;
        }
        // The old GUID is passed to UpdateRecordHeader and, when the update succeeds, is paired
        // with the new GUID in renamed.
        const QString oldGuid = header.guid;
        newguid(header);
        // change runs after newguid, so it sees the new GUID in the header.
        change(header);
        if (library.UpdateRecordHeader(index, header, oldGuid))
            result.renamed.append({oldGuid, header.guid});
        else
            ++result.failed;
    }
    return result;
}

bool SaveRecordOrder(const QString& libraryPath, const QList<int>& indexes)
{
    TDVL library;
    library.FileName = libraryPath;
    // ReorderRecords runs only when the library opened.
    return library.Open(false) == lsOK && library.ReorderRecords(indexes);
}

} // namespace dv
