/*
 * Copies the stored bytes of selected results into a target library, which is opened once before
 * the batch. When it does not open, no batch runs and `targetOpened` stays false.
 */
#include "SearchResultCopy.h"

#include "SearchResultBatch.h"

#include "library/DVLrw.h"
#include "library/LibraryPaths.h"

namespace dv {

TResultCopy CopySearchResults(const TDVASearch& search, const QList<int>& rows, const QString& target,
                              TLanguage language, TTransferProgress& progress)
{
    TResultCopy copy;
    TDVL into;
    into.FileName = target;
    if (into.Open(false) != lsOK)
        return copy;
    copy.targetOpened = true;

    TResultBatch batch;
    batch.kind = TResultBatchKind::Copy;
    batch.language = language;
    batch.step = [&into, &target](TDVL* library, const TDVASearchResult& result) {
        // Results whose library did not open, or is the target itself, are not copied and count as
        // failed.
        if (!library || SameLibrary(result.library, target))
            return false;
        const int index = library->IndexOfGuid(result.guid);
        QByteArray bytes;
        return index >= 0 && library->ReadRecordBytes(index, bytes) && into.AddRecordBytes(bytes);
    };
    const TResultBatchOutcome outcome = RunResultBatch(search, rows, batch, progress);
    // Counts come from the visited results only: rows outside the results and those after a cancel
    // count in neither.
    copy.copied = int(outcome.done.size());
    copy.failed = outcome.failed();
    copy.cancelled = outcome.cancelled;
    return copy;
}

} // namespace dv
