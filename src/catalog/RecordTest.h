#pragma once

#include "RecordIndexEntry.h"
#include "SearchBranch.h"
#include "ThreadSearchData.h"

namespace dv {

// Does the record pass every criterion of the search? The first successful
// position comparison may count one continuation in `branches` (exact mode,
// not cumulative). `libraryPath` is the path of the entry's library.
// Positions are first looked up in the entry's fingerprints, so most records
// that cannot hold the searched position are passed over without replaying
// their lines; the answer is the same as replaying them.
bool RecordMatches(const TThreadSearchData& criteria, const TRecordIndexEntry& entry, const QString& libraryPath,
                   TDVASearchBranch& branches);

} // namespace dv
