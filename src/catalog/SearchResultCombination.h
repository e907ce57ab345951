#pragma once

#include "DVASearch.h"

#include "record/RecordCombination.h"

#include <QList>

namespace dv {

class TTransferProgress;

// Merges the records of the given result rows, each read from its library,
// into the open record as the search page's batch does, as ONE edit (one
// undo step; one change notice at the end). A record that cannot be read
// (its library gone, the record vanished, an illegal move) is listed as
// unreadable, one with another start as refused; the run goes on. Nothing
// happens unless the record is editable.
TCombineOutcome CombineSearchResults(TMoveManage& record, const TDVASearch& search, const QList<int>& rows,
                                     const TCombineOptions& options, TTransferProgress& progress);

} // namespace dv
