// dvtool export: a record as the text of the text or the DhtmlXQ exporter,
// printed or written to a file.

#include "Command.h"
#include "FormatOption.h"
#include "LibraryExportCommand.h"
#include "RecordFileArg.h"

#include "Registry.h"
#include "core/FileReplace.h"
#include "core/SameFile.h"
#include "importexport/ExportManage.h"

namespace dv::tool {

namespace {

// In the exporters' registry order, so that a name's place is its number.
const QStringList ExportFormats = {QStringLiteral("text"), QStringLiteral("dhtmlxq")};

void exportError(const QString& text) { err(QStringLiteral("dvtool export: ") + text); }

int runExport(const QStringList& args)
{
    if (isLibraryExport(args))
        return runLibraryExport(args);
    const FormatOption format = takeFormatOption(args, ExportFormats);
    if (format.number < 0 || format.rest.isEmpty() || format.rest.size() > 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("export")));
    const QString& input = format.rest[0];
    const QString output = format.rest.value(1);
    if (!output.isEmpty() && NamesSameFile(input, output)) {
        exportError(QStringLiteral("%1 and %2 are the same file; write the text to another file").arg(input, output));
        return ExitBadInput;
    }

    TMoveManage record;
    LoadedRecord loaded;
    QString error;
    if (!loadRecordFile(input, record, loaded, error)) {
        exportError(QStringLiteral("%1: %2").arg(input, error));
        return ExitBadInput;
    }
    if (loaded.nodesKept < loaded.nodesRead)
        exportError(QStringLiteral("%1: %2 (%3 moves dropped)")
                        .arg(input, droppedMovesMessage())
                        .arg(loaded.nodesRead - loaded.nodesKept));

    // The opening as the program shows it: worked out anew, as opening a
    // record in the window and importing one do, so that an exported text
    // read back and exported again says the same.
    record.ClassifyECCO();
    const auto exporters = makeExporters();
    const QString text = exporters->Exporter(format.number)->Export(record);
    if (text.isEmpty()) {
        exportError(QStringLiteral("%1: the %2 exporter gives no text for this record").arg(input, format.name));
        return ExitFailure;
    }
    if (output.isEmpty()) {
        out(text);
        return ExitOk;
    }
    // UTF-8, which the importers and web pages read; the lines end as the
    // exporter ends them (CR LF).
    if (!WriteFileAtomically(output, text.toUtf8())) {
        exportError(QStringLiteral("%1: %2").arg(output, GetXQFileErrorText(xrFileWriteError, lgSimplified)));
        return ExitFailure;
    }
    out(QStringLiteral("%1 -> %2: %3 characters").arg(input, output).arg(text.size()));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("export"),
                                  QStringLiteral("--format text|dhtmlxq RECORD [OUT] | LIB --format pgn|xqf|dvr|dvf|txt DIR"),
                                  QStringLiteral("a record file's (first) game as the text of the program's text or "
                                                 "DhtmlXQ export, printed or written to OUT in UTF-8; or every record "
                                                 "of a library as a record file in DIR, named after its title, never "
                                                 "replacing a file"),
                                  runExport});

} // namespace

} // namespace dv::tool
