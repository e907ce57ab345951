// dvtool lib add / get: records into and out of a library.

#include "Command.h"
#include "LibCommand.h"
#include "ProgressLine.h"
#include "RecordFileArg.h"

#include "Registry.h"
#include "formats/FileCtrlManage.h"
#include "library/DVLRecordStore.h"
#include "library/RecordImport.h"

#include <QFileInfo>

#include <optional>

namespace dv::tool {

namespace {

// Text for one import problem, printed after the file (and game) it concerns.
QString problemText(const TRecordImportProblem& p)
{
    switch (p.kind) {
    case TRecordImportProblem::NoFormat:
        return QStringLiteral("no record format reads '%1' files").arg(QFileInfo(p.file).suffix());
    case TRecordImportProblem::NotRead: {
        // The format's error text for the result, with the detail appended after a space when
        // there is one.
        const QString text = GetXQFileErrorText(p.result, lgSimplified);
        return p.detail.isEmpty() ? text : text + QLatin1Char(' ') + p.detail;
    }
    case TRecordImportProblem::MovesDropped:
        // Moves dropped does not always mean the record was lost: "; not stored" is added only
        // when p.stored is false.
        return QStringLiteral("%1 (%2 moves dropped%3)")
            .arg(droppedMovesMessage())
            .arg(p.droppedMoves)
            .arg(p.stored ? QString() : QStringLiteral("; not stored"));
    case TRecordImportProblem::NotStored:
        return QStringLiteral("the record cannot be stored in the library");
    }
    // A kind outside the cases yields empty text.
    return QString();
}

} // namespace

int runLibAdd(const QStringList& args)
{
    if (args.size() < 2)
        return libUsage();
    TDVL library;
    // Opened with create, so records can be added to a library that does not exist yet.
    if (!openLibrary(library, args[0], false, true))
        return ExitFailure;
    const auto registry = makeRegistry();
    std::optional<ProgressLine> progress;
    TRecordImportOptions options;
    // A tool keeps what the file says and what the rules allow of it.
    options.keepCutRecords = true;
    options.keepFileHeader = true;
    // The progress line is built at the first callback, sized by the total it reports.
    options.progress = [&](int done, int total) {
        if (!progress)
            progress.emplace(QStringLiteral("adding"), total);
        progress->step(done);
    };
    options.report = [&](const TRecordImportProblem& p) {
        // Only files holding several games name the game, counted from 1: game index 1 of 3 prints
        // "game 2 of 3".
        const QString where = p.games > 1 ? QStringLiteral("%1 (game %2 of %3)").arg(p.file).arg(p.game + 1).arg(p.games)
                                          : p.file;
        libError(QStringLiteral("%1: %2").arg(where, problemText(p)));
    };
    const TRecordImportCounts counts = ImportRecordFiles(library, *registry, args.mid(1), options);
    progress.reset();
    out(QStringLiteral("%1: %2 added, %3 replaced, %4 failed; %5 records")
            .arg(args[0])
            .arg(counts.added)
            .arg(counts.replaced)
            .arg(counts.failed)
            .arg(library.RecordCount()));
    // Any failed record makes the exit a failure; added and replaced both count as success.
    return counts.failed ? ExitFailure : ExitOk;
}

int runLibGet(const QStringList& args)
{
    if (args.size() != 3)
        return libUsage();
    const QString& path = args[0];
    const QString& output = args[2];
    int index;
    {
        TDVL library;
        if (!openLibrary(library, path, true))
            return ExitFailure;
        index = recordArg(library, args[1]);
        if (index < 0)
            return ExitBadInput;
    }
    const auto registryOwner = makeRegistry();
    TFileCtrlManage& registry = *registryOwner;
    registry.SetFileName(output);
    // The writer is chosen from the output name before the record is read, so an unwritable
    // extension stops before any loading.
    TXQFile* format = registry.FindFormat(false);
    if (!format) {
        libError(QStringLiteral("no record format writes '%1'").arg(output));
        return ExitBadInput;
    }

    // The record comes through the registry as the program loads it.
    TMoveManage record;
    record.KeepsUndo = false;
    record.NewRecord();
    // The registry is pointed back at the library and the record index for the load.
    registry.SetFileName(path);
    registry.SetRecordIndex(index);
    QString message;
    if (!registry.LoadRecord(record.header, record.rootmovenode(), message)) {
        libError(message);
        return ExitFailure;
    }
    // Writers of other formats need the moves' names and pieces; the header
    // stays as stored.
    const TXQDataHeader stored = record.header;
    record.ValidateTree();
    record.header = stored;
    const TXQFileResult result = format->SaveToFile(output, record.header, record.rootmovenode());
    if (result != xrOK) {
        libError(QStringLiteral("%1: %2").arg(output, formatFailureMessage(*format, result)));
        return ExitFailure;
    }
    // Reports the index, the record's GUID, the output file and the writer's filter text.
    out(QStringLiteral("record %1 (%2) -> %3: %4")
            .arg(index)
            .arg(record.header.guid, output, format->GetFilterText(lgSimplified)));
    return ExitOk;
}

} // namespace dv::tool
