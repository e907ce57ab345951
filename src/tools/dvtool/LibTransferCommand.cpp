// dvtool lib add / get: records into and out of a library.

#include "Command.h"
#include "LibCommand.h"
#include "ProgressLine.h"
#include "RecordFileArg.h"

#include "Registry.h"
#include "formats/FileCtrlManage.h"
#include "library/DVLRecordStore.h"

namespace dv::tool {

int runLibAdd(const QStringList& args)
{
    if (args.size() < 2)
        return libUsage();
    TDVL library;
    if (!openLibrary(library, args[0], false, true))
        return ExitFailure;
    library.SetNameListMode(true);
    const QStringList files = args.mid(1);
    int added = 0;
    int failed = 0;
    {
        ProgressLine progress(QStringLiteral("adding"), files.size());
        for (const QString& file : files) {
            TMoveManage record;
            LoadedRecord loaded;
            QString error;
            if (!loadRecordFile(file, record, loaded, error)) {
                libError(QStringLiteral("%1: %2").arg(file, error));
                ++failed;
            } else if (!library.AddRecord(record.header, record.rootmovenode())) {
                libError(QStringLiteral("%1: the record cannot be stored in %2").arg(file, args[0]));
                ++failed;
            } else {
                if (loaded.nodesKept < loaded.nodesRead)
                    libError(QStringLiteral("%1: %2 (%3 moves dropped)")
                                 .arg(file, droppedMovesMessage())
                                 .arg(loaded.nodesRead - loaded.nodesKept));
                ++added;
            }
            progress.step(added + failed);
        }
    }
    out(QStringLiteral("%1: %2 added, %3 failed; %4 records")
            .arg(args[0])
            .arg(added)
            .arg(failed)
            .arg(library.RecordCount()));
    return failed ? ExitFailure : ExitOk;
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
    TXQFile* format = registry.FindFormat(false);
    if (!format) {
        libError(QStringLiteral("no record format writes '%1'").arg(output));
        return ExitBadInput;
    }

    // The record comes through the registry as the program loads it.
    TMoveManage record;
    record.KeepsUndo = false;
    record.NewRecord();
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
        libError(QStringLiteral("%1: %2").arg(output, GetXQFileErrorText(result, lgSimplified)));
        return ExitFailure;
    }
    out(QStringLiteral("record %1 (%2) -> %3: %4")
            .arg(index)
            .arg(record.header.guid, output, format->GetFilterText(lgSimplified)));
    return ExitOk;
}

} // namespace dv::tool
