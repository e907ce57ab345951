#pragma once

#include "DVASearch.h"

#include "core/Piece.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace dv {

class TTransferProgress;

struct TResultDeletion {
    int deleted = 0;       // records removed from their libraries
    int failed = 0;        // rows whose record could not be removed (they stay listed)
    bool cancelled = false;
    QStringList libraries; // libraries written, each once
};

// Deletes the records of the given result rows from their libraries as the
// search page's batch does (each library opened once, for writing, and
// announced before its first change; the first deletion in a library renews
// its identity). Only the rows whose record really went are then removed
// from the results (highest row first, so the lower numbers stay valid); a
// row whose library would not open, or whose record had already vanished,
// stays listed, and so do the rows a cancel left alone.
TResultDeletion DeleteSearchResults(TDVASearch& search, const QList<int>& rows, TLanguage language,
                                    TTransferProgress& progress,
                                    const std::function<void(const QString& library)>& announce);

} // namespace dv
