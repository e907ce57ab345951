// dvtool combine / split: many records merged into one record file, and a
// record's lines written into a library one record each.

#include "Command.h"
#include "RecordFileArg.h"
#include "Registry.h"
#include "TerminalProgress.h"

#include "formats/FileCtrlManage.h"
#include "library/LibraryCombination.h"
#include "library/RecordSplit.h"

#include <QFileInfo>

namespace dv::tool {

namespace {

// Options out of the argument list; false on a bad value.
bool takeOptions(QStringList& args, TCombineOptions& options)
{
    // removeAll both detects the flag and strips it, so it is not taken later as a file name.
    options.annotate = args.removeAll(QStringLiteral("--annotate")) > 0;
    const qsizetype at = args.indexOf(QStringLiteral("--limit"));
    if (at < 0)
        return true;
    bool ok = false;
    // value(at + 1) is an empty string when --limit comes last, so toInt fails and the limit is
    // refused.
    options.limit = args.value(at + 1).toInt(&ok);
    // Removes the option and its value, or only the option when it is last. With five arguments
    // and at 4, one argument is removed.
    args.remove(at, std::min<qsizetype>(2, args.size() - at));
    // Limits from 0 to 99 are accepted. The options are stripped from args even when false is
    // returned.
    return ok && options.limit >= 0 && options.limit <= 99;
}

void report(const QStringList& names, const QString& why)
{
    for (const QString& name : names)
        err(QStringLiteral("dvtool combine: %1: %2").arg(name, why));
}

int runCombine(const QStringList& arguments)
{
    QStringList args = arguments;
    TCombineOptions options;
    options.everyGame = true;
    // After the options, a target and at least one source must remain.
    if (!takeOptions(args, options) || args.size() < 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("combine")));
    const QString target = args.takeFirst();

    const auto registry = makeRegistry();
    registry->SetFileName(target);
    // The target's file name chooses the format, so a target no format can write is refused before
    // any source is read.
    TXQFile* format = registry->FindFormat(false);
    if (!format) {
        err(QStringLiteral("dvtool combine: no record format writes '%1'").arg(target));
        return ExitBadInput;
    }
    TMoveManage record;
    record.NewRecord();
    // An existing target is loaded first, so the sources are merged into its tree. Otherwise the
    // merge starts from the empty new record.
    if (QFileInfo::exists(target)) {
        LoadedRecord loaded;
        QString error;
        if (!loadRecordFile(target, record, loaded, error)) {
            err(QStringLiteral("dvtool combine: %1: %2").arg(target, error));
            return ExitFailure;
        }
    }
    // Undo copies of a tree of many thousand nodes would only cost time.
    record.KeepsUndo = false;

    QStringList files, libraries;
    // Folders expand to the record files below them, .dvl files in any letter case count as
    // libraries, and anything else is taken as a record file.
    for (const QString& source : args) {
        const QFileInfo info(source);
        if (info.isDir())
            files += RecordFilesBelow(source);
        else if (info.suffix().compare(QStringLiteral("dvl"), Qt::CaseInsensitive) == 0)
            libraries << source;
        else
            files << source;
    }
    TCombineOutcome total;
    // Pass 0 merges record files and pass 1 merges library records, each with its own progress
    // display. Both outcomes add up in total.
    for (int pass = 0; pass < 2; ++pass) {
        TerminalProgress progress(QStringLiteral("records"));
        // The callback always returns true, so progress never stops the combining early. The third
        // argument is ignored.
        const TCombineProgress step = [&](int index, int count, int) {
            progress.SetMaximum(count);
            progress.SetPosition(index);
            return true;
        };
        const TCombineOutcome outcome = pass == 0 ? CombineRecordFiles(record, files, options, step)
                                                  : CombineLibraryRecords(record, libraries, options, step);
        total.combined += outcome.combined;
        total.unreadable += outcome.unreadable;
        total.refused += outcome.refused;
    }
    report(total.unreadable, QStringLiteral("cannot be read, or holds a move the rules refuse"));
    report(total.refused, QStringLiteral("starts from another position or side to move"));

    // The target is saved even when some sources failed; those failures only change the exit code.
    const TXQFileResult saved = format->SaveToFile(target, record.header, record.rootmovenode());
    if (saved != xrOK) {
        err(QStringLiteral("dvtool combine: %1: %2").arg(target, formatFailureMessage(*format, saved)));
        return ExitFailure;
    }
    out(QStringLiteral("%1: %2 records combined, %3 failed; %4 nodes")
            .arg(target)
            .arg(total.combined)
            .arg(total.failures())
            .arg(record.NodeCount()));
    return total.failures() ? ExitFailure : ExitOk;
}

int runSplit(const QStringList& args)
{
    // Exactly a record file and a library path.
    if (args.size() != 2)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("split")));
    TMoveManage record;
    LoadedRecord loaded;
    QString error;
    if (!loadRecordFile(args[0], record, loaded, error)) {
        err(QStringLiteral("dvtool split: %1: %2").arg(args[0], error));
        return ExitFailure;
    }
    const TSplitResult result = SplitIntoLibrary(record, args[1], lgSimplified);
    if (!result.opened) {
        err(QStringLiteral("dvtool split: %1: DVL棋库文件打开失败.").arg(args[1]));
        return ExitFailure;
    }
    // Any record that could not be added fails the run. For example, 7 added and 3 failed reports
    // "3 of 10".
    if (result.failed) {
        err(QStringLiteral("dvtool split: %1: %2 of %3 records could not be added")
                .arg(args[1])
                .arg(result.failed)
                .arg(result.added + result.failed));
        return ExitFailure;
    }
    out(QStringLiteral("拆分棋谱操作完成. %1: %2 records added").arg(args[1]).arg(result.added));
    return ExitOk;
}

const CommandRegistrar combine({QStringLiteral("combine"), QStringLiteral("TARGET SOURCES... [--limit N] [--annotate]"),
                                QStringLiteral("merge record files (every game of a collection), folders of them and "
                                               "libraries into the target record file, created when missing"),
                                runCombine});

const CommandRegistrar split({QStringLiteral("split"), QStringLiteral("RECORD LIBRARY"),
                              QStringLiteral("write every line of the record as a record of its own into the "
                                             "library, created when missing"),
                              runSplit});

} // namespace

} // namespace dv::tool
