// dvtool import: other programs' and web pages' text into a record file or,
// every game of a file or of the text files and pages below a folder, into a
// library.

#include "Command.h"
#include "FormatOption.h"
#include "LibCommand.h"
#include "ProgressLine.h"

#include "Registry.h"
#include "core/SameFile.h"
#include "importexport/ImportFiles.h"
#include "importexport/ImportManage.h"
#include "record/MoveManage.h"

#include <QFileInfo>

#include <optional>

namespace dv::tool {

namespace {

// In the importers' registry order, so that a name's place is its number.
const QStringList ImportFormats = {QStringLiteral("applet"), QStringLiteral("text"), QStringLiteral("dhtmlxq")};

// Dereferences the registry lookup; "import" is registered at the end of this file.
const Command& importCommand() { return *CommandRegistry::instance().find(QStringLiteral("import")); }

void importError(const QString& text) { err(QStringLiteral("dvtool import: ") + text); }

int importIntoLibrary(TXQImport& importer, const QString& input, const QString& output)
{
    // A folder is expanded by ImportFolderFiles; a single file becomes a one-item list.
    const QStringList files = QFileInfo(input).isDir() ? ImportFolderFiles(input) : QStringList{input};
    TDVL library;
    if (!openLibrary(library, output, false, true))
        return ExitFailure;
    TImportFileSource source(importer);
    // The progress line is made inside the first callback because the total is only known once
    // ImportRecordFiles reports it.
    std::optional<ProgressLine> progress;
    TRecordImportOptions options;
    // As the program's folder import: a record without a title is named
    // after its file.
    options.titleWithExtension = true;
    options.progress = [&](int done, int total) {
        if (!progress)
            progress.emplace(QStringLiteral("importing"), total);
        progress->step(done);
    };
    options.report = [&](const TRecordImportProblem& p) {
        // The 1-based game position is added only for files with more than one game, e.g. "a.txt
        // (game 2 of 5)".
        const QString where = p.games > 1 ? QStringLiteral("%1 (game %2 of %3)").arg(p.file).arg(p.game + 1).arg(p.games)
                                          : p.file;
        // The importer's own detail is preferred; the generic text for the result code is used
        // only when there is no detail.
        importError(QStringLiteral("%1: %2").arg(where, p.detail.isEmpty() ? GetXQFileErrorText(p.result, lgSimplified)
                                                                              : p.detail));
    };
    const TRecordImportCounts counts = ImportRecordFiles(library, source, files, options);
    // Resetting destroys the progress line before the summary is printed.
    progress.reset();
    out(QStringLiteral("%1 -> %2: %3 files, %4 added, %5 replaced, %6 failed; %7 records")
            .arg(input, output)
            .arg(files.size())
            .arg(counts.added)
            .arg(counts.replaced)
            .arg(counts.failed)
            .arg(library.RecordCount()));
    // Only failures affect the exit code; added and replaced records do not.
    return counts.failed ? ExitFailure : ExitOk;
}

int importIntoFile(TXQImport& importer, const QString& input, const QString& output)
{
    // A folder cannot go into a single record file, so it is refused here before any format is
    // looked up.
    if (QFileInfo(input).isDir()) {
        importError(QStringLiteral("%1 is a folder; a folder imports into a library (.dvl)").arg(input));
        return ExitBadInput;
    }
    // The same-file check comes before anything is read or written.
    if (NamesSameFile(input, output)) {
        importError(QStringLiteral("%1 and %2 are the same file; write the record to another file").arg(input, output));
        return ExitBadInput;
    }
    const auto registry = makeRegistry();
    registry->SetFileName(output);
    TXQFile* target = registry->FindFormat(false);
    if (!target) {
        importError(QStringLiteral("no record format writes '%1'").arg(output));
        return ExitBadInput;
    }

    TImportFileSource source(importer);
    // The game count is used only for the warning printed after a successful write.
    const int games = source.GameCount(input);
    TMoveManage record;
    record.KeepsUndo = false;
    // Only game 0 is loaded; the other games are ignored here.
    const TXQFileResult read = source.LoadGame(input, 0, record.header, record.rootmovenode());
    if (read != xrOK) {
        const QString detail = source.LastErrorDetail();
        importError(QStringLiteral("%1: %2").arg(input, detail.isEmpty() ? GetXQFileErrorText(read, lgSimplified) : detail));
        return ExitBadInput;
    }
    record.ValidateTree();
    if (record.header.name.isEmpty())
        record.header.name = QFileInfo(input).fileName();
    const TXQFileResult written = target->SaveToFile(output, record.header, record.rootmovenode());
    if (written != xrOK) {
        const QString detail = target->LastErrorDetail();
        const QString text = GetXQFileErrorText(written, lgSimplified);
        // Unlike a read error, a write error shows the generic text and the detail together when
        // there is a detail.
        importError(QStringLiteral("%1: %2").arg(output, detail.isEmpty() ? text : text + QLatin1Char(' ') + detail));
        return ExitFailure;
    }
    out(QStringLiteral("%1 -> %2: %3 nodes, %4").arg(input, output).arg(record.NodeCount()).arg(target->GetFilterText(lgSimplified)));
    // The warning about extra games follows a successful write and does not change the ExitOk
    // result.
    if (games > 1)
        importError(QStringLiteral("%1 holds %2 games; the first was written (import into a library for all)")
                        .arg(input)
                        .arg(games));
    return ExitOk;
}

int runImport(const QStringList& args)
{
    const FormatOption format = takeFormatOption(args, ImportFormats);
    // A known --format and exactly IN and OUT are required; for example, "--format csv a b" gives
    // number -1 and prints the usage.
    if (format.number < 0 || format.rest.size() != 2)
        return usageError(importCommand());
    const QString& input = format.rest[0];
    const QString& output = format.rest[1];
    // Input that does not exist is refused before any importer is made.
    if (!QFileInfo::exists(input)) {
        importError(QStringLiteral("%1 does not exist").arg(input));
        return ExitBadInput;
    }
    const auto importers = makeImporters();
    TXQImport& importer = *importers->Importer(format.number);
    // A .dvl output, in any case, imports every game into a library; any other suffix writes one
    // record file.
    if (QFileInfo(output).suffix().compare(QLatin1String("dvl"), Qt::CaseInsensitive) == 0)
        return importIntoLibrary(importer, input, output);
    return importIntoFile(importer, input, output);
}

const CommandRegistrar registrar({QStringLiteral("import"), QStringLiteral("--format text|dhtmlxq|applet IN OUT"),
                                  QStringLiteral("read the text of other programs or web pages (IN a file; into a "
                                                 "library, also a folder of .txt/.htm/.html files) into a record "
                                                 "file of OUT's format or, every game, into a library (.dvl)"),
                                  runImport});

} // namespace

} // namespace dv::tool
