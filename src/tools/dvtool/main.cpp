// dvtool: the command-line face of the headless layers.

#include "Command.h"

#include "app/InstallCoreServices.h"
#include "app/ProgramVersion.h"
#include "core/InternalError.h"

#include <QCoreApplication>

using namespace dv::tool;

namespace {

// Lists the registered commands in registry order, each with its usage and its summary on an
// indented line.
void printHelp()
{
    out(QStringLiteral("dvtool: xiangqi record tools\n\nusage: dvtool COMMAND [ARGS...]\n\ncommands:"));
    for (const Command& c : CommandRegistry::instance().commands())
        out(QStringLiteral("  %1 %2\n      %3").arg(c.name, c.usage, c.summary));
}

} // namespace

// Version flags count only as the sole argument. No arguments prints help but exits with
// ExitBadInput, while an explicit help exits with ExitOk.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Core services are installed before any command runs.
    dv::installCoreServices();
    QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args.front() == QLatin1String("--version") || args.front() == QLatin1String("-v"))) {
        out(QStringLiteral("dvtool %1").arg(QLatin1String(dv::ProgramVersionText)));
        return ExitOk;
    }
    if (args.isEmpty() || args.front() == QLatin1String("help") || args.front() == QLatin1String("--help") ||
        args.front() == QLatin1String("-h")) {
        printHelp();
        return args.isEmpty() ? ExitBadInput : ExitOk;
    }
    const Command* command = CommandRegistry::instance().find(args.front());
    if (!command) {
        err(QStringLiteral("dvtool: unknown command '%1' (try: dvtool help)").arg(args.front()));
        return ExitBadInput;
    }
    // The command name is removed, so each command sees only its own arguments.
    args.removeFirst();
    // An internal error prints its message with source file and line, and any other standard
    // exception prints its what() text; both exit with ExitFailure.
    try {
        return command->run(args);
    } catch (const dv::EInternalError& e) {
        err(QStringLiteral("dvtool: internal error: %1 (%2:%3)")
                .arg(e.message(), QString::fromUtf8(e.file()))
                .arg(e.line()));
    } catch (const std::exception& e) {
        err(QStringLiteral("dvtool: %1").arg(QString::fromUtf8(e.what())));
    }
    return ExitFailure;
}
