#pragma once

#include "DVASearch.h"

#include "core/Piece.h"

#include <QList>
#include <QString>

namespace dv {

class TTransferProgress;

struct TResultCopy {
    bool targetOpened = false; // false: nothing was tried
    int copied = 0;
    int failed = 0; // unreadable, vanished, refused by the target, or already in it
    bool cancelled = false;
};

// Copies the records of the given result rows, in their stored form, into
// the target library as the search page's batch does (each source library
// opened once, for reading). A record whose library is the target itself
// is not copied onto itself: it counts as failed.
TResultCopy CopySearchResults(const TDVASearch& search, const QList<int>& rows, const QString& target,
                              TLanguage language, TTransferProgress& progress);

} // namespace dv
