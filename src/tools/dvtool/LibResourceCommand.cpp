// dvtool lib res: the resource files of a library.

#include "Command.h"
#include "LibCommand.h"
#include "ProgressLine.h"

#include "library/DVLReaders.h"

#include "core/FileReplace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dv::tool {

namespace {

int addResources(const QStringList& given)
{
    QStringList args = given;
    QString base;
    const qsizetype option = args.indexOf(QStringLiteral("--base"));
    if (option >= 0) {
        if (option + 1 >= args.size())
            return libUsage();
        base = QDir(args[option + 1]).absolutePath() + u'/';
        args.remove(option, 2);
    }
    if (args.size() < 2)
        return libUsage();
    TDVL library;
    // Opened with create, so adding to a missing library makes a new one.
    if (!openLibrary(library, args[0], false, true))
        return ExitFailure;
    const QStringList files = args.mid(1);
    int failed = 0;
    ProgressLine progress(QStringLiteral("adding"), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo file(files[i]);
        // Without a base folder a resource is named after the file alone.
        const QString from = base.isEmpty() ? file.absolutePath() + u'/' : base;
        // A file that fails is counted and the rest are still added; any failure makes the exit a
        // failure.
        if (!library.AddResourceFile(file.absoluteFilePath(), from)) {
            libError(QStringLiteral("%1: cannot be read or stored").arg(files[i]));
            ++failed;
        }
        progress.step(i + 1);
    }
    out(QStringLiteral("%1: %2 added, %3 failed; %4 resources")
            .arg(args[0])
            .arg(files.size() - failed)
            .arg(failed)
            .arg(library.ResourceCount()));
    return failed ? ExitFailure : ExitOk;
}

// Arguments are LIB NAME OUT, where OUT "-" sends the bytes to standard output.
int getResource(const QStringList& args)
{
    if (args.size() != 3)
        return libUsage();
    // The stand-alone reader works while another program writes the library.
    QBuffer resource;
    resource.open(QIODevice::WriteOnly);
    // The command-line name has "/" turned into "\" to match stored names.
    if (!ReadResourceFromFile(args[0], resourceNameArg(args[1]), resource)) {
        libError(QStringLiteral("%1: no resource %2, or it cannot be read").arg(args[0], args[1]));
        return ExitFailure;
    }
    bool written = false;
    if (args[2] == QLatin1String("-")) {
        QFile output;
        // Standard output counts as written only when it opens, every byte is written and the
        // flush succeeds.
        written = output.open(stdout, QIODevice::WriteOnly) &&
                  output.write(resource.data()) == resource.data().size() && output.flush();
    } else {
        written = WriteFileAtomically(args[2], resource.data());
    }
    if (!written) {
        libError(QStringLiteral("%1: cannot be written").arg(args[2]));
        return ExitFailure;
    }
    return ExitOk;
}

int removeResource(const QStringList& args)
{
    if (args.size() != 2)
        return libUsage();
    TDVL library;
    if (!openLibrary(library, args[0], false))
        return ExitFailure;
    // The name is converted as in getResource; failure is reported as no such resource.
    if (!library.DeleteResource(resourceNameArg(args[1]), true)) {
        libError(QStringLiteral("%1: no resource %2").arg(args[0], args[1]));
        return ExitFailure;
    }
    out(QStringLiteral("deleted %1; %2 resources left").arg(args[1]).arg(library.ResourceCount()));
    return ExitOk;
}

int listResources(const QStringList& args)
{
    if (args.size() != 1)
        return libUsage();
    TDVL library;
    if (!openLibrary(library, args[0], true))
        return ExitFailure;
    // Prints index, stored name and size, tab-separated, one line per resource.
    for (int i = 0; i < library.ResourceCount(); ++i) {
        TDVLResourceHeader header;
        library.GetResourceHeader(i, header);
        out(QStringLiteral("%1\t%2\t%3").arg(i).arg(header.name).arg(header.size));
    }
    return ExitOk;
}

} // namespace

int runLibResources(const QStringList& args)
{
    // `res` dispatches like `lib`: "res rm LIB NAME" runs removeResource with {LIB, NAME}.
    return runSubcommand(args, {{"add", addResources}, {"get", getResource}, {"rm", removeResource},
                                {"list", listResources}});
}

} // namespace dv::tool
