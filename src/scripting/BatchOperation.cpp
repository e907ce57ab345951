/*
 * Runs a script over the records of one or more libraries to copy, delete, rewrite, select or sort
 * them. runJudged is the shared path. It opens the copy target, then countSources opens each
 * source read-only to fix its rows and the total. visitSources then reopens each source, reads and
 * rebuilds every row, asks the MenuExecute hook through judge, and acts on the matches.
 * TRecordVisit keeps the TBatchResult counters and the progress window in step. BatchSort instead
 * reads each row once and orders them with a compare hook, and StartBatchScript and EndBatchScript
 * call the ScriptStart and ScriptEnd hooks.
 */
#include "BatchOperation.h"

#include "HandleTable.h"
#include "MergeSort.h"
#include "ScriptState.h"

#include "core/XQDataHeader.h"
#include "formats/FolderFiles.h"
#include "library/DVLrw.h"
#include "library/TransferProgress.h"
#include "record/MoveManage.h"

#include <QFileInfo>

#include <cmath>

#include <memory>

namespace dv {

namespace {

// The four kinds of work runJudged does; a folder copy and a plain copy are both Copy and differ
// only in the TBatchOperation that picks their texts.
enum class TAction { Copy, Delete, Filter, Select };

// Default texts for the action; Prepare replaces them with the caller's operation, which lets
// BatchCopy show the FolderCopy texts.
TBatchOperation operationOf(TAction action)
{
    switch (action) {
    case TAction::Copy: return TBatchOperation::Copy;
    case TAction::Delete: return TBatchOperation::Delete;
    case TAction::Filter: return TBatchOperation::Filter;
    case TAction::Select: break;
    }
    return TBatchOperation::Select;
}

// Qt gives an empty canonical path for a file that does not exist, so a copy target not yet
// created still compares by its absolute path.
QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// Success only when Open reports lsOK; the name and mode must be set before the call.
bool openLibrary(TDVL& library, const QString& path, bool readOnly)
{
    library.FileName = path;
    library.ReadOnly = readOnly;
    return library.Open(false) == lsOK;
}

// With `all` set, the given rows are ignored and every row is listed, e.g. count 3 gives 0, 1, 2;
// otherwise the rows are returned unchecked, and visitSources range-checks each one.
QList<int> rowsOf(const TBatchSource& source, int count)
{
    if (!source.all)
        return source.rows;
    QList<int> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << i;
    return rows;
}

// Reads the record into a fresh manager; with `rebuild` its moves are
// replayed, and a record that loses moves on the way counts as unreadable
// (a filter would otherwise store the shortened record).
bool readRecord(TDVL& library, int index, TMoveManage& record, bool rebuild)
{
    // The manager is emptied, without undo, so the library reads into a bare root node.
    record.KeepsUndo = false;
    record.NewRecord();
    TXQDataHeader header;
    if (!library.ReadRecord(index, header, record.rootmovenode()))
        return false;
    // The header is taken only after a successful read.
    record.header = header;
    // Without rebuild (the sort) the stored tree is accepted as read; with it, ValidateTree must
    // also pass.
    return !rebuild || record.ValidateTree();
}

// MenuExecute of a judgement or filter script: only the boolean true matches.
bool judge(TScriptState& script, TMoveManage& record)
{
    THandleTable& handles = script.Handles();
    // The record gets a handle only for this call and loses it right after, as the record is a
    // local that dies after the visit.
    void* handle = handles.ProgramManager(record);
    const std::optional<TScriptValue> value = script.CallHook(QStringLiteral("MenuExecute"), {handle}, 1);
    handles.ReleaseProgramManager(record);
    // Nil, a number, a missing result or false all mean no match.
    const bool* b = value ? std::get_if<bool>(&value->value) : nullptr;
    return b && *b;
}

// Ties a run's counters to its progress window: captions before the count, the maximum after it,
// and throttled updates while records are visited.
class TRecordVisit {
public:
    TRecordVisit(TBatchRun& run, TAction action, TBatchResult& result)
        : m_run(run), m_operation(operationOf(action)), m_result(result)
    {
    }

    void Prepare(TBatchOperation operation)
    {
        m_operation = operation;
        // Shown while libraries are still being opened and counted.
        m_run.progress.SetCaption(BatchTexts(operation).title + m_run.scriptName);
        m_run.progress.SetInfo(BatchTexts(operation).preparing);
    }

    void Begin()
    {
        // The maximum is the row total of the libraries that opened.
        m_run.progress.SetMaximum(m_result.total);
        m_run.progress.SetPosition(0);
    }

    // Before a record: false when the user asked to stop.
    bool Next()
    {
        if (m_run.progress.Cancelled()) {
            // Recording the cancel lets visitSources finish the pending deletions of the current
            // library before it stops.
            m_result.end = TBatchEnd::Cancelled;
            return false;
        }
        return true;
    }

    // After a record.
    void Visited()
    {
        ++m_result.visited;
        // The first record is always shown, later ones only when the throttle is due.
        if (m_first || m_throttle.Due())
            show();
    }

    // At the end the figures are the final ones, whatever the throttle let through.
    void Finish()
    {
        // m_shown starts at -1, so even a run with no records gets one display, e.g. total 0 shows
        // 100%.
        if (m_shown != m_result.visited)
            show();
    }

private:
    void show()
    {
        m_first = false;
        m_shown = m_result.visited;
        {
            m_run.progress.SetCaption(
                BatchProgressCaption(m_operation, m_run.scriptName, m_result.total, m_result.visited));
            m_run.progress.SetInfo(
                BatchProgressLine(m_operation, m_result.total, m_result.visited, m_result.matched));
            m_run.progress.SetPosition(m_result.visited);
        }
    }

    TBatchRun& m_run;
    TBatchOperation m_operation;
    TBatchResult& m_result;
    TProgressThrottle m_throttle;
    // True until the first display.
    bool m_first = true;
    // The visited count last put on screen.
    int m_shown = -1;
};

// The libraries that open, with the rows to visit; counts the total.
std::vector<TBatchSource> countSources(TBatchRun& run, const std::vector<TBatchSource>& sources,
                                       const QString& skip, TBatchResult& result)
{
    std::vector<TBatchSource> opened;
    for (const TBatchSource& source : sources) {
        // For a copy, the target is no source, compared by canonical path.
        if (!skip.isEmpty() && canonical(source.library) == skip)
            continue;
        TDVL library;
        // Opened read-only only to count its rows; a failure is recorded in leftOut, and runJudged
        // stops the run if no openFailed callback is set.
        if (!openLibrary(library, source.library, true)) {
            result.leftOut << source.library;
            if (run.openFailed)
                run.openFailed(source.library);
            continue;
        }
        // The rows become an explicit list, so visitSources walks exactly the rows that were
        // counted.
        TBatchSource counted{source.library, rowsOf(source, library.RecordCount()), false};
        result.total += int(counted.rows.size());
        opened.push_back(std::move(counted));
    }
    return opened;
}

// Visits the records of the opened sources and acts on the matches.
void visitSources(TBatchRun& run, TRecordVisit& visit, TBatchResult& result, const std::vector<TBatchSource>& opened,
                  TAction action, TDVL& target, const QString& targetPath)
{
    // Delete and filter change the source library, so only they open it writable.
    const bool writes = action == TAction::Delete || action == TAction::Filter;
    for (const TBatchSource& source : opened) {
        TDVL library;
        if (!openLibrary(library, source.library, !writes)) {
            result.leftOut << source.library;
            // Without the callback the run stops here, though libraries visited earlier may
            // already be changed.
            if (!run.openFailed) {
                result.end = TBatchEnd::OpenFailed;
                result.error = source.library;
                return;
            }
            run.openFailed(source.library);
            continue;
        }
        QStringList doomed;
        for (const int row : source.rows) {
            if (!visit.Next())
                break;
            TMoveManage record;
            // An out-of-range row, or a record without a GUID, gives an empty GUID and never
            // matches, so delete and filter act only on records they can address.
            const QString oldGuid = row >= 0 && row < library.RecordCount() ? library.RecordGuid(row) : QString();
            // Short-circuits: the record is read only with a GUID, and the script sees only a
            // record that was read and rebuilt whole.
            const bool match = !oldGuid.isEmpty() && readRecord(library, row, record, true) && judge(run.script, record);
            if (match) {
                ++result.matched;
                bool stored = true;
                QString newGuid = oldGuid;
                if (action == TAction::Copy) {
                    QByteArray bytes;
                    // The stored bytes are appended unchanged, not the rebuilt record.
                    stored = library.ReadRecordBytes(row, bytes) && target.AddRecordBytes(bytes);
                } else if (action == TAction::Filter) {
                    TXQDataHeader header = record.header;
                    // The rewritten record replaces the old GUID's record under a fresh GUID,
                    // which is then reported to `matched`.
                    newguid(header);
                    stored = library.ReplaceRecord(header, record.rootmovenode(), oldGuid);
                    newGuid = header.guid;
                } else if (action == TAction::Delete) {
                    // Deleted by GUID once the scan of this library ends.
                    doomed << oldGuid;
                } else {
                    result.rows << row;
                }
                // A failed write ends the whole run; for a copy the error names the target.
                if (!stored) {
                    result.end = TBatchEnd::WriteFailed;
                    result.error = action == TAction::Copy ? targetPath : source.library;
                    return;
                }
                // Deletions are counted when performed, below.
                if (action == TAction::Copy || action == TAction::Filter)
                    ++result.changed;
                if (run.matched)
                    run.matched(source.library, row, newGuid, record.header.name);
            }
            visit.Visited();
        }
        // Deletions wait for the end of the library's scan: rows stay valid
        // while it runs. A cancelled scan still deletes what it matched.
        for (const QString& guid : doomed) {
            if (!library.DeleteRecordByGuid(guid, true)) {
                result.end = TBatchEnd::WriteFailed;
                result.error = source.library;
                return;
            }
            ++result.changed;
        }
        // A cancel stops only after this library's deletions.
        if (result.end == TBatchEnd::Cancelled)
            break;
    }
}

TBatchResult runJudged(TBatchRun& run, const std::vector<TBatchSource>& sources, TAction action,
                       const QString& targetPath, TBatchOperation operation)
{
    TBatchResult result;
    TRecordVisit visit(run, action, result);
    visit.Prepare(operation);
    TDVL target;
    // The target opens writable before any source is counted; if it fails, nothing is done.
    if (action == TAction::Copy && !openLibrary(target, targetPath, false)) {
        result.end = TBatchEnd::OpenFailed;
        result.error = targetPath;
        return result;
    }
    const std::vector<TBatchSource> opened
        = countSources(run, sources, action == TAction::Copy ? canonical(targetPath) : QString(), result);
    // Without the callback, any library that failed to open ends the run before a record is
    // visited.
    if (!result.leftOut.isEmpty() && !run.openFailed) {
        result.end = TBatchEnd::OpenFailed;
        result.error = result.leftOut.front();
        return result;
    }
    visit.Begin();
    visitSources(run, visit, result, opened, action, target, targetPath);
    visit.Finish();
    return result;
}

} // namespace

TBatchEnd StartBatchScript(TScriptState& script, QString& error)
{
    // RunHook tells a missing hook apart from a failing one; a missing ScriptStart lets the run go
    // ahead.
    const TScriptState::THookOutcome outcome = script.RunHook(QStringLiteral("ScriptStart"), {}, 1);
    switch (outcome.kind) {
    case TScriptState::THookOutcome::TKind::Absent:
        return TBatchEnd::Done;
    case TScriptState::THookOutcome::TKind::Failed:
        error = outcome.error;
        return TBatchEnd::StartFailed;
    case TScriptState::THookOutcome::TKind::Returned:
        break;
    }
    const bool* b = std::get_if<bool>(&outcome.value.value);
    // Only nil or false declines; any other value, e.g. the number 0 or true, goes ahead.
    return outcome.value.IsNil() || (b && !*b) ? TBatchEnd::Declined : TBatchEnd::Done;
}

// The hook's result is ignored.
void EndBatchScript(TScriptState& script) { script.CallHook(QStringLiteral("ScriptEnd"), {}, 0); }

TBatchResult BatchCopy(TBatchRun& run, const std::vector<TBatchSource>& sources, const QString& target,
                       TBatchOperation operation)
{
    return runJudged(run, sources, TAction::Copy, target, operation);
}

TBatchResult BatchDelete(TBatchRun& run, const std::vector<TBatchSource>& sources)
{
    return runJudged(run, sources, TAction::Delete, {}, TBatchOperation::Delete);
}

TBatchResult BatchFilter(TBatchRun& run, const std::vector<TBatchSource>& sources)
{
    return runJudged(run, sources, TAction::Filter, {}, TBatchOperation::Filter);
}

TBatchResult BatchSelect(TBatchRun& run, const QString& library, const QList<int>& rows)
{
    // One source whose rows are used as given (`all` false).
    return runJudged(run, {TBatchSource{library, rows, false}}, TAction::Select, {}, TBatchOperation::Select);
}

TBatchResult BatchSort(TBatchRun& run, const QString& path, const QList<int>& rows)
{
    TBatchResult result;
    TDVL library;
    // Read-only: the sort changes no record, only the order of the returned rows.
    if (!openLibrary(library, path, true)) {
        result.end = TBatchEnd::OpenFailed;
        result.error = path;
        return result;
    }
    // Each record is read once and keeps its handle for the whole sort, so a
    // comparison costs one call of the script, not two library reads.
    struct TKey {
        int row;
        TMoveManage* record; // null: unreadable, compares as equal to everything
        void* handle;
    };
    std::vector<std::unique_ptr<TMoveManage>> records;
    std::vector<TKey> keys;
    result.total = int(rows.size());
    for (const int row : rows) {
        auto record = std::make_unique<TMoveManage>();
        // Out-of-range or unreadable rows still take part, as keys with a null record.
        const bool read = row >= 0 && row < library.RecordCount() && readRecord(library, row, *record, false);
        TMoveManage* p = read ? record.get() : nullptr;
        keys.push_back({row, p, p ? run.script.Handles().ProgramManager(*p) : nullptr});
        // `records` owns every manager, readable or not, so the key pointers and handles stay
        // valid through the sort.
        records.push_back(std::move(record));
    }
    // Every record is already in memory, so the library is closed before the script runs.
    library.Close();
    MergeSortStable(keys, [&](const TKey& a, const TKey& b) {
        if (!a.record || !b.record)
            return 0;
        const std::optional<TScriptValue> value
            = run.script.CallHook(QStringLiteral("MenuExecute"), {a.handle, b.handle}, 1);
        const double* number = value ? std::get_if<double>(&value->value) : nullptr;
        // The hook's number is reduced to its sign, e.g. -2.5 gives -1; NaN, non-numbers and no
        // result give 0.
        return !number || std::isnan(*number) ? 0 : *number < 0 ? -1 : *number > 0 ? 1 : 0;
    });
    for (const auto& record : records)
        run.script.Handles().ReleaseProgramManager(*record);
    for (const TKey& key : keys)
        result.rows << key.row;
    result.visited = result.total;
    return result;
}

std::vector<TBatchSource> LibrariesBelow(const QString& folder, const QString& target)
{
    // The target's canonical path is computed once; each library found is compared with it.
    const QString skip = target.isEmpty() ? QString() : canonical(target);
    std::vector<TBatchSource> sources;
    for (const QString& path : FilesBelow(folder, {QStringLiteral("*.dvl")}))
        if (skip.isEmpty() || canonical(path) != skip)
            sources.push_back({path, {}, true});
    return sources;
}

} // namespace dv
