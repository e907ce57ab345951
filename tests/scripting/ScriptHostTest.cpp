// The script host: states and their start-up values, script files in every
// encoding, the error message forms, globals and hooks read by the program,
// the shared strings, plug-in data, and stopping a runaway script.

#include "ScriptFixture.h"

#include "app/RegText.h"
#include "core/AnsiText.h"
#include "scripting/PluginData.h"

#include <QDateTime>
#include <QStringEncoder>

#include <clocale>

using namespace dv;
using namespace dv::test;

namespace {

using ScriptHostTest = ScriptFixture;

// Two states run against one host. Globals stay per state, while StringSet/StringGet reach every
// state, and a missing key reads as nil.
TEST_F(ScriptHostTest, StatesKeepTheirGlobalsApartAndShareTheStringStore)
{
    const std::unique_ptr<TScriptState> other = host->NewState();
    EXPECT_EQ(Run("x = 'first'; dva.StringSet('shared', 'from the first')"), QString());
    EXPECT_EQ(Run("x = 'second'", other.get()), QString());
    EXPECT_EQ(Run("dva.print(x)"), QStringLiteral("first"));
    EXPECT_EQ(Run("dva.print(x, ' ', dva.StringGet('shared'), ' ', S(dva.StringGet('nothing')))", other.get()),
              QStringLiteral("second from the first nil"));
    // One state serves every run: a later run sees what an earlier one left.
    EXPECT_EQ(Run("y = (y or 0) + 1; dva.print(y)"), QStringLiteral("1"));
    EXPECT_EQ(Run("y = (y or 0) + 1; dva.print(y)"), QStringLiteral("2"));
}

// dva.print joins its values with nothing between them, so the commas in the chunk only mark where
// the groups of constants meet in the expected text.
TEST_F(ScriptHostTest, StartupChunkGivesTheConstantsAndRemovesTheLibraries)
{
    const TChunkCase cases[] = {
        {"dva.print(dva.MB_OK, dva.MB_YESNOCANCEL, dva.MB_RETRYCANCEL, ',', dva.MB_ICONQUESTION, dva.MB_ICONSTOP, "
         "dva.MB_USERICON, ',', dva.MB_DEFBUTTON4, ',', dva.IDOK, dva.IDNO, dva.IDCONTINUE)",
         "035,3216128,768,1711"},
        {"dva.print(dva.DVALANGUAGE, dva.LANGUAGE_SC, dva.LANGUAGE_TC, ' ', dva.DVAVerStr)", "001 3.0b4"},
        {"dva.print(S(io), S(os), S(debug), S(string), S(print), S(loadstring))", "nilnilnilnilnilnil"},
        {"local f = io.open('x')", "error: [string \"test\"](2) attempt to index global 'io' (a nil value)"},
        {"dva.print(1.5 * 2, ' ', 10 / 4, ' ', 2^53)", "3 2.5 9.007199254741e+15"},
    };
    ExpectChunks(cases);
    // After the chunks above have run, the numeric locale of the C library must still be "C".
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    // Restarting the fixture in Traditional mode changes DVALANGUAGE from the 0 printed above to
    // 1.
    Start(lgTraditional);
    EXPECT_EQ(Run("dva.print(dva.DVALANGUAGE)"), QStringLiteral("1"));
}

// Paths reach scripts as values: quotes, backslashes and line breaks in the
// program's folder and a script's path come back exactly.
TEST_F(ScriptHostTest, PathsWithQuotesBackslashesAndLineBreaksArriveUnchanged)
{
    // The folder name holds double quotes, backslashes, "]]" (which ends a Lua long string) and a
    // line break. It therefore breaks any path that is pasted into script source instead of passed
    // as a value.
    const QString odd = QStringLiteral("odd \"quoted\" \\back\\ ]] \n line/");
    QDir().mkpath(Folder() + odd);
    const QString script = WriteFile(odd + QStringLiteral("s.dvs"),
                                     "dva.print(dva.SCRIPTFILE, '|', dva.SCRIPTPATH, '|', dva.MAINPATH, '|', "
                                     "dva.PLUGINPATH)");
    output.clear();
    ASSERT_TRUE(state->RunFile(script));
    // SCRIPTFILE is the full script path and SCRIPTPATH its folder with the trailing slash.
    // MAINPATH is the fixture folder, and PLUGINPATH is the data folder's Plugins/ under the
    // default environment.
    EXPECT_EQ(output, Folder() + odd + QStringLiteral("s.dvs|") + Folder() + odd + u'|' + Folder() + u'|' +
                          QStringLiteral(DV_DATA_DIR "/Plugins/"));

    // The main folder itself holding them.
    TProgramFolders folders(Folder() + odd, Folder() + odd);
    TSessionScriptEnvironment oddEnvironment(*session, *settings, folders, QString(), [this](const QString& t) {
        output += t;
    });
    // A state takes its paths from the environment registered when it is created. The fixture's
    // environment is put back afterwards so later states use it again.
    host->RegisterMainWindow(&oddEnvironment);
    const std::unique_ptr<TScriptState> oddState = host->NewState();
    EXPECT_EQ(Run("dva.print(dva.MAINPATH, '|', dva.PLUGINPATH)", oddState.get()),
              Folder() + odd + u'|' + Folder() + odd + QStringLiteral("Plugins/"));
    host->RegisterMainWindow(environment.get());
}

TEST_F(ScriptHostTest, ScriptFilesInEveryEncodingGiveTheSameText)
{
    // Seven characters: 4 Han, 1 space, 2 Han. The file uses CRLF line ends.
    const QString text = QStringLiteral("x = '炮二平五 象棋'\r\ndva.print(x, dva.Length(x))\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // UTF-8 with its BOM, UTF-16LE with the FF FE mark, and ANSI bytes with no mark and LF line
    // ends.
    const QByteArray files[] = {
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        QByteArray("\xFF\xFE") + QByteArray(utf16(text)),
        ToAnsi(text).replace("\r\n", "\n"),
    };
    for (const QByteArray& bytes : files) {
        const QString path = WriteFile(QStringLiteral("s.dvs"), bytes);
        // Each encoding runs in its own new state, so no global from an earlier file can make the
        // output match.
        const std::unique_ptr<TScriptState> fresh = host->NewState();
        output.clear();
        EXPECT_TRUE(fresh->RunFile(path));
        EXPECT_EQ(output, QStringLiteral("炮二平五 象棋7"));
    }
    // Without a mark the text is in the ANSI code page (GBK), whatever the locale.
    output.clear();
    // The same UTF-8 text without a BOM is decoded as ANSI, so the Han characters come out
    // differently.
    EXPECT_TRUE(state->RunFile(WriteFile(QStringLiteral("utf8.dvs"), text.toUtf8())));
    EXPECT_NE(output, QStringLiteral("炮二平五 象棋7"));
    // An empty file, or none, runs nothing: not even the path is set.
    const std::unique_ptr<TScriptState> fresh = host->NewState();
    EXPECT_FALSE(fresh->RunFile(WriteFile(QStringLiteral("empty.dvs"), {})));
    EXPECT_FALSE(fresh->RunFile(Folder() + QStringLiteral("missing.dvs")));
    // The failed runs leave SCRIPTFILE unset in this state.
    EXPECT_EQ(Run("dva.print(S(dva.SCRIPTFILE))", fresh.get()), QStringLiteral("nil"));
}

// FromInterpreterText splits at the first ":digits:" it finds. "x:: y:7 z" has none, so the whole
// text is the message. A line number too large for int is clamped to 2147483647. Message() writes
// chunk(line) and leaves out "(0)" when the line is 0.
TEST(LuaExceptionTest, InterpreterTextsSplitAtTheFirstLineNumber)
{
    struct Case {
        const char* text;
        const char* chunk;
        int line;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"[string \"ScriptConsole\"]:3: '=' expected near 'x'", "[string \"ScriptConsole\"]", 3,
         " '=' expected near 'x'", "[string \"ScriptConsole\"](3) '=' expected near 'x'"},
        {"no place at all", "", 0, "no place at all", "no place at all"},
        {"a:b:12:c:1: d", "a:b", 12, "c:1: d", "a:b(12)c:1: d"},
        {"x:: y:7 z", "", 0, "x:: y:7 z", "x:: y:7 z"},
        {"x:0: zero", "x", 0, " zero", "x zero"},
        {"x:99999999999999: big", "x", 2147483647, " big", "x(2147483647) big"},
    };
    for (const Case& c : cases) {
        const ELuaException e = ELuaException::FromInterpreterText(QString::fromUtf8(c.text));
        EXPECT_EQ(e.Chunk(), QString::fromUtf8(c.chunk)) << c.text;
        EXPECT_EQ(e.Line(), c.line) << c.text;
        EXPECT_EQ(e.MessagePart(), QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST_F(ScriptHostTest, ErrorsComeBackInTheFixedMessageForm)
{
    const TChunkCase cases[] = {
        {"x = = 1", "error: [string \"test\"](2) unexpected symbol near '='"},
        {"local a\na.b = 1", "error: [string \"test\"](3) attempt to index local 'a' (a nil value)"},
        {"dva.BoardOp(dva.HeaderOp(nil, 'create'), 'clear')",
         "error: [string \"test\"](2) dva.BoardOp: argument 1 is a header handle, not a board handle"},
        {"nothing()", "error: [string \"test\"](2) attempt to call global 'nothing' (a nil value)"},
    };
    ExpectChunks(cases);
    try {
        state->RunText(QStringLiteral("x ="), QString());
        FAIL();
    } catch (const ELuaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("[string \"\"](1) unexpected symbol near '<eof>'"));
    }
    // Precompiled chunks are not run, whatever they hold.
    try {
        // The text starts with the escape byte that marks a binary Lua chunk. It is refused with a
        // "precompiled" error instead of being loaded.
        state->RunText(QStringLiteral("\x1bLuaQ\x00\x01"), QStringLiteral("bytes"));
        FAIL();
    } catch (const ELuaException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("precompiled"))) << e.Message().toStdString();
    }
}

TEST_F(ScriptHostTest, PrintJoinsItsValuesWithNothingBetween)
{
    // print writes numbers and strings and skips nil, booleans, handles and tables. A newline
    // inside a string is passed through as it is.
    const TChunkCase cases[] = {
        {"dva.print('a') dva.print('b')", "ab"},
        {"dva.print(1, nil, true, 'x', 2.5, false, dva.GetMainMoveManage(), {}, -0.125)", "1x2.5-0.125"},
        {"dva.print()", ""},
        {"dva.print('象棋\\n')", "象棋\n"},
    };
    ExpectChunks(cases);
}

TEST_F(ScriptHostTest, GlobalsAndHooksAsTheProgramReadsThem)
{
    Run("b = false; n = 2.5; m = 3.5; t = 'text'; tab = {}; function f(a) return dva.Assigned(a) end "
        "function broken() local x = nil; return x.y end function nothing() end");
    struct TypeCase {
        const char* name;
        int type;
    };
    // The type codes follow Lua's type numbers: nil 0, boolean 1, number 3, string 4, table 5,
    // function 6.
    for (const TypeCase& c : {TypeCase{"b", 1}, {"n", 3}, {"t", 4}, {"tab", 5}, {"f", 6}, {"absent", 0}})
        EXPECT_EQ(state->GlobalType(QString::fromLatin1(c.name)), c.type) << c.name;

    // ReadInteger rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. A failed read returns
    // false and leaves the variable as it was, here 4.
    int integer = -7;
    EXPECT_TRUE(state->ReadInteger(QStringLiteral("n"), integer));
    EXPECT_EQ(integer, 2); // halves to even
    EXPECT_TRUE(state->ReadInteger(QStringLiteral("m"), integer));
    EXPECT_EQ(integer, 4);
    EXPECT_FALSE(state->ReadInteger(QStringLiteral("absent"), integer));
    EXPECT_EQ(integer, 4);
    bool flag = true;
    EXPECT_TRUE(state->ReadBoolean(QStringLiteral("b"), flag));
    EXPECT_FALSE(flag);
    QString text = QStringLiteral("kept");
    EXPECT_TRUE(state->ReadText(QStringLiteral("t"), text));
    EXPECT_EQ(text, QStringLiteral("text"));
    // ReadText also accepts a number and gives its text form.
    EXPECT_TRUE(state->ReadText(QStringLiteral("n"), text));
    EXPECT_EQ(text, QStringLiteral("2.5"));

    void* handle = nullptr;
    {
        // A handle the program passes reaches the hook.
        const std::unique_ptr<TScriptState> probe = host->NewState();
        Run("h = dva.GetMainMoveManage()");
        // The handle is taken from the fixture's state after another state was created. It stays
        // valid in its own state when the probe state closes at the end of this block.
        handle = std::get<void*>(state->Global(QStringLiteral("h"))->value);
    }
    // With one result wanted, CallHook returns the hook's value. It returns no value for a missing
    // global, a global that is not a function, and a hook that raises an error. A hook called for
    // no results gives Nil.
    const auto called = state->CallHook(QStringLiteral("f"), {handle}, 1);
    ASSERT_TRUE(called.has_value());
    EXPECT_EQ(*called, TScriptValue::Boolean(true));
    EXPECT_FALSE(state->CallHook(QStringLiteral("absent"), {}, 1).has_value());
    EXPECT_FALSE(state->CallHook(QStringLiteral("t"), {}, 1).has_value());
    EXPECT_FALSE(state->CallHook(QStringLiteral("broken"), {}, 1).has_value());
    EXPECT_EQ(state->CallHook(QStringLiteral("nothing"), {}, 0), TScriptValue::Nil());
    // A failed hook leaves the state usable.
    EXPECT_EQ(Run("dva.print(t)"), QStringLiteral("text"));
}

TEST_F(ScriptHostTest, StartTimeAndTickCountAreThereFromTheStart)
{
    // The hour is not zero-padded, as 9:05:07 shows, while minutes and seconds always have two
    // digits.
    EXPECT_EQ(TLuaControl::StartTimeText(QDateTime(QDate(2008, 3, 3), QTime(9, 5, 7))),
              QStringLiteral("2008-03-03 9:05:07"));
    EXPECT_EQ(TLuaControl::StartTimeText(QDateTime(QDate(2010, 12, 31), QTime(23, 0, 0))),
              QStringLiteral("2010-12-31 23:00:00"));
    const QString shown = Run("dva.print(dva.StringGet('StartTime'), '|', dva.StringGet('StartTickCount'))");
    const QStringList parts = shown.split(u'|');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(QDateTime::fromString(parts[0], QStringLiteral("yyyy-MM-dd H:mm:ss")).isValid()) << shown.toStdString();
    bool ok = false;
    EXPECT_GT(parts[1].toLongLong(&ok), 0);
    EXPECT_TRUE(ok);
}

TEST_F(ScriptHostTest, PluginDataKeepsValuesAndGivesDefaults)
{
    const TChunkCase cases[] = {
        {"dva.StringSave('s', 'empty', '') dva.print(S(dva.StringLoad('s', 'empty', 'default')))", ""},
        {"dva.print(dva.StringLoad('s', 'never', 'default'), '|', dva.StringLoad('s', 'never'), '|', "
         "S(dva.StringLoad('s')))",
         "default||"},
        {"dva.StringSave('插件', '键', '象棋\\r\\n第二行') dva.print(dva.StringLoad('插件', '键', 'x'))",
         "象棋\r\n第二行"},
        {"dva.StringSave('s', 'k', 'one') dva.StringSave('s', 'k', 'two') dva.print(dva.StringLoad('s', 'k'))", "two"},
        // The stored text equals the default: the default comes back as it is.
        {"dva.StringSave('s', 'same', 'x') dva.print(dva.StringLoad('s', 'same', 'x'))", "x"},
    };
    ExpectChunks(cases);

    // Every value is one line of Base64 of UTF-16LE.
    QFile file(Folder() + QStringLiteral("Datas/PluginDatas.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(stored.contains(QStringLiteral("[插件]"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("键=") + EncodeRegText(QStringLiteral("象棋\r\n第二行"))));

    // A damaged value loads as the default.
    WriteFile(QStringLiteral("Datas/PluginDatas.dat"), "[s]\r\nbad=***\r\nhalf=QQ==\r\n");
    EXPECT_EQ(Run("dva.print(dva.StringLoad('s', 'bad', 'd1'), dva.StringLoad('s', 'half', 'd2'))"),
              QStringLiteral("d1d2"));
}

// A section or key that the file's syntax would read otherwise cannot write
// lines of its own into the file.
TEST_F(ScriptHostTest, PluginDataNamesCannotInjectLines)
{
    Run("dva.StringSave('safe', 'key', 'v')");
    const QString path = Folder() + QStringLiteral("Datas/PluginDatas.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Snapshot after one safe save. Every later change must replace that value in place and leave
    // the number of lines in the file unchanged.
    const QByteArray before = file.readAll();
    file.close();
    // A section or key that could start a new section, hold a '=', break a line, look like a
    // comment, or be empty or start with a space is not stored, so loading it gives the default.
    // Brackets and line breaks in a value are allowed because the value is encoded.
    const TChunkCase cases[] = {
        {"dva.StringSave('a]\\r\\n[Set', 'k', 'v') dva.print(dva.StringLoad('a]\\r\\n[Set', 'k', 'd'))", "d"},
        {"dva.StringSave('safe', 'k=v', 'x') dva.print(dva.StringLoad('safe', 'k=v', 'd'))", "d"},
        {"dva.StringSave('safe', 'k\\ninjected=1', 'x') dva.print(dva.StringLoad('safe', 'k\\ninjected=1', 'd'))",
         "d"},
        {"dva.StringSave('safe', '[other]', 'x') dva.print(dva.StringLoad('safe', '[other]', 'd'))", "d"},
        {"dva.StringSave('safe', ';comment', 'x') dva.print(dva.StringLoad('safe', ';comment', 'd'))", "d"},
        {"dva.StringSave('', 'k', 'x') dva.StringSave('safe', ' k', 'x') dva.print(dva.StringLoad('', 'k', 'd'))",
         "d"},
        {"dva.StringSave('safe', 'key', 'a]\\r\\n[b]\\r\\nc=d') dva.print(dva.StringLoad('safe', 'key'))",
         "a]\r\n[b]\r\nc=d"},
    };
    ExpectChunks(cases);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    // Only the one safe value changed, and it is still one line.
    EXPECT_EQ(after.count('\n'), before.count('\n'));
    EXPECT_FALSE(after.contains("injected"));
    EXPECT_FALSE(after.contains("[Set"));
    EXPECT_FALSE(after.contains("[b]"));
    // Each of these names fails at least one of the two checks.
    for (const char* name : {"a]", "k=v", "[other]", ";comment"})
        EXPECT_FALSE(TPluginData::IsSafeSection(QString::fromLatin1(name)) &&
                     TPluginData::IsSafeKey(QString::fromLatin1(name)))
            << name;
}

// An environment whose user presses Stop after the script has let the
// interface run a few times.
class StoppingEnvironment : public TSessionScriptEnvironment {
public:
    using TSessionScriptEnvironment::TSessionScriptEnvironment;
    void ProcessEvents() override
    {
        // Stop is requested on the third ProcessEvents call, and only once a state has been
        // attached.
        if (++rounds == 3 && state)
            state->RequestStop();
    }
    int rounds = 0;
    TScriptState* state = nullptr;
};

TEST_F(ScriptHostTest, RunawayScriptsStopAtTheUsersRequestOrTheTimeLimit)
{
    StoppingEnvironment stopping(*session, *settings, TProgramFolders(Folder(), Folder()), QString(),
                                 [this](const QString& text) { output += text; });
    // The stopping environment is registered only while the console state is created, so only that
    // state sees it. The fixture's environment is then put back.
    host->RegisterMainWindow(&stopping);
    const std::unique_ptr<TScriptState> console = host->NewState();
    host->RegisterMainWindow(environment.get());
    stopping.state = console.get();
    console->SetInteractive(true);
    for (const char* chunk : {"while true do end", "local function f() return f() end f()",
                              "x = 0 repeat x = x + 1 until false"}) {
        // The count is reset for each chunk. Exactly 3 calls shows the stop takes effect before
        // ProcessEvents is called again. A plain loop, endless tail calls and repeat-until are all
        // caught.
        stopping.rounds = 0;
        EXPECT_EQ(Run(QString::fromLatin1(chunk), console.get()),
                  QStringLiteral("error: [string \"test\"](2) the script was stopped by the user"));
        EXPECT_EQ(stopping.rounds, 3);
    }
    // The state stays usable, and a new run starts without the old request.
    EXPECT_EQ(Run("dva.print('after')", console.get()), QStringLiteral("after"));

    // With a time limit set, both a busy loop and a long dva.Sleep end with the time-limit error.
    // A short script afterwards still runs normally.
    state->SetTimeLimit(300);
    for (const char* chunk : {"while true do end", "dva.Sleep(100000000)"})
        EXPECT_TRUE(Run(QString::fromLatin1(chunk)).contains(QLatin1String("ran past its time limit"))) << chunk;
    EXPECT_EQ(Run("dva.print('quick')"), QStringLiteral("quick"));
}

} // namespace
