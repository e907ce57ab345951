#pragma once

#include "RecordIndexEntry.h"
#include "SearchBranch.h"
#include "SearchEntryTable.h"
#include "ThreadSearchData.h"

namespace dv {

// Does record `index` pass every criterion of the search? The first
// successful position comparison may count one continuation in `branches`
// (exact mode, not cumulative). The position test reads only the record's
// row of `table`; `entry` is read only for the names and the text when the
// criteria ask for them (it may be null when they do not: a search with many
// hits then never touches the entries); `libraryPath` is the path of the
// record's library.
// Lines that begin as the line before them are replayed from where they
// leave it: the positions they share were compared already, without success.
bool RecordMatches(const TThreadSearchData& criteria, const TSearchEntryTable& table, size_t index,
                   const TRecordIndexEntry* entry, const QString& libraryPath, TDVASearchBranch& branches);

// Do the criteria read the entry's names or text?
bool NeedsEntryTexts(const TThreadSearchData& criteria);

} // namespace dv
