/*
 * Shared helpers of `dvtool lib`, the small sub-commands create, list, rm and compact, and the
 * table that dispatches `lib`. openLibrary sets a TDVL's file name and mode and opens it, waiting
 * while another program holds it. It prints the reason when the open fails, so every sub-command
 * calls it first and just returns ExitFailure on false. recordArg turns an index or GUID argument
 * into a record index, or a negative value after printing why. runLib hands its arguments to
 * runSubcommand, which picks a sub-command by the first argument and passes it the rest; a missing
 * or unknown name prints the usage of `lib`.
 */
#include "LibCommand.h"

#include "Command.h"
#include "ProgressLine.h"

#include "library/LibraryOpenWait.h"

#include <QFileInfo>

#include <optional>

namespace dv::tool {

void libError(const QString& text) { err(QStringLiteral("dvtool lib: ") + text); }

// Each phrase follows "path: " in a message. A value outside the cases falls through to "status"
// followed by its integer.
QString libraryStatusText(TDVLStatus status)
{
    switch (status) {
    case lsOK:
        return QStringLiteral("a library");
    case lsNoFileName:
        return QStringLiteral("no file name");
    case lsCreateFailed:
        return QStringLiteral("cannot be created");
    case lsCannotOpen:
        return QStringLiteral("cannot be opened for reading");
    case lsOpenFailed:
        return QStringLiteral("cannot be opened in this mode, or its entry table is damaged");
    case lsNotLibrary:
        return QStringLiteral("not a library file, or cut short");
    case lsOldFormat:
        return QStringLiteral("a library of the older format");
    case lsVersionTooNew:
        return QStringLiteral("written by a newer program");
    case lsNotFound:
        return QStringLiteral("does not exist");
    }
    return QStringLiteral("status %1").arg(int(status));
}

// The progress line is built only on the first wait callback, sized by LibraryWaitMs so it shows
// the milliseconds waited against the limit. The callback always returns true.
bool openLibrary(TDVL& library, const QString& path, bool readOnly, bool create)
{
    library.FileName = path;
    library.ReadOnly = readOnly;
    std::optional<ProgressLine> progress;
    const TDVLStatus status = OpenLibraryWaiting(library, create, LibraryWaitMs, [&](int waitedMs) {
        if (!progress)
            progress.emplace(QStringLiteral("waiting for another program to finish with %1, ms").arg(path),
                             LibraryWaitMs);
        progress->step(waitedMs);
        return true;
    });
    // The progress line is dropped before any error is printed.
    progress.reset();
    if (status == lsOK)
        return true;
    // A file held by another program gets its own message. For a read-only open only a writer is
    // named; for a writable open, a writer or a reader.
    if (library.HeldByAnother())
        libError(QStringLiteral("%1: another program is %2 this library; try again when it has finished")
                     .arg(path, readOnly ? QStringLiteral("writing") : QStringLiteral("writing or reading")));
    else
        libError(QStringLiteral("%1: %2").arg(path, libraryStatusText(status)));
    return false;
}

// Text that toInt accepts is always taken as an index, so an all-digit GUID is read as an index.
// "-1" is a number and fails the range test. Any other text is looked up as a GUID.
int recordArg(TDVL& library, const QString& arg)
{
    bool number = false;
    const int index = arg.toInt(&number);
    if (!number) {
        const int found = library.IndexOfGuid(arg);
        if (found < 0)
            libError(QStringLiteral("no record with GUID %1").arg(arg));
        // Negative when no record has that GUID; callers test for < 0.
        return found;
    }
    if (index < 0 || index >= library.RecordCount()) {
        libError(QStringLiteral("no record %1 (the library holds %2)").arg(index).arg(library.RecordCount()));
        return -1;
    }
    return index;
}

// For example "img/a.png" becomes "img\a.png", the stored form.
QString resourceNameArg(const QString& arg) { return QString(arg).replace(u'/', u'\\'); }

// Dereferences find's result, so the `lib` entry made by the registrar below must exist.
int libUsage() { return usageError(*CommandRegistry::instance().find(QStringLiteral("lib"))); }

// The first entry whose name equals args[0] runs, given args.mid(1): "rm LIB 3" passes {"LIB",
// "3"}. Empty args give usage.
int runSubcommand(const QStringList& args, std::initializer_list<LibSubcommand> table)
{
    for (const LibSubcommand& sub : table)
        if (!args.isEmpty() && args[0] == QLatin1String(sub.name))
            return sub.run(args.mid(1));
    return libUsage();
}

namespace {

int runCreate(const QStringList& args)
{
    if (args.size() != 1)
        return libUsage();
    // An existing path is refused, so create never opens a library that is already there, even
    // though openLibrary is called with create.
    if (QFileInfo::exists(args[0])) {
        libError(QStringLiteral("%1 already exists").arg(args[0]));
        return ExitFailure;
    }
    TDVL library;
    if (!openLibrary(library, args[0], false, true))
        return ExitFailure;
    out(QStringLiteral("%1: new library, change GUID %2").arg(args[0], library.GetLibraryGuid()));
    return ExitOk;
}

// Prints one tab-separated line per record: index, GUID, title, "red - black" and size. A record
// whose header cannot be read is still listed, with "?" for players, and makes the exit a failure.
int runList(const QStringList& args)
{
    if (args.size() != 1)
        return libUsage();
    TDVL library;
    if (!openLibrary(library, args[0], true))
        return ExitFailure;
    int unreadable = 0;
    for (int i = 0; i < library.RecordCount(); ++i) {
        TXQDataHeader header;
        QString players = QStringLiteral("?");
        if (library.ReadRecordHeader(i, header))
            players = header.red + QStringLiteral(" - ") + header.black;
        else
            ++unreadable;
        out(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                .arg(i)
                .arg(library.RecordGuid(i), library.RecordTitle(i), players)
                .arg(library.RecordSize(i)));
    }
    if (unreadable)
        libError(QStringLiteral("%1: %2 record headers cannot be read").arg(args[0]).arg(unreadable));
    return unreadable ? ExitFailure : ExitOk;
}

int runRemove(const QStringList& args)
{
    if (args.size() != 2)
        return libUsage();
    TDVL library;
    if (!openLibrary(library, args[0], false))
        return ExitFailure;
    const int index = recordArg(library, args[1]);
    if (index < 0)
        return ExitBadInput;
    // The GUID is taken before deleting, because afterwards the index names another record or
    // none.
    const QString guid = library.RecordGuid(index);
    if (!library.DeleteRecord(index, true)) {
        libError(QStringLiteral("%1: the record cannot be deleted").arg(args[0]));
        return ExitFailure;
    }
    out(QStringLiteral("deleted record %1 %2; %3 records left").arg(index).arg(guid).arg(library.RecordCount()));
    return ExitOk;
}

int runCompact(const QStringList& args)
{
    if (args.size() != 1)
        return libUsage();
    TDVL library;
    if (!openLibrary(library, args[0], false))
        return ExitFailure;
    // The size is read before compacting; the later fresh QFileInfo gives the new size for the
    // "before -> after" line.
    const qint64 before = QFileInfo(args[0]).size();
    if (!library.CompactionNeeded()) {
        out(QStringLiteral("%1: nothing to compact (%2 bytes)").arg(args[0]).arg(before));
        return ExitOk;
    }
    if (!library.Compact()) {
        libError(QStringLiteral("%1: compaction failed; the library is unchanged").arg(args[0]));
        return ExitFailure;
    }
    out(QStringLiteral("%1: %2 -> %3 bytes").arg(args[0]).arg(before).arg(QFileInfo(args[0]).size()));
    return ExitOk;
}

int runLib(const QStringList& args)
{
    // Names are compared exactly and the first match wins, so each name must appear once.
    return runSubcommand(args, {{"create", runCreate},
                                {"add", runLibAdd},
                                {"list", runList},
                                {"get", runLibGet},
                                {"rm", runRemove},
                                {"res", runLibResources},
                                {"compact", runCompact},
                                {"check", runLibCheck},
                                {"info", runLibInfo},
                                {"header", runLibHeader}});
}

// Usage and description shown for `dvtool lib`; libUsage finds this entry by the name "lib".
const CommandRegistrar registrar(
    {QStringLiteral("lib"),
     QStringLiteral("create LIB | add LIB FILES... | list LIB | get LIB INDEX|GUID OUT | rm LIB INDEX|GUID |\n"
                    "      res add LIB FILES... [--base FOLDER] | res get LIB NAME OUT|- | res rm LIB NAME | "
                    "res list LIB |\n      compact LIB | check LIB |\n"
                    "      info LIB [--name|--from|--creator|--email|--memo TEXT]... [--order N] |\n"
                    "      header LIB INDEX|GUID [--FIELD TEXT]... (FIELD: script, name, red, black, ...)"),
     QStringLiteral("library files (.dvl): create, add records of any readable format, list, export one "
                    "record in any writable format, delete, resources, compact, check, show or set the "
                    "library's information and display order, show or set a record's header texts"),
     runLib});

} // namespace

} // namespace dv::tool
