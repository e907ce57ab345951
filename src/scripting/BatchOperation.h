#pragma once

#include "BatchTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dv {

class TScriptState;
class TTransferProgress;

// How a batch operation ended.
enum class TBatchEnd {
    Done,
    Cancelled,    // by the user, after the current record
    Declined,     // ScriptStart gave false or nil
    StartFailed,  // ScriptStart raised a script error: the operation does not run
    OpenFailed,   // the library or the target could not be opened: nothing done
    WriteFailed,  // a library refused a change: stopped there, the earlier changes kept
};

struct TBatchResult {
    TBatchEnd end = TBatchEnd::Done;
    int total = 0;   // records to examine (of the libraries that opened)
    int visited = 0;
    int matched = 0;
    int changed = 0; // records copied, deleted or rewritten
    QString error;   // the ScriptStart error, or the library that failed
    QStringList leftOut; // libraries of a folder that could not be opened
    QList<int> rows;     // select: the matching rows; sort: the rows in their new order
};

// Records of one library: the given rows, or every record.
struct TBatchSource {
    QString library;
    QList<int> rows;
    bool all = true;
};

// The frame every batch operation shares.
struct TBatchRun {
    TScriptState& script;
    QString scriptName;
    TTransferProgress& progress;
    // Set for the folder operations: a library that cannot be opened is
    // left out after this was told (the window warns). Unset, a library that
    // cannot be opened ends the operation with OpenFailed, nothing done.
    std::function<void(const QString& library)> openFailed;
    // Told of every match after its action: the library, the record's row,
    // its GUID (the new one for a filter) and its title.
    std::function<void(const QString& library, int row, const QString& guid, const QString& title)> matched;
};

// ScriptStart: Done to go ahead (also when the hook is absent); Declined;
// or StartFailed with the script error's message in `error`.
TBatchEnd StartBatchScript(TScriptState& script, QString& error);
void EndBatchScript(TScriptState& script);

// A judgement script copies (unchanged, appended) or deletes (by GUID, each
// library after its scan) the records it matches; a filter script's
// records are stored as the script left them, under a new GUID, in place of
// the old version. Every record is read and rebuilt in a manager of its
// own; one that cannot be read or rebuilt whole never matches.
TBatchResult BatchCopy(TBatchRun& run, const std::vector<TBatchSource>& sources, const QString& target,
                       TBatchOperation operation);
TBatchResult BatchDelete(TBatchRun& run, const std::vector<TBatchSource>& sources);
TBatchResult BatchFilter(TBatchRun& run, const std::vector<TBatchSource>& sources);
// The rows of the library whose records the judgement script matches.
TBatchResult BatchSelect(TBatchRun& run, const QString& library, const QList<int>& rows);
// The rows in the order of the compare script (stable; each record read
// once, headers and moves as stored, not rebuilt).
TBatchResult BatchSort(TBatchRun& run, const QString& library, const QList<int>& rows);

// The libraries a folder operation visits: "*.dvl" below the folder in
// listing order, without `target` (compared by canonical path).
std::vector<TBatchSource> LibrariesBelow(const QString& folder, const QString& target = {});

} // namespace dv
