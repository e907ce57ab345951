// dvtool export LIB --format EXT DIR: every record of a library as a file of
// one record format.

#include "Command.h"
#include "LibraryExportCommand.h"
#include "Registry.h"
#include "TerminalProgress.h"

#include "library/DVLrw.h"
#include "library/RecordExport.h"

#include <QDir>

namespace dv::tool {

namespace {

// Prints the usage of `export` found in the command registry.
int usage() { return usageError(*CommandRegistry::instance().find(QStringLiteral("export"))); }

} // namespace

// The value after --format is compared in lower case, so "PGN" qualifies. When --format is the
// last argument, value() gives an empty string and the answer is false.
bool isLibraryExport(const QStringList& args)
{
    static const QStringList formats{QStringLiteral("pgn"), QStringLiteral("xqf"), QStringLiteral("dvr"),
                                     QStringLiteral("dvf"), QStringLiteral("txt")};
    const qsizetype at = args.indexOf(QStringLiteral("--format"));
    return at >= 0 && formats.contains(args.value(at + 1).toLower());
}

int runLibraryExport(const QStringList& args)
{
    // Only the exact form LIB --format EXT DIR is accepted.
    if (args.size() != 4 || args[1] != QLatin1String("--format"))
        return usage();
    const QString& library = args[0];
    const QString& folder = args[3];
    const auto registry = makeRegistry();
    // The writer is looked up by a made-up file name with the given extension, e.g. "x.pgn".
    TXQFile* format = registry->FormatFor(QStringLiteral("x.") + args[2], false);
    if (!format) {
        err(QStringLiteral("dvtool export: no record format writes '%1' files").arg(args[2]));
        return ExitBadInput;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        err(QStringLiteral("dvtool export: %1 cannot be made").arg(folder));
        return ExitFailure;
    }
    QList<int> indexes;
    {
        // The library is opened read-only just to list every record index, and closes before the
        // export opens it itself.
        TDVL lib;
        lib.FileName = library;
        lib.ReadOnly = true;
        if (lib.Open(false) != lsOK) {
            err(QStringLiteral("dvtool export: %1 does not open as a library").arg(library));
            return ExitFailure;
        }
        for (int i = 0; i < lib.RecordCount(); ++i)
            indexes << i;
    }
    // A tool never replaces a file: a record whose two names are taken is left out.
    const auto skipTaken = [](const QString& file) {
        err(QStringLiteral("dvtool export: %1 exists; the record is not written").arg(file));
        return TOverwriteAnswer::No;
    };
    TerminalProgress progress(QStringLiteral("exporting"));
    const TRecordExportResult result =
        ExportRecordFiles(library, indexes, folder, *format, *registry, skipTaken, &progress);
    out(QStringLiteral("%1 -> %2: %3 files written, %4 records skipped")
            .arg(library, folder)
            .arg(result.written.size())
            .arg(result.skipped));
    // Any skipped record makes the exit a failure, even when the rest were written.
    return result.skipped ? ExitFailure : ExitOk;
}


} // namespace dv::tool
