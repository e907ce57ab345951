/*
 * Implements the convert command: checks for exactly two distinct paths, picks a writing format
 * from the output name through the format registry, loads the input with loadRecordFile, saves the
 * header and whole move tree through that format and prints a summary. The format is looked up
 * before anything is read, so an output name that no format writes fails without loading the
 * input. A same-file pair or an unknown output format exits with ExitBadInput; a load or save
 * error exits with ExitFailure.
 */
#include "Command.h"
#include "RecordFileArg.h"

#include "Registry.h"
#include "core/SameFile.h"
#include "formats/FileCtrlManage.h"

namespace dv::tool {

namespace {

int runConvert(const QStringList& args)
{
    // Anything but exactly IN and OUT prints this command's usage, found under the name registered
    // at the end of this file.
    if (args.size() != 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("convert")));
    const QString& input = args[0];
    const QString& output = args[1];

    // Reading drops what the format or the rules refuse; writing that over
    // the input would silently take it out of the user's file.
    if (NamesSameFile(input, output)) {
        err(QStringLiteral("dvtool convert: %1 and %2 are the same file; write the converted record to another file")
                .arg(input, output));
        return ExitBadInput;
    }

    const auto registryOwner = makeRegistry();
    TFileCtrlManage& registry = *registryOwner;
    registry.SetFileName(output);
    // False is passed when asking for a format to write this name; the ecco command passes true
    // when it needs a format to read a file.
    TXQFile* target = registry.FindFormat(false);
    if (!target) {
        err(QStringLiteral("dvtool convert: no record format writes '%1'").arg(output));
        return ExitBadInput;
    }

    TMoveManage record;
    LoadedRecord loaded;
    QString error;
    if (!loadRecordFile(input, record, loaded, error)) {
        err(QStringLiteral("dvtool convert: %1: %2").arg(input, error));
        return ExitFailure;
    }
    // Dropped moves only draw a warning on stderr; the conversion goes on and can still exit with
    // ExitOk.
    if (loaded.nodesKept < loaded.nodesRead)
        err(QStringLiteral("dvtool convert: %1: %2 (%3 moves dropped)")
                .arg(input, droppedMovesMessage())
                .arg(loaded.nodesRead - loaded.nodesKept));

    // The whole tree under the root node is written, variations included.
    const TXQFileResult result = target->SaveToFile(output, record.header, record.rootmovenode());
    if (result != xrOK) {
        err(QStringLiteral("dvtool convert: %1: %2").arg(output, formatFailureMessage(*target, result)));
        return ExitFailure;
    }
    // The node count printed is nodesKept, so moves dropped on reading are not counted.
    out(QStringLiteral("%1 -> %2: %3 nodes, %4")
            .arg(input, output)
            .arg(loaded.nodesKept)
            .arg(target->GetFilterText(lgSimplified)));
    return ExitOk;
}

// The registrar is a namespace-scope object, so the command is registered during static
// initialisation, before any run function looks itself up by name.
const CommandRegistrar registrar({QStringLiteral("convert"), QStringLiteral("IN OUT"),
                                  QStringLiteral("convert a record file to another format, chosen by the "
                                                 "output's extension (.dvr, .dvf, ...)"),
                                  runConvert});

} // namespace

} // namespace dv::tool
