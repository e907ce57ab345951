/*
 * Runs the shared result batch with a step that deletes each row's record by guid, then removes
 * from the results only the rows the batch reports done, and folds the batch outcome into the
 * summary.
 */
#include "SearchResultDeletion.h"

#include "SearchResultBatch.h"

#include "library/DVLrw.h"

#include <algorithm>

namespace dv {

TResultDeletion DeleteSearchResults(TDVASearch& search, const QList<int>& rows, TLanguage language,
                                    TTransferProgress& progress,
                                    const std::function<void(const QString& library)>& announce)
{
    TResultBatch batch;
    batch.kind = TResultBatchKind::Delete;
    batch.language = language;
    batch.writes = true;
    batch.opened = announce;
    batch.step = [](TDVL* library, const TDVASearchResult& result) {
        return library && library->DeleteRecordByGuid(result.guid, true);
    };
    TResultBatchOutcome outcome = RunResultBatch(search, rows, batch, progress);

    // With done = {3, 7}, deleting row 3 first would shift row 7 to 6 and remove the wrong row.
    std::sort(outcome.done.begin(), outcome.done.end(), std::greater<>());
    for (const int row : outcome.done)
        search.DeleteResult(row);
    TResultDeletion deletion;
    deletion.deleted = int(outcome.done.size());
    // Whatever part of the batch's total did not end in done counts as failed.
    deletion.failed = outcome.total - deletion.deleted;
    deletion.cancelled = outcome.cancelled;
    deletion.libraries = outcome.libraries;
    return deletion;
}

} // namespace dv
