// dvtool merge-copy / dedupe-copy: every record, or one of each group of
// records that end alike, from many libraries into one.

#include "Command.h"
#include "LibrarySources.h"
#include "TerminalProgress.h"

#include "library/CopyWithoutDuplicates.h"
#include "library/MergeCopy.h"

namespace dv::tool {

namespace {

// Arguments are TARGET then sources; sources are expanded by librarySources, so a folder adds
// every library below it.
int runMergeCopy(const QStringList& args)
{
    if (args.size() < 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("merge-copy")));
    TerminalProgress progress(QStringLiteral("libraries"));
    const TMergeCopyResult result = MergeCopy(librarySources(args.mid(1)), args[0], &progress);
    // When the target does not open, nothing is copied and the counts are not printed.
    if (!result.targetOpened) {
        err(QStringLiteral("dvtool merge-copy: %1 cannot be opened for writing; nothing was copied").arg(args[0]));
        return ExitFailure;
    }
    out(QStringLiteral("%1: %2 records copied, %3 failed, %4 libraries did not open")
            .arg(args[0])
            .arg(result.copied)
            .arg(result.failed)
            .arg(result.sourcesMissed));
    // Fails when any record failed to copy or any source did not open.
    return result.failed || result.sourcesMissed ? ExitFailure : ExitOk;
}

int runDedupeCopy(const QStringList& args)
{
    if (args.size() < 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("dedupe-copy")));
    TerminalProgress progress(QStringLiteral("records"));
    const TCopyWithoutDuplicatesResult result =
        CopyWithoutDuplicates(librarySources(args.mid(1)), args[0], &progress);
    if (!result.targetOpened) {
        // The report is printed even when the target fails to open, if there is one.
        if (!result.report.isEmpty())
            out(result.report);
        err(QStringLiteral("dvtool dedupe-copy: %1 cannot be opened for writing; nothing was copied").arg(args[0]));
        return ExitFailure;
    }
    // An empty report is replaced by a fixed completion message.
    out(result.report.isEmpty() ? QStringLiteral("复制完成, 所有棋谱被复制.") : result.report);
    out(QStringLiteral("%1: %2 records copied, %3 duplicates and %4 records left out")
            .arg(args[0])
            .arg(result.copied)
            .arg(result.rejected)
            .arg(result.prefiltered));
    // Once the target opens, the exit is always success, unlike merge-copy; rejected and
    // prefiltered records are only reported.
    return ExitOk;
}

// Registers merge-copy with its usage, its description and runMergeCopy.
const CommandRegistrar mergeCopy({QStringLiteral("merge-copy"), QStringLiteral("TARGET SOURCES..."),
                                  QStringLiteral("copy every record of the source libraries (or of every library "
                                                 "below a source folder) into the target library"),
                                  runMergeCopy});

// Registers dedupe-copy the same way, with runDedupeCopy.
const CommandRegistrar dedupeCopy({QStringLiteral("dedupe-copy"), QStringLiteral("TARGET SOURCES..."),
                                   QStringLiteral("copy one record of each group of records that end alike (the most "
                                                  "annotated) into the target library, and print the report"),
                                   runDedupeCopy});

} // namespace

} // namespace dv::tool
