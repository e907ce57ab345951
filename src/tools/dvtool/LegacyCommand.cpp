// dvtool legacy: libraries of the older generation to ours and back, and
// to folders of records.

#include "Command.h"
#include "TerminalProgress.h"

#include "library/DVLConvert.h"

namespace dv::tool {

namespace {

// Every subcommand falls back to the "legacy" usage text on bad arguments.
int usage() { return usageError(*CommandRegistry::instance().find(QStringLiteral("legacy"))); }

int convert(const QStringList& args)
{
    // Exactly OLD and NEW are required.
    if (args.size() != 2)
        return usage();
    TerminalProgress progress(QStringLiteral("converting"));
    const TLegacyConvertCounts counts = ConvertOldLibrary(args[0], args[1], &progress);
    // A false opened flag covers both sides: the old library could not be read, or the new one
    // could not be opened.
    if (!counts.opened) {
        err(QStringLiteral("dvtool legacy: %1 is not a readable older library, or %2 does not open")
                .arg(args[0], args[1]));
        return ExitFailure;
    }
    out(QStringLiteral("%1 -> %2: %3 records converted, %4 skipped")
            .arg(args[0], args[1])
            .arg(counts.converted)
            .arg(counts.skipped));
    // Any skipped record makes the exit code ExitFailure even though the converted records were
    // written.
    return counts.skipped ? ExitFailure : ExitOk;
}

int exportOld(const QStringList& args)
{
    if (args.size() != 2)
        return usage();
    TerminalProgress progress(QStringLiteral("exporting"));
    // The direction is reversed here: args[0] is our library and args[1] is the older file to
    // write.
    const TLegacyConvertCounts counts = ExportOldLibrary(args[0], args[1], &progress);
    if (!counts.opened) {
        err(QStringLiteral("dvtool legacy: %1 does not open, is the same file as %2, or %2 cannot be written")
                .arg(args[0], args[1]));
        return ExitFailure;
    }
    out(QStringLiteral("%1 -> %2: %3 records written, %4 skipped")
            .arg(args[0], args[1])
            .arg(counts.converted)
            .arg(counts.skipped));
    return counts.skipped ? ExitFailure : ExitOk;
}

// The batch converter: every older library into its own folder.
int toFolder(const QStringList& args)
{
    QStringList files = args;
    // "--numbered" may appear anywhere among the arguments; every copy is removed, and it is
    // passed to each conversion.
    const bool numbered = files.removeAll(QStringLiteral("--numbered")) > 0;
    // At least one OLD library and the DIR are required.
    if (files.size() < 2)
        return usage();
    // The last remaining argument is always the target folder.
    const QString target = files.takeLast();
    TerminalProgress progress(QStringLiteral("libraries"));
    progress.SetMaximum(int(files.size()));
    QStringList troubled;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The progress position is 1-based and is set before each library is converted; for
        // example, library 2 of 3 shows position 2.
        progress.SetPosition(int(i + 1));
        QString folder;
        // A library that fails is listed as troubled, but if a folder name was set it is still
        // printed below.
        if (!ConvertOldLibraryToFolder(files[i], target, numbered, lgSimplified, &folder))
            troubled << files[i];
        if (!folder.isEmpty())
            out(QStringLiteral("%1 -> %2").arg(files[i], folder));
    }
    // The same note about name clashes in the target folder is printed whether or not every
    // library succeeded.
    const QString note = QStringLiteral("转换过程中，如果目标文件夹中原先已含有同名棋库，则自动在棋库名后面加数字后缀。");
    if (troubled.isEmpty()) {
        out(QStringLiteral("棋谱转换成功。") + note);
        return ExitOk;
    }
    out(QStringLiteral("在转换时下列棋库遇到了一些问题，不完全成功：\n") + troubled.join(u'\n') + QStringLiteral("\n\n") + note);
    return ExitFailure;
}

int runLegacy(const QStringList& args)
{
    // With no arguments, value(0) gives empty text, which matches no subcommand and prints the
    // usage.
    const QString sub = args.value(0);
    if (sub == QLatin1String("convert"))
        return convert(args.mid(1));
    if (sub == QLatin1String("export"))
        return exportOld(args.mid(1));
    if (sub == QLatin1String("to-folder"))
        return toFolder(args.mid(1));
    return usage();
}

const CommandRegistrar registrar(
    {QStringLiteral("legacy"),
     QStringLiteral("convert OLD NEW | export LIB OLD | to-folder OLD... DIR [--numbered]"),
     QStringLiteral("libraries of the older generation: into a library, out of one, or into folders of "
                    "records with a Comment.txt"),
     runLegacy});

} // namespace

} // namespace dv::tool
