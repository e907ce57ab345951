#pragma once

#include "MoveManage.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

struct TCombineOptions {
    int limit = 0;        // plies grafted below the start, 0 for no limit (0..99)
    bool annotate = true; // a single-line source's last move names where it came from
    bool everyGame = false; // a file of many games (a PGN collection) gives each, not only the first
};

// What a combination of many files did.
struct TCombineOutcome {
    int combined = 0;
    QStringList unreadable; // no record format reads them, or damaged, or with an illegal move
    QStringList refused;    // another starting position or side to move
    bool cancelled = false;
    int failures() const { return int(unreadable.size() + refused.size()); }
};

// Called before each file with its index, the number of files and the
// failures so far; answers false to stop there.
using TCombineProgress = std::function<bool(int index, int total, int failures)>;

// Merges the record files, in order, into the record as ONE edit (one undo
// step however many files; no notification until the end). A file that
// fails is listed and the run goes on; parsing one file at a time keeps
// memory bounded. Afterwards the record's result is "several results".
// Nothing happens, and the outcome is empty, unless the record is editable.
TCombineOutcome CombineRecordFiles(TMoveManage& record, const QStringList& files, const TCombineOptions& options,
                                   const TCombineProgress& progress = {});

// The same over records that come one by one: `next(i)` gives the i-th of
// `total` sources with its name (null when it cannot be read). For callers
// with their own kind of source (library entries).
using TCombineSource = std::function<std::unique_ptr<TMoveManage>(int index, QString& name)>;
TCombineOutcome CombineRecords(TMoveManage& record, int total, const TCombineSource& next,
                               const TCombineOptions& options, const TCombineProgress& progress = {});

// Every readable record file below the folder, its subfolders included;
// links to folders are not followed, so a link loop ends nowhere.
QStringList RecordFilesBelow(const QString& folder);

} // namespace dv
