#pragma once

#include "record/RecordCombination.h"

namespace dv {

// Merges every record of the libraries, in order, into the open record as
// one edit, as the file combination does (each entry read from its stored
// stream; a library that does not open counts as one unreadable source).
TCombineOutcome CombineLibraryRecords(TMoveManage& record, const QStringList& libraries,
                                      const TCombineOptions& options, const TCombineProgress& progress = {});

// The same for chosen records of one library.
TCombineOutcome CombineLibraryEntries(TMoveManage& record, const QString& library, const std::vector<int>& indexes,
                                      const TCombineOptions& options, const TCombineProgress& progress = {});

} // namespace dv
