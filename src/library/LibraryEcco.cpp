/*
 * Loads each record into a new scratch record, validates its tree to recompute the opening code,
 * and writes back only a header whose code differs.
 */
#include "LibraryEcco.h"

#include "record/MoveManage.h"

namespace dv {

TLibraryEccoCounts ClassifyLibraryRecords(TDVL& library, const TLibraryEccoOptions& options)
{
    TLibraryEccoCounts counts;
    const int total = library.RecordCount();
    for (int i = 0; i < total; ++i) {
        ++counts.records;
        TMoveManage record;
        // Undo is off, since the scratch record is dropped after each loop.
        record.KeepsUndo = false;
        record.NewRecord();
        if (!library.ReadRecord(i, record.header, record.rootmovenode())) {
            ++counts.failed;
        } else {
            // A copy of the header as read, so only the code changes in what is written back,
            // under the record's own GUID.
            TXQDataHeader stored = record.header;
            record.ValidateTree();
            if (record.header.ecco != stored.ecco) {
                stored.ecco = record.header.ecco;
                if (library.UpdateRecordHeader(i, stored, stored.guid))
                    ++counts.changed;
                else
                    ++counts.failed;
            }
        }
        if (options.progress)
            options.progress(i + 1, total);
        if (options.cancelled && options.cancelled()) {
            // Cancelling after the last record does not count as cancelled, since every record was
            // looked at.
            counts.cancelled = i + 1 < total;
            break;
        }
    }
    return counts;
}

} // namespace dv
