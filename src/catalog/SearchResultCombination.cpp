/*
 * Merges the selected results into the open record. Each step finds the record by GUID in its
 * library, reads its stored bytes, parses them, and hands them to CombineFrom. Failures are listed
 * by "library guid" as unreadable or refused. The whole batch runs inside EditAsOneStep.
 */
#include "SearchResultCombination.h"

#include "SearchResultBatch.h"

#include "library/DVLrw.h"
#include "record/RecordSource.h"

#include <algorithm>

namespace dv {

TCombineOutcome CombineSearchResults(TMoveManage& record, const TDVASearch& search, const QList<int>& rows,
                                     const TCombineOptions& options, TTransferProgress& progress)
{
    TCombineOutcome outcome;
    TResultBatch batch;
    batch.kind = TResultBatchKind::Combine;
    batch.language = record.language;
    batch.step = [&](TDVL* library, const TDVASearchResult& result) {
        const QString name = QStringLiteral("%1 %2").arg(result.library, result.guid);
        const int index = library ? library->IndexOfGuid(result.guid) : -1;
        QByteArray bytes;
        const auto source =
            index >= 0 && library->ReadRecordBytes(index, bytes) ? ReadRecordFromBytes(bytes, record.language) : nullptr;
        if (!source) {
            outcome.unreadable << name;
            return false;
        }
        // A library entry is a stream: its note names no file.
        if (!record.CombineFrom(*source, std::clamp(options.limit, 0, 99), options.annotate)) {
            outcome.refused << name;
            return false;
        }
        ++outcome.combined;
        return true;
    };
    // `writes` stays false, so libraries open read-only; only the cancellation is taken from the
    // batch outcome.
    record.EditAsOneStep([&] { outcome.cancelled = RunResultBatch(search, rows, batch, progress).cancelled; });
    return outcome;
}

} // namespace dv
