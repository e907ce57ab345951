// Engines that misbehave on purpose, written as small shell scripts: every
// wait of the client must end, and every process it started must be gone
// after Shutdown.

#include "EngineTestSupport.h"

#include "core/Fen.h"
#include "engines/UCCI.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Generous: only a client that waits without end gets near it.
constexpr qint64 HangMs = 30000;

// Settings that name only UCCI as the protocol, so the client does not try "uci" first; prepare
// fills in the path. The other fields keep their defaults, which the expected lines show as "go
// depth 8".
TEngineSettings ucciSettings()
{
    TEngineSettings s;
    s.protocol = epUCCI;
    return s;
}

// Each test writes its engine as a script through ScriptEngineFixture. prepare sets the quick
// limits, so every failing wait ends after at most a few seconds. It also passes the fixture's
// temporary folder to Prepare.
class FakeEngine : public ScriptEngineFixture {
protected:
    // The scripts speak UCCI unless a test says otherwise.
    void prepare(TUCCI& client, const QString& path, TEngineSettings settings = ucciSettings())
    {
        settings.path = path;
        client.SetWaitLimits(quickLimits());
        client.Prepare(0, settings, m_dir.path());
    }
};

// A default position: the engine is expected to receive "position fen " plus InitialFEN, so the
// default base is the initial board with red to move.
const TUCCIPosition StartPosition{};

} // namespace

// Answers as the engine prints them, through a real pipe.
TEST_F(FakeEngine, AnswersAreReadWhateverTheLineEnds)
{
    struct Case {
        // Each printed text goes inside single quotes of a printf in the script, so the doubled
        // backslashes reach printf as \n, \r and \001 escapes.
        const char* printed; // printf format the engine answers "go" with
        TUCCIOutcome outcome;
        int fx, fy, tx, ty;
    };
    // LF, CR LF and a bare CR each end a line. A bestmove glued after other words is still found.
    // Bytes that are not text do not stop the reading. The last case closes the quote to split one
    // answer over two delayed writes, so the client must join partial reads into one line.
    const Case cases[] = {
        {"bestmove h2e2 ponder h9g7\\n", uoMove, 7, 7, 4, 7},
        {"info depth 1 pv h2e2\\r\\nbestmove h2e2 draw\\r\\n", uoDraw, 7, 7, 4, 7},
        {"bestmove a0a1 resign\\r", uoResign, 0, 9, 0, 8},
        {"nobestmove\\r\\n", uoNoMove, -1, -1, -1, -1},
        {"garbage \\001\\377 line\\nbestmove z9z9\\n", uoMove, -1, -1, -1, -1}, // off the board
        {"info depth 5 bestmove b0c2\\n", uoMove, 1, 9, 2, 7},
        {"best'; sleep 0.2; printf 'move h0g2\\r'; sleep 0.2; printf '\\n", uoMove, 7, 9, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        TUCCI client;
        // The quit branch lets the script end by itself when Shutdown sends "quit".
        prepare(client, engine(QStringLiteral("    go*) printf '%1' ;;\n    quit*) exit 0 ;;").arg(c.printed)));
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
        EXPECT_EQ(a.outcome, c.outcome);
        EXPECT_EQ(a.fx, c.fx);
        EXPECT_EQ(a.fy, c.fy);
        EXPECT_EQ(a.tx, c.tx);
        EXPECT_EQ(a.ty, c.ty);
        // The pid is read before Shutdown. processGone then checks that the process left no zombie
        // behind.
        const qint64 pid = readPidFile(pidFile());
        client.Shutdown();
        EXPECT_TRUE(processGone(pid));
        EXPECT_FALSE(client.IsAvailable());
    }
}

// What the engine receives, CR LF included: the start-up options in order,
// then the position and the limit.
TEST_F(FakeEngine, EngineReceivesTheStartupLinesThenPositionAndLimit)
{
    // An empty file is enough: the expected lines show the book options are sent only when the
    // named file exists, and "missing.dat" sends none.
    QFile book(m_dir.filePath(QStringLiteral("book.dat")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.close();
    // Every logged line ends in CR, because the client sends CR LF and the script's read strips
    // only the LF. Book lines come between head and tail, and the user's add lines come after the
    // tail.
    const QStringList fixedHead{"ucci\r", "setoption usemillisec true\r", "setoption promotion false\r"};
    const QStringList fixedTail{"setoption hashsize 0\r",      "setoption threads 0\r",
                                "setoption idle none\r",       "setoption pruning large\r",
                                "setoption knowledge large\r", "setoption randomness none\r",
                                "setoption style normal\r"};
    // Despite its name, this holds the position line sent before the go line.
    const QString go = QStringLiteral("position fen ") + InitialFEN + QStringLiteral("\r");
    struct Case {
        QString book;
        QString add;
        bool useDeep;
        QStringList bookLines, addLines;
        QString limit;
    };
    // The second case's add text is split at CR LF into two lines, each sent with its own CR.
    // useDeep false with the default time gives "go time 30000", which is seconds times 1000.
    const Case cases[] = {
        {QStringLiteral("missing.dat"), QString(), true, {}, {}, "go depth 8\r"},
        {QStringLiteral("book.dat"), QStringLiteral("setoption a 1\r\nsetoption b 2"), false,
         {"setoption usebook true\r", "setoption bookfiles " + book.fileName() + "\r"},
         {"setoption a 1\r", "setoption b 2\r"}, "go time 30000\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.toStdString());
        // The script appends to the log, so each case clears it to compare only its own lines.
        QFile::remove(logFile());
        TUCCI client;
        TEngineSettings s = ucciSettings();
        s.openBook = c.book;
        s.add = c.add;
        s.useDeep = c.useDeep;
        prepare(client, engine(QStringLiteral("    go*) echo 'bestmove h2e2' ;;\n    quit*) exit 0 ;;")), s);
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
        client.Shutdown();
        // The log ends with stop and quit even though the answer already came, so Shutdown always
        // sends both.
        const QStringList expected =
            fixedHead + c.bookLines + fixedTail + c.addLines + QStringList{go, c.limit, "stop\r", "quit\r"};
        EXPECT_EQ(loggedLines(), expected);
    }
}

// Engines that never answer, crash, or will not end: each wait is bounded,
// says what happened, and leaves no process behind.
TEST_F(FakeEngine, MisbehavingEnginesNeverHoldTheClient)
{
    struct Case {
        const char* name;
        QString script;
        TUCCIError error;
    };
    // This engine traps TERM, INT and HUP, acts on no line, and sleeps instead of ending when its
    // input closes. Only a signal that cannot be trapped ends it, so processGone checks that the
    // client goes that far.
    const QString deaf = QStringLiteral("trap '' TERM INT HUP\n"
                                        "echo $$ > '%1'\n"
                                        "while :; do read -r line || sleep 0.1; done\n")
                             .arg(pidFile());
    // The silent and deaf engines run out the answer wait and give ueNoAnswer. The crashing one
    // exits with status 3 on "go", which the client reports as ueExited.
    const Case cases[] = {
        {"never answers", engine(QStringLiteral("    quit*) exit 0 ;;"), QStringLiteral("silent")), ueNoAnswer},
        {"ignores stop, quit and signals", writeScript(m_dir, QStringLiteral("deaf"), deaf), ueNoAnswer},
        {"exits while thinking", engine(QStringLiteral("    go*) exit 3 ;;"), QStringLiteral("crashing")), ueExited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUCCI client;
        prepare(client, c.script);
        QElapsedTimer clock;
        clock.start();
        TUCCIAnswer a;
        // processGone is checked before Shutdown: a failed Think must already have ended the
        // process itself.
        EXPECT_FALSE(client.Think(StartPosition, a));
        EXPECT_LT(clock.elapsed(), HangMs);
        EXPECT_EQ(client.LastError(), c.error);
        EXPECT_FALSE(client.LastErrorText().isEmpty());
        EXPECT_FALSE(client.IsBusy());
        EXPECT_FALSE(a.hasMove());
        EXPECT_TRUE(processGone(readPidFile(pidFile())));
        client.Shutdown();
    }
}

// The answer counts even when the engine exits right after giving it.
TEST_F(FakeEngine, AnswerBeforeExitIsKept)
{
    TUCCI client;
    // The answer and the end of the output arrive almost together; the client must take the answer
    // before acting on the exit.
    prepare(client, engine(QStringLiteral("    go*) echo 'bestmove b0c2'; exit 0 ;;")));
    TUCCIAnswer a;
    ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
    EXPECT_EQ(a.fx, 1);
    EXPECT_EQ(a.tx, 2);
}

// An engine that crashed is started again by the next request.
TEST_F(FakeEngine, EngineThatExitedIsStartedAgain)
{
    // The first "go" creates the marker and exits 1. The restarted engine finds the marker and
    // answers. Each start rewrites the pid file, so a different pid shows a new process.
    const QString marker = m_dir.filePath(QStringLiteral("crashed"));
    TUCCI client;
    prepare(client, engine(QStringLiteral("    go*) if [ -e '%1' ]; then echo 'bestmove h2e2'; "
                                          "else touch '%1'; exit 1; fi ;;\n    quit*) exit 0 ;;")
                               .arg(marker)));
    TUCCIAnswer a;
    EXPECT_FALSE(client.Think(StartPosition, a));
    EXPECT_EQ(client.LastError(), ueExited);
    const qint64 crashed = readPidFile(pidFile());
    // A crash leaves the client available, since the program can still be started.
    EXPECT_TRUE(client.IsAvailable());
    ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
    EXPECT_TRUE(a.hasMove());
    EXPECT_NE(readPidFile(pidFile()), crashed);
    EXPECT_TRUE(processGone(crashed));
}

TEST_F(FakeEngine, ShutdownKillsAnEngineThatIgnoresQuit)
{
    TUCCI client;
    // This engine answers "go" but treats "quit" as any other line and keeps running at end of
    // input. Unlike the deaf one, it does not trap signals.
    prepare(client, writeScript(m_dir, QStringLiteral("stubborn"),
                                QStringLiteral("echo $$ > '%1'\n"
                                               "while :; do\n"
                                               "  if read -r line; then\n"
                                               "    case \"$line\" in go*) echo 'bestmove h2e2' ;; esac\n"
                                               "  else sleep 0.1; fi\n"
                                               "done\n")
                                    .arg(pidFile())));
    TUCCIAnswer a;
    ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
    const qint64 pid = client.ProcessId();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(pid, readPidFile(pidFile()));
    client.Shutdown();
    EXPECT_TRUE(processGone(pid));
    // After Shutdown the client reports no process id, 0.
    EXPECT_EQ(client.ProcessId(), 0);
}

// Stop and shutdown come in as events while Think waits.
TEST_F(FakeEngine, StopAndShutdownArriveWhileThinking)
{
    {
        TUCCI client;
        // Searches until told to stop, like "go depth infinite".
        prepare(client, engine(QStringLiteral("    stop*) echo 'bestmove h0g2' ;;\n    quit*) exit 0 ;;")));
        TUCCIWaitLimits limits = quickLimits();
        // The search limit is doubled beyond HangMs, so a return before HangMs can only come from
        // the timed stop.
        limits.depthSearchMs = 2 * HangMs; // only the user's stop ends this search
        client.SetWaitLimits(limits);
        // The single shot fires while Think processes events, 200 ms into the wait. That is why
        // ensureApplication must have run.
        QTimer::singleShot(200, &client, [&] { client.StopThinking(); });
        QElapsedTimer clock;
        clock.start();
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
        EXPECT_LT(clock.elapsed(), HangMs);
        // h0g2 reads as fx 7, fy 9, tx 6, ty 7, so fx and ty identify the stop answer.
        EXPECT_EQ(a.fx, 7);
        EXPECT_EQ(a.ty, 7);
    }
    {
        TUCCI client;
        prepare(client, engine(QStringLiteral("    quit*) exit 0 ;;")));
        // Shutdown during Think makes Think fail with ueShutDown. The engine, which never answers,
        // must still be gone.
        QTimer::singleShot(200, &client, [&] { client.Shutdown(); });
        TUCCIAnswer a;
        EXPECT_FALSE(client.Think(StartPosition, a));
        EXPECT_EQ(client.LastError(), ueShutDown);
        EXPECT_FALSE(client.IsAvailable());
        EXPECT_TRUE(processGone(readPidFile(pidFile())));
    }
}

// Depth 0 is the user's analysis: it runs past every limit of the client
// until the user stops it. A finite depth search that overruns its limit is
// still stopped by the client.
TEST_F(FakeEngine, InfiniteAnalysisRunsUntilTheUserStopsIt)
{
    // The user's timer fires at 5 × 300 = 1500 ms. In the depth-8 case the client's own stop at
    // about 300 ms brings the answer first, so the timer never fires and asked stays false.
    constexpr int LimitMs = 300;
    struct Case {
        int depth;
        bool runsUntilAsked;
    };
    const Case cases[] = {{0, true}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        QFile::remove(logFile());
        TUCCI client;
        TEngineSettings s = ucciSettings();
        s.deep = c.depth;
        // Searches until told to stop.
        prepare(client, engine(QStringLiteral("    stop*) echo 'bestmove h0g2' ;;\n    quit*) exit 0 ;;")), s);
        TUCCIWaitLimits limits = quickLimits();
        limits.depthSearchMs = LimitMs;
        client.SetWaitLimits(limits);
        bool asked = false, busyWhenAsked = false;
        // -1 marks "not yet counted"; the timer sets it to the number of stop lines logged up to
        // that moment.
        qsizetype stopsBeforeAsked = -1;
        QTimer user;
        user.setSingleShot(true);
        QObject::connect(&user, &QTimer::timeout, [&] {
            asked = true;
            busyWhenAsked = client.IsBusy();
            // Zero stop lines before the user's stop proves the client never stopped depth 0 on
            // its own.
            stopsBeforeAsked = loggedLines().count(QStringLiteral("stop\r"));
            client.StopThinking();
        });
        user.start(5 * LimitMs);
        QElapsedTimer clock;
        clock.start();
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
        EXPECT_LT(clock.elapsed(), HangMs);
        EXPECT_EQ(a.fx, 7);
        EXPECT_EQ(a.ty, 7);
        EXPECT_EQ(asked, c.runsUntilAsked) << "the answer came before the user asked";
        if (c.runsUntilAsked) {
            EXPECT_TRUE(busyWhenAsked);
            EXPECT_EQ(stopsBeforeAsked, 0) << "the client stopped the analysis itself";
        }
        // Depth 0 is sent as "go depth infinite"; any other depth is sent as its number.
        EXPECT_TRUE(loggedLines().contains(QStringLiteral("go depth %1\r").arg(c.depth ? QString::number(c.depth) : QStringLiteral("infinite"))));
        client.Shutdown();
    }
}

TEST_F(FakeEngine, EnginesThatCannotRunAreReported)
{
    // This file exists but has no execute permission. It counts as available, but starting it
    // fails with ueStartFailed. A missing file or an empty path is not available at all.
    QFile notExecutable(m_dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.write("not a program");
    notExecutable.close();
    struct Case {
        QString path;
        bool available;
        TUCCIError error;
    };
    // The bare name "plain" counts as available only because the expected results treat a relative
    // path as found in the folder given to Prepare.
    const Case cases[] = {
        {QStringLiteral("plain"), true, ueStartFailed},
        {QStringLiteral("nothing-here"), false, ueNotAvailable},
        {QString(), false, ueNotAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TUCCI client;
        prepare(client, c.path);
        EXPECT_EQ(client.IsAvailable(), c.available);
        TUCCIAnswer a;
        EXPECT_FALSE(client.Think(StartPosition, a));
        EXPECT_EQ(client.LastError(), c.error);
        EXPECT_FALSE(client.IsRunning());
    }
}

TEST_F(FakeEngine, BusyIsSignalledAroundThinking)
{
    TUCCI client;
    // The 0.6 s sleep keeps the client busy over a real wait. busyChanged must come exactly twice,
    // true then false. The status list must open with the thinking text and close with an empty
    // text.
    prepare(client, engine(QStringLiteral("    go*) sleep 0.6; echo 'bestmove h2e2' ;;\n    quit*) exit 0 ;;")));
    QList<bool> busy;
    QStringList status;
    QObject::connect(&client, &TUCCI::busyChanged, [&](bool b) { busy << b; });
    QObject::connect(&client, &TUCCI::statusText, [&](const QString& s) { status << s; });
    TUCCIAnswer a;
    ASSERT_TRUE(client.Think(StartPosition, a));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    ASSERT_GE(status.size(), 2);
    EXPECT_EQ(status.front(), QStringLiteral("主引擎思考中."));
    EXPECT_EQ(status.back(), QString());
}

// Left to be found out, the protocol is UCI when the engine answers "uci"
// with "uciok" (the xiangqi variant chosen when it offers one), else UCCI
// after "uci" went unanswered; chosen, it is spoken from the first line.
TEST_F(FakeEngine, ProtocolIsFoundOutAtStartOrChosen)
{
    // This engine offers the xiangqi variant and a MultiPV maximum of 4. The client must pick the
    // variant and record that maximum from the option lines before "uciok".
    const QString uciEngine = QStringLiteral(
        "    uci*) echo 'id name Fake'; echo 'option name UCI_Variant type combo default chess var chess var xiangqi';"
        " echo 'option name MultiPV type spin default 1 min 1 max 4'; echo uciok ;;\n"
        "    go*) echo 'bestmove h3e3' ;;\n    quit*) exit 0 ;;");
    // This engine ignores "uci", so an automatic choice sends "uci", waits out protocolMs (500 ms
    // in quickLimits), then sends "ucci".
    const QString ucciEngine = QStringLiteral("    go*) echo 'bestmove h2e2' ;;\n    quit*) exit 0 ;;");
    // Lists its options only after the client stopped waiting for them.
    const QString slowEngine = QStringLiteral(
        "    uci*) sleep 1; echo 'option name UCI_Variant type combo default chess var chess var xiangqi'; echo uciok ;;\n"
        "    go*) echo 'bestmove h3e3' ;;\n    quit*) exit 0 ;;");
    const QString go = QStringLiteral("position fen ") + InitialFEN + QStringLiteral("\r");
    struct Case {
        const char* name;
        // A reference into the three local scripts above, which outlive the cases.
        const QString& script;
        TEngineProtocol chosen, spoken;
        QStringList head; // the lines before the position
        int multiPVMax;
    };
    const Case cases[] = {
        {"UCI found", uciEngine, epAuto, epUCI, {"uci\r", "setoption name UCI_Variant value xiangqi\r"}, 4},
        {"UCI chosen", uciEngine, epUCI, epUCI, {"uci\r", "setoption name UCI_Variant value xiangqi\r"}, 4},
        {"UCI chosen, slow to list", slowEngine, epUCI, epUCI, {"uci\r", "setoption name UCI_Variant value xiangqi\r"}, 0},
        {"UCCI found", ucciEngine, epAuto, epUCCI, {"uci\r", "ucci\r"}, 0},
        {"UCCI chosen", ucciEngine, epUCCI, epUCCI, {"ucci\r"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logFile());
        TUCCI client;
        TEngineSettings s;
        s.protocol = c.chosen;
        prepare(client, engine(c.script), s);
        TUCCIAnswer a;
        ASSERT_TRUE(client.Think(StartPosition, a)) << client.LastErrorText().toStdString();
        EXPECT_EQ(client.Protocol(), c.spoken);
        EXPECT_EQ(client.Options().multiPVMax, c.multiPVMax);
        // Both engines answer the central cannon, each in its own ranks.
        EXPECT_EQ(std::tie(a.fx, a.fy, a.tx, a.ty), std::make_tuple(7, 7, 4, 7)) << a.line.toStdString();
        client.Shutdown();
        const QStringList lines = loggedLines();
        // Searching for the position line skips whatever setup lines each protocol sends in
        // between. The line right after it must be the default limit.
        const qsizetype at = lines.indexOf(go);
        ASSERT_GE(at, 0) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lines.mid(0, c.head.size()), c.head);
        EXPECT_EQ(lines.value(at + 1), QStringLiteral("go depth 8\r"));
    }
}
