// dvtool script: a Lua script run without the window, over the record
// session a file was opened in; the script's dva.print output is the
// command's output.

#include "Command.h"
#include "ConsoleDialogs.h"
#include "ScriptBatch.h"

#include "app/ProgramFolder.h"
#include "app/RegData.h"
#include "app/shell/ProgramFolders.h"
#include "app/shell/RecordSession.h"
#include "scripting/LuaControl.h"
#include "scripting/LuaException.h"
#include "scripting/SessionScriptEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace dv::tool {

namespace {

const Command& self() { return *CommandRegistry::instance().find(QStringLiteral("script")); }

// script is the first plain argument. batchLibrary is the next one, accepted only once --batch has
// been seen. timeLimitMs stays 0 unless --time-limit is given.
struct TScriptOptions {
    QString script;
    QString record;
    QString library;
    QString dataFolder;
    QString batch; // judge, filter or compare: SCRIPT runs over the library BATCHLIBRARY
    QString batchLibrary;
    int timeLimitMs = 0;
};

// False after a usage error was printed.
bool parseOptions(const QStringList& args, TScriptOptions& options)
{
    // A flag missing its value falls through to the usage branch, as does any extra plain
    // argument. Because order matters, "--batch judge s.lua lib" parses, while "s.lua lib --batch
    // judge" is a usage error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--record") && hasValue) {
            options.record = args[++i];
        } else if (a == QLatin1String("--library") && hasValue) {
            options.library = args[++i];
        } else if (a == QLatin1String("--batch") && hasValue) {
            options.batch = args[++i];
            if (options.batch != QLatin1String("judge") && options.batch != QLatin1String("filter")
                && options.batch != QLatin1String("compare")) {
                err(QStringLiteral("dvtool script: --batch takes judge, filter or compare"));
                return false;
            }
        } else if (a == QLatin1String("--datadir") && hasValue) {
            options.dataFolder = args[++i];
        } else if (a == QLatin1String("--time-limit") && hasValue) {
            bool ok = false;
            const double seconds = args[++i].toDouble(&ok);
            if (!ok || seconds <= 0 || seconds > 86400) {
                err(QStringLiteral("dvtool script: --time-limit takes seconds, more than 0"));
                return false;
            }
            // Seconds become milliseconds with a floor of 1. So 0.0004 s gives 1 ms and 2.5 s
            // gives 2500 ms. The 86400-second cap keeps the product within int.
            options.timeLimitMs = std::max(1, int(seconds * 1000));
        } else if (!a.startsWith(QLatin1String("--")) && options.script.isEmpty()) {
            options.script = a;
        } else if (!a.startsWith(QLatin1String("--")) && !options.batch.isEmpty() && options.batchLibrary.isEmpty()) {
            options.batchLibrary = a;
        } else {
            usageError(self());
            return false;
        }
    }
    // A script is always required, and --batch and its library must be given together or not at
    // all.
    if (options.script.isEmpty() || options.batch.isEmpty() != options.batchLibrary.isEmpty()) {
        usageError(self());
        return false;
    }
    return true;
}

// dva.print adds nothing of its own: the text goes out as the script gave it.
void writeOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int runScript(const QStringList& args)
{
    TScriptOptions options;
    // parseOptions has already printed its message.
    if (!parseOptions(args, options))
        return ExitBadInput;
    // Without --datadir the main folder is used. A given folder is made absolute with a trailing
    // separator, and it must exist as a directory.
    const QString mainFolder = options.dataFolder.isEmpty() ? MainFolder()
                                                            : WithTrailingSeparator(QDir(options.dataFolder).absolutePath());
    if (!QFileInfo(mainFolder).isDir()) {
        err(QStringLiteral("dvtool script: %1 is not a folder").arg(options.dataFolder));
        return ExitBadInput;
    }
    if (!options.library.isEmpty() && !QFileInfo(options.library).isDir()) {
        err(QStringLiteral("dvtool script: %1 is not a folder").arg(options.library));
        return ExitBadInput;
    }
    const QFileInfo script(options.script);
    if (!script.isFile()) {
        err(QStringLiteral("dvtool script: cannot read %1").arg(options.script));
        return ExitBadInput;
    }

    TRegData settings(mainFolder);
    TConsoleDialogs dialogs;
    TRecordSession session(settings, settings.InterfaceLanguage(), dialogs);
    // Searches cover --library when it is given, otherwise the library folder from the settings.
    session.StartSearch(options.library.isEmpty() ? settings.LibraryFolder()
                                                  : WithTrailingSeparator(QDir(options.library).absolutePath()));
    if (!options.record.isEmpty()) {
        // A path that is not a file, or that the session cannot open, is refused with ExitFailure
        // before OpenFile is tried.
        if (!QFileInfo(options.record).isFile() || !session.CanOpenFile(options.record)) {
            err(QStringLiteral("dvtool script: %1 is not a record file this program reads").arg(options.record));
            return ExitFailure;
        }
        // A failed load was reported through the dialogs.
        if (!session.OpenFile(QFileInfo(options.record).absoluteFilePath(), QStringLiteral("dvtool script")))
            return ExitFailure;
    }

    const TProgramFolders folders(mainFolder, ShippedFolder());
    // writeOut is the environment's output, so dva.print text reaches stdout unchanged and
    // flushed.
    TSessionScriptEnvironment environment(session, settings, folders, QCoreApplication::applicationFilePath(),
                                          writeOut);
    TLuaControl host(DataFolder(mainFolder));
    host.RegisterMainWindow(&environment);
    // The time limit is applied only in the plain run below, not in the batch run.
    if (!options.batch.isEmpty()) {
        if (!QFileInfo(options.batchLibrary).isFile()) {
            err(QStringLiteral("dvtool script: %1 is not a library").arg(options.batchLibrary));
            return ExitBadInput;
        }
        return RunBatchScript(host, options.batch, options.script, options.batchLibrary);
    }
    int result = ExitOk;
    try {
        const std::unique_ptr<TScriptState> state = host.NewState();
        // The limit is set before RunFile, so it covers the whole script.
        state->SetTimeLimit(options.timeLimitMs);
        if (!state->RunFile(script.absoluteFilePath())) {
            err(QStringLiteral("dvtool script: %1 is empty").arg(options.script));
            result = ExitFailure;
        }
    } catch (const ELuaException& e) {
        err(e.Message());
        result = ExitBadInput;
    }
    // A record the script changed is not saved unasked, and nobody is asked.
    session.Record().SetModified(false);
    return result;
}

const CommandRegistrar registrar(
    {QStringLiteral("script"),
     QStringLiteral("FILE [--record R] [--library FOLDER] [--datadir PROGRAMFOLDER] [--time-limit SECONDS] | "
                    "--batch judge|filter|compare SCRIPT LIBRARY [--datadir PROGRAMFOLDER]"),
     QStringLiteral("runs a Lua script without the window, with the record R (any readable format) on the board, "
                    "the libraries below FOLDER for its searches and the settings of PROGRAMFOLDER; prints what "
                    "dva.print writes; exit 2 for a script error, its message on stderr. With --batch the judgement, "
                    "filter or compare script runs over every record of LIBRARY as the library page runs it: "
                    "judge prints the matching records, filter rewrites and prints them, compare prints the "
                    "records sorted (row, GUID, title)"),
     runScript});

} // namespace

} // namespace dv::tool
