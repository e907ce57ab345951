// dvtool analyse: an engine's analysis of a position printed line by line
// as the engine thinks, until a depth or a time is reached.

#include "Command.h"
#include "EnginePositionArg.h"

#include "engines/EngineAnalysis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <map>

namespace dv::tool {

namespace {

const Command& self()
{
    // The registrar at the end of this file adds "analyse" during static initialisation, so find
    // returns a command here.
    return *CommandRegistry::instance().find(QStringLiteral("analyse"));
}

struct TAnalyseOptions {
    TEngineSettings engine;
    int depth = 0;   // stop once every line reached it
    int seconds = 0; // or after this long
    // Number of lines (multipv) asked of the engine, from 1 to TEngineAnalysis::MaxLines.
    int lines = 1;
    // The arguments that are not options, joined by spaces: "start", a FEN or a record file.
    QString position;
};

bool readNumber(const QString& text, int lowest, int highest, int& value)
{
    bool ok = false;
    // value is written even when the check fails. A non-number such as "12x" leaves ok false.
    value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest;
}

int readOptions(const QStringList& args, TAnalyseOptions& o)
{
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Each listed option consumes the next argument as its value. Any other argument becomes
        // part of the position.
        static const QStringList options{"--path", "--depth", "--time", "--lines", "--protocol"};
        if (!options.contains(a)) {
            rest << a;
            continue;
        }
        // An option given as the last argument has no value, which is a usage error.
        if (i + 1 >= args.size())
            return usageError(self());
        const QString& value = args[++i];
        if (a == QLatin1String("--path")) {
            o.engine.path = value;
        } else if (a == QLatin1String("--depth")) {
            if (!readNumber(value, 1, 99, o.depth)) {
                err(QStringLiteral("dvtool analyse: depth must be a whole number from 1 to 99"));
                return ExitBadInput;
            }
        } else if (a == QLatin1String("--time")) {
            if (!readNumber(value, 1, 9999, o.seconds)) {
                err(QStringLiteral("dvtool analyse: time must be a whole number of seconds from 1 to 9999"));
                return ExitBadInput;
            }
        } else if (a == QLatin1String("--lines")) {
            if (!readNumber(value, 1, TEngineAnalysis::MaxLines, o.lines)) {
                err(QStringLiteral("dvtool analyse: lines must be a whole number from 1 to %1")
                        .arg(TEngineAnalysis::MaxLines));
                return ExitBadInput;
            }
        } else {
            const QStringList names{"auto", "ucci", "uci"};
            if (!names.contains(value)) {
                err(QStringLiteral("dvtool analyse: protocol must be auto, ucci or uci"));
                return ExitBadInput;
            }
            // The index in names is the protocol value: auto 0, ucci 1, uci 2. The list order must
            // therefore match TEngineProtocol.
            o.engine.protocol = TEngineProtocol(names.indexOf(value));
        }
    }
    if (o.engine.path.isEmpty() || rest.isEmpty())
        return usageError(self());
    // Depth and time exclude each other. With neither given, the analysis stops at depth 12.
    if (o.depth && o.seconds) {
        err(QStringLiteral("dvtool analyse: give either --depth or --time, not both"));
        return ExitBadInput;
    }
    if (!o.depth && !o.seconds)
        o.depth = 12;
    // A FEN containing spaces arrives as several words and is rejoined here.
    o.position = rest.join(QLatin1Char(' '));
    return ExitOk;
}

// "depth 8 multipv 1 score +1.41 nps 101000 pv 炮八平七 车１平２"
QString lineText(const TAnalysisLine& l)
{
    const QString score = l.hasScore ? AnalysisScoreText(l) : QStringLiteral("-");
    return QStringLiteral("depth %1 multipv %2 score %3 nps %4 pv %5")
        .arg(l.depth)
        .arg(l.multiPV)
        .arg(score)
        .arg(l.nps)
        .arg(l.names.join(QLatin1Char(' ')));
}

int runAnalyse(const QStringList& args)
{
    TAnalyseOptions o;
    if (const int code = readOptions(args, o); code != ExitOk)
        return code;
    TUCCIPosition position;
    QString fen, error;
    if (!readEnginePosition(o.position, position, fen, error)) {
        err(QStringLiteral("dvtool analyse: ") + error);
        return ExitBadInput;
    }
    TEngineAnalysis analysis;
    analysis.Prepare(o.engine, QCoreApplication::applicationDirPath());
    if (!analysis.IsAvailable()) {
        err(QStringLiteral("dvtool analyse: no engine file at '%1'").arg(o.engine.path));
        return ExitBadInput;
    }
    analysis.SetLineCount(o.lines);
    out(QStringLiteral("position: %1").arg(fen));

    QEventLoop loop;
    std::map<int, QString> printed; // the last text of each line
    const auto done = [&] {
        // Done when the engine stopped, or when it is running but no longer searching, which
        // covers a search it ended itself. Otherwise it is done only when a depth target is set
        // and every line reached it. For example, a target of 12 with lines at depths 12 and 13 is
        // done.
        if (!analysis.IsRunning() || (analysis.State() == TEngineAnalysis::asRunning && !analysis.Searching()))
            return true;
        const std::vector<TAnalysisLine>& lines = analysis.Lines();
        return o.depth && !lines.empty() &&
               std::all_of(lines.begin(), lines.end(), [&](const TAnalysisLine& l) { return l.depth >= o.depth; });
    };
    // Lines read in the same batch as the one that reached the depth are not printed.
    bool finished = false;
    // finished stops a later linesChanged from printing lines before the loop has actually
    // returned.
    QObject::connect(&analysis, &TEngineAnalysis::linesChanged, &loop, [&] {
        if (finished)
            return;
        for (const TAnalysisLine& l : analysis.Lines()) {
            const QString text = lineText(l);
            // Lines without a depth are skipped. A line is printed only when its text differs from
            // the last one printed for the same multipv number.
            if (l.depth > 0 && printed[l.multiPV] != text) {
                printed[l.multiPV] = text;
                out(text);
            }
        }
        if (done()) {
            finished = true;
            loop.quit();
        }
    });
    // Catches the engine stopping or failing without sending new lines.
    QObject::connect(&analysis, &TEngineAnalysis::stateChanged, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With --depth no time limit runs. The timer only quits the loop, and the engine is stopped by
    // Shutdown below.
    if (o.seconds)
        limit.start(o.seconds * 1000);
    // Signals are connected before Start, so lines the engine sends at once are not lost.
    analysis.Start(position);
    // The engine may end the search by itself (a position without moves).
    QTimer check;
    // Polling every 100 ms catches a search that ended without any signal.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(100);
    loop.exec();
    const QString failure = analysis.ErrorText();
    analysis.Shutdown();
    // An engine failure makes the run fail even when lines were already printed.
    if (!failure.isEmpty()) {
        err(QStringLiteral("dvtool analyse: ") + failure);
        return ExitFailure;
    }
    // A run that printed nothing, such as a search ending before any line reached depth 1, still
    // exits with ExitOk.
    if (printed.empty())
        out(QStringLiteral("no analysis"));
    return ExitOk;
}

const CommandRegistrar registrar(
    {QStringLiteral("analyse"),
     QStringLiteral("--path ENGINE [--depth N | --time S] [--lines N] [--protocol auto|ucci|uci] "
                    "(start | FEN | RECORD-FILE)"),
     QStringLiteral("print an engine's analysis of the start position, a FEN or a record file's saved or last "
                    "position as it comes: depth, Red's score in pawns, speed and the variation in Chinese, "
                    "until every line reached the depth (default 12) or the time passed"),
     runAnalyse});

} // namespace

} // namespace dv::tool
