// dvtool import-folder: a folder tree of record files as a tree of libraries.

#include "Command.h"
#include "Registry.h"

#include "importexport/PageRecordFiles.h"
#include "library/LibraryPaths.h"
#include "library/RecordFolderImport.h"

#include <QFileInfo>

namespace dv::tool {

namespace {

int runImportFolder(const QStringList& args)
{
    if (args.size() != 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("import-folder")));
    if (!QFileInfo(args[0]).isDir()) {
        err(QStringLiteral("dvtool import-folder: %1 is not a folder").arg(args[0]));
        return ExitBadInput;
    }
    // The list of libraries is taken before the import so that new ones can be told apart from
    // those already present.
    const QStringList before = ListLibraryFiles(args[1]);
    const auto registry = makeRegistry();
    const TPageRecordFiles pages;
    // Failure is reported as a library folder that could not be made, the only failure case this
    // command reports.
    if (!ImportRecordFolder(args[0], args[1], true, *registry, nullptr, pages.Extra())) {
        err(QStringLiteral("dvtool import-folder: a library folder below %1 cannot be made").arg(args[1]));
        return ExitFailure;
    }
    const QStringList after = ListLibraryFiles(args[1]);
    // A library counts as new if its path was missing from the list taken before the import.
    for (const QString& library : after)
        if (!before.contains(library))
            out(QStringLiteral("new library %1").arg(library));
    // The count is every library under LIBROOT after the import, including ones that were there
    // before.
    out(QStringLiteral("%1 -> %2: %3 libraries below the target").arg(args[0], args[1]).arg(after.size()));
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("import-folder"), QStringLiteral("SRC LIBROOT"),
                                  QStringLiteral("make one library of every folder below SRC that holds record "
                                                 "files or DhtmlXQ pages, mirroring the folders under LIBROOT"),
                                  runImportFolder});

} // namespace

} // namespace dv::tool
