/*
 * Implements the search command: it parses a root folder and option pairs into a search request,
 * runs a search over the libraries below that root, and prints the results. runSearch fills a
 * TDVASearchData from the options and builds a TDVASearchImpl over a TDVLSearchAccess and a script
 * converter. It then calls SetScriptName, Initialize, LoadIndex and Search in that order, and
 * reads back the results, the info text, the searched board and the branch list. The registrar at
 * namespace scope adds the command to the registry, which is also where runSearch finds its own
 * entry for usage messages.
 */
#include "Command.h"
#include "PositionArg.h"

#include "app/InterfaceLanguage.h"
#include "catalog/BranchList.h"
#include "catalog/DVASearchImpl.h"
#include "catalog/DVLSearchAccess.h"

#include <QElapsedTimer>

namespace dv::tool {

namespace {

// Shown by usageError and the help list. ROOT is the first positional argument; every option after
// it takes a value except --regex.
const QString Usage = QStringLiteral(
    "ROOT [--fen FEN] [--mode exact|ignoreother|pieceonly|onlyinit] [--movecolor red|black] [--step N] "
    "[--red TEXT] [--black TEXT] [--content TEXT] [--regex] [--threads N] [--show N]");

int runSearch(const QStringList& args)
{
    // Dereferenced without a check, so this relies on the registrar below having added the name
    // "search".
    const Command& self = *CommandRegistry::instance().find(QStringLiteral("search"));
    // ROOT must come first. No arguments, or a first argument starting with "--" such as "search
    // --fen X", is a usage error before any option is parsed.
    if (args.isEmpty() || args.front().startsWith(QLatin1String("--")))
        return usageError(self);
    TDVASearchData data;
    // A threads value of 0 is passed to the engine as is. show caps the printed result rows at 20
    // unless --show changes it.
    int threads = 0, show = 20;
    // Starts at 1 because args[0] is ROOT.
    for (int i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        // --regex is the only option without a value, so it is handled before the check for a
        // following value.
        if (option == QLatin1String("--regex")) {
            data.isregexpr = true;
            continue;
        }
        // A trailing option with no value, such as a final "--step", is a usage error.
        if (i + 1 >= args.size())
            return usageError(self);
        // The pre-increment consumes the value, so the loop's own ++i moves on to the next option.
        const QString value = args[++i];
        bool ok = true;
        if (option == QLatin1String("--fen")) {
            Position p;
            QString error;
            // A bad FEN exits with ExitBadInput and the parser's message instead of the usage
            // text.
            if (!readPosition(value, p, error)) {
                err(QStringLiteral("dvtool search: ") + error);
                return ExitBadInput;
            }
            data.board = p.board;
        } else if (option == QLatin1String("--mode")) {
            // Each mode sets its own flag, and "exact" leaves all three false. A later --mode
            // rewrites all three flags, so the last one given wins.
            data.ignoreother = value == QLatin1String("ignoreother");
            data.pieceonly = value == QLatin1String("pieceonly");
            data.onlyinit = value == QLatin1String("onlyinit");
            // Any other word, for example "--mode fuzzy", leaves ok false.
            ok = data.ignoreother || data.pieceonly || data.onlyinit || value == QLatin1String("exact");
        } else if (option == QLatin1String("--movecolor")) {
            // red maps to 1 and black to 2. Anything else maps to -1, which fails the check on the
            // next line.
            data.movecolor = value == QLatin1String("red") ? 1 : value == QLatin1String("black") ? 2 : -1;
            ok = data.movecolor > 0;
        } else if (option == QLatin1String("--step")) {
            // toInt clears ok for non-numeric text. Any integer is accepted, including a negative
            // one.
            data.step = value.toInt(&ok);
        } else if (option == QLatin1String("--red")) {
            data.red = value;
        } else if (option == QLatin1String("--black")) {
            data.black = value;
        } else if (option == QLatin1String("--content")) {
            data.content = value;
        } else if (option == QLatin1String("--threads")) {
            threads = value.toInt(&ok);
            // Only 0 through 4096 is allowed, so "--threads 5000" is rejected.
            ok = ok && threads >= 0 && threads <= 4096;
        } else if (option == QLatin1String("--show")) {
            // A zero or negative value prints no result rows, because the loop's i < show test
            // fails at once.
            show = value.toInt(&ok);
        } else {
            // An unknown option is an error even though its value has already been consumed.
            ok = false;
        }
        if (!ok) {
            err(QStringLiteral("dvtool search: bad option %1 %2").arg(option, value));
            return usageError(self);
        }
    }

    // The same converter turns record texts into the interface script for both the engine and the
    // branch rows.
    const TScriptConverter convert = [](const QString& s) { return ToInterfaceScript(s); };
    // The engine takes shared ownership of a new TDVLSearchAccess.
    TDVASearchImpl engine(std::make_shared<TDVLSearchAccess>(), convert, false, threads);
    engine.SetScriptName(InterfaceScriptName());
    engine.Initialize(args.front());
    // The timer covers only LoadIndex, so the reported time leaves out Initialize and Search.
    QElapsedTimer timer;
    timer.start();
    engine.LoadIndex();
    const qint64 loadMs = timer.elapsed();
    engine.Search(data);
    out(QStringLiteral("index: %1 records, loaded in %2 ms; %3 workers")
            .arg(engine.EntryCount())
            .arg(loadMs)
            .arg(engine.WorkerCount()));
    // Prints at most show results, tab-separated: library, guid and title, then red - black.
    for (int i = 0; i < engine.GetResultCount() && i < show; ++i) {
        TDVASearchResult r;
        engine.GetResult(i, r);
        out(QStringLiteral("%1\t%2\t%3\t%4 - %5").arg(r.library, r.guid, r.title, r.red, r.black));
    }
    QString info;
    engine.GetInfoText(info);
    out(info);
    TBoard board;
    // The board the engine actually searched is the base from which the branch moves are
    // formatted.
    engine.GetSearchBoard(board);
    std::vector<TSearchBranchEntry> branches;
    // Each branch is filled in place into a new vector element, so BranchListRows can format them
    // all in one call.
    for (int i = 0; i < engine.GetBranchCount(); ++i) {
        branches.emplace_back();
        engine.GetBranch(i, branches.back());
    }
    // Labels use the simplified language. A row flagged best gets a trailing tab and "*".
    for (const TBranchRow& row : BranchListRows(branches, board, lgSimplified, convert))
        out(QStringList{row.number, row.move, row.redWins, row.blackWins, row.draws, row.games, row.winRate,
                        row.drawRate, row.share}
                .join(QLatin1Char('\t')) +
            (row.best ? QStringLiteral("\t*") : QString()));
    return ExitOk;
}

// Static registration adds the name, usage, summary and handler before main looks commands up.
const CommandRegistrar registrar({QStringLiteral("search"), Usage,
                                  QStringLiteral("search every library below ROOT for a position and header "
                                                 "criteria; print the results, statistics and continuations"),
                                  runSearch});

} // namespace

} // namespace dv::tool
