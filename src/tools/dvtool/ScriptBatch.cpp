/*
 * Runs a judge, filter or compare Lua script over a library file without the window. The script is
 * loaded and its MenuOpen hook run, and StartBatchScript must accept. Then BatchFilter,
 * BatchSelect or BatchSort runs with terminal progress and a matched callback that prints rows.
 * EndBatchScript closes the run. Record lines go to stdout and the summary and errors to stderr.
 */
#include "ScriptBatch.h"

#include "Command.h"
#include "TerminalProgress.h"

#include "library/DVLrw.h"
#include "scripting/BatchOperation.h"
#include "scripting/LuaControl.h"
#include "scripting/LuaException.h"

#include <QFileInfo>

#include <cstdio>

namespace dv::tool {

namespace {

void printRow(int row, const QString& guid, const QString& title)
{
    // A line reads like "3<TAB>guid<TAB>title" in UTF-8. It is not flushed here; stdout is flushed
    // once after the batch ends.
    const QByteArray line = (QString::number(row) + u'\t' + guid + u'\t' + title + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

// The stored order's rows with their GUIDs and titles, for the sort's output.
bool printSorted(const QString& path, const QList<int>& rows)
{
    TDVL library;
    library.FileName = path;
    library.ReadOnly = true;
    // The library opens read-only. Any result other than lsOK returns false with nothing printed.
    if (library.Open(false) != lsOK)
        return false;
    for (const int row : rows)
        printRow(row, library.RecordGuid(row), library.RecordTitle(row));
    return true;
}

} // namespace

int RunBatchScript(TLuaControl& host, const QString& kind, const QString& script, const QString& path)
{
    const QString library = QFileInfo(path).absoluteFilePath();
    std::unique_ptr<TScriptState> state;
    try {
        state = host.NewState();
        if (!state->RunFile(QFileInfo(script).absoluteFilePath())) {
            err(QStringLiteral("dvtool script: %1 is empty").arg(script));
            return ExitFailure;
        }
        const TScriptState::THookOutcome open = state->RunHook(QStringLiteral("MenuOpen"), {}, 0);
        if (open.kind == TScriptState::THookOutcome::TKind::Failed) {
            err(QStringLiteral("dvtool script: MenuOpen failed: ") + open.error);
            return ExitBadInput;
        }
    } catch (const ELuaException& e) {
        err(e.Message());
        return ExitBadInput;
    }

    QString error;
    // Only StartFailed and Declined stop here; every other result goes on to the batch.
    switch (StartBatchScript(*state, error)) {
    case TBatchEnd::StartFailed:
        err(QStringLiteral("dvtool script: ScriptStart failed: ") + error);
        return ExitBadInput;
    case TBatchEnd::Declined:
        err(QStringLiteral("dvtool script: ScriptStart declined; nothing done"));
        return ExitFailure;
    default:
        break;
    }
    TerminalProgress progress(QFileInfo(script).fileName());
    TBatchRun run{*state, QFileInfo(script).fileName(), progress, {}, {}};
    run.matched = [](const QString&, int row, const QString& guid, const QString& title) { printRow(row, guid, title); };
    TBatchResult result;
    if (kind == QLatin1String("filter")) {
        // filter passes the whole library as one source. judge and compare get the row list built
        // below.
        result = BatchFilter(run, {TBatchSource{library, {}, true}});
    } else {
        QList<int> rows;
        {
            TDVL counted;
            counted.FileName = library;
            counted.ReadOnly = true;
            if (counted.Open(false) == lsOK)
                for (int i = 0; i < counted.RecordCount(); ++i)
                    rows << i;
        }
        if (kind == QLatin1String("judge"))
            result = BatchSelect(run, library, rows);
        else
            result = BatchSort(run, library, rows);
        // For compare, the sorted rows are printed only after a run that ended Done, by opening
        // the library again. Failing to reopen turns the result into OpenFailed.
        if (kind != QLatin1String("judge") && result.end == TBatchEnd::Done && !printSorted(library, result.rows))
            result.end = TBatchEnd::OpenFailed;
    }
    // EndBatchScript runs whatever the batch result was, before that result is reported.
    EndBatchScript(*state);
    std::fflush(stdout);

    switch (result.end) {
    case TBatchEnd::OpenFailed:
        err(QStringLiteral("dvtool script: cannot open the library %1").arg(result.error));
        return ExitFailure;
    case TBatchEnd::WriteFailed:
        // result.changed counts the records already rewritten when the write was refused.
        err(QStringLiteral("dvtool script: %1 refused a change; %2 records were rewritten before, the others are as they were")
                .arg(result.error)
                .arg(result.changed));
        return ExitFailure;
    default:
        break;
    }
    if (kind == QLatin1String("judge"))
        err(QStringLiteral("%1 of %2 records match").arg(result.matched).arg(result.total));
    else if (kind == QLatin1String("filter"))
        err(QStringLiteral("%1 of %2 records rewritten").arg(result.changed).arg(result.total));
    else
        err(QStringLiteral("%1 records sorted").arg(result.total));
    return ExitOk;
}

} // namespace dv::tool
