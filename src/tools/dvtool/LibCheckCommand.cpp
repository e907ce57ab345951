// dvtool lib check: whether a library file opens and every entry reads.

#include "Command.h"
#include "LibCommand.h"
#include "ProgressLine.h"

#include "library/DVLReaders.h"

#include <QBuffer>

namespace dv::tool {

int runLibCheck(const QStringList& args)
{
    if (args.size() != 1)
        return libUsage();
    const QString& path = args[0];
    // CheckLibraryFile runs before any open, so a file that is not a library is reported with its
    // status text and openLibrary is never reached.
    const TDVLStatus status = CheckLibraryFile(path);
    if (status != lsOK) {
        out(QStringLiteral("%1: %2").arg(path, libraryStatusText(status)));
        return ExitFailure;
    }
    TDVL library;
    // Read-only open; openLibrary has already printed why when it fails, so only the exit code is
    // left to return here.
    if (!openLibrary(library, path, true))
        return ExitFailure;
    TDVLInfo info;
    library.ReadInfo(info);
    // The last two arguments fill %6 and %7 together: the change GUID, then ", wants compacting"
    // or an empty string when no compaction is needed.
    out(QStringLiteral("%1: \"%2\", %3 records, %4 resources, %5 entries, change GUID %6%7")
            .arg(path, info.Name)
            .arg(library.RecordCount())
            .arg(library.ResourceCount())
            .arg(library.Capacity())
            .arg(library.GetLibraryGuid(),
                 library.CompactionNeeded() ? QStringLiteral(", wants compacting") : QString()));

    int badRecords = 0;
    {
        // The inner block ends the progress line's scope before the resources are read.
        ProgressLine progress(QStringLiteral("reading records"), library.RecordCount());
        for (int i = 0; i < library.RecordCount(); ++i) {
            TXQDataHeader header;
            // A fresh root for each record, so one record's moves never feed into the next read.
            auto root = NewRootNode();
            if (!library.ReadRecord(i, header, *root)) {
                out(QStringLiteral("record %1 (%2) cannot be read").arg(i).arg(library.RecordGuid(i)));
                ++badRecords;
            }
            progress.step(i + 1);
        }
    }
    int badResources = 0;
    for (int i = 0; i < library.ResourceCount(); ++i) {
        TDVLResourceHeader header;
        // The buffer only collects the resource's bytes to prove they read; they are thrown away.
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        // When the header cannot be read, ReadResource is not tried and the resource counts as
        // bad.
        if (!library.GetResourceHeader(i, header) || !library.ReadResource(header.name, bytes)) {
            out(QStringLiteral("resource %1 (%2) cannot be read").arg(i).arg(header.name));
            ++badResources;
        }
    }
    // Any bad record or resource makes the whole check fail, even though every entry was tried.
    if (badRecords || badResources) {
        out(QStringLiteral("%1: %2 records and %3 resources cannot be read").arg(path).arg(badRecords).arg(badResources));
        return ExitFailure;
    }
    out(QStringLiteral("%1: every record and resource reads").arg(path));
    return ExitOk;
}

} // namespace dv::tool
