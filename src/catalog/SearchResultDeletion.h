#pragma once

#include "DVASearch.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace dv {

struct TResultDeletion {
    int deleted = 0;       // records removed from their libraries
    int failed = 0;        // rows whose record could not be removed (they stay listed)
    QStringList libraries; // libraries written, each once
};

// Deletes the records of the given result rows from their libraries, in
// library and GUID order so that each library is opened once; every library
// opened for writing is announced before its first change. Only the rows
// whose record really went are then removed from the results (highest row
// first, so the lower numbers stay valid); a row whose library would not
// open, or whose record had already vanished, stays listed.
// `next` is asked before each row (progress, cancel); false stops the loop.
TResultDeletion DeleteSearchResults(TDVASearch& search, const QList<int>& rows,
                                    const std::function<void(const QString& library)>& announce,
                                    const std::function<bool(int done, int total, int failed)>& next = {});

} // namespace dv
