/*
 * Builds one Lua interpreter per TScriptState and registers in it the state pointer, the protected
 * helper functions and each API function as a closure in the global table dva. It then runs a
 * start-up chunk that sets io, debug and os to nil and defines the dva constants. Each entry from
 * the program (RunText, SetText, Global, GlobalType, RunHook) packs its arguments into a small
 * struct and hands it to one of four protected C functions through CallProtected. An interpreter
 * error therefore comes back as a non-zero status with the error value on the stack, not as
 * unwinding through C++ frames. TRun marks each run from outside: the outermost one clears the
 * stop request and sets the deadline, and a count hook asks PollStop every 1000 instructions
 * whether to raise an error that ends the script.
 */
#include "ScriptState.h"

#include "LuaControl.h"
#include "LuaException.h"
#include "ScriptApi.h"
#include "ScriptCall.h"
#include "ScriptEntry.h"
#include "ScriptEnvironment.h"

#include "app/ProgramVersion.h"
#include "app/shell/TextFileReader.h"

#include <QFileInfo>

#include <lua.hpp>

#include <cstring>
#include <ctime>
#include <new>

namespace dv {

namespace {

// Registry keys: addresses of these objects.
const char StateKey = 0;

// Instructions between two looks at the stop request and the clock.
constexpr int HookInstructions = 1000;
// How often a running script lets the user interface run (milliseconds).
constexpr int EventsEveryMs = 100;

// Arguments of runChunk, passed as light userdata; text and name only point into the caller's byte
// arrays, so those must outlive the protected call.
struct TChunk {
    const char* text;
    size_t size;
    const char* name;
};

// Loads and runs the chunk with no arguments and no results; a load error is raised as a Lua
// error, so syntax and run-time errors reach the caller the same way.
int runChunk(lua_State* L)
{
    // The struct arrives as the first argument, a light userdata.
    const auto* chunk = static_cast<const TChunk*>(lua_touserdata(L, 1));
    if (luaL_loadbuffer(L, chunk->text, chunk->size, chunk->name) != 0)
        return lua_error(L);
    lua_call(L, 0, 0);
    return 0;
}

struct TName {
    const char* name;
    size_t size;
};

// Reads by raw get, so a metatable on the globals table is not consulted; the length-counted push
// keeps names with zero bytes whole, and exactly one value (nil when missing) is left.
int getGlobal(lua_State* L)
{
    const auto* name = static_cast<const TName*>(lua_touserdata(L, 1));
    lua_pushlstring(L, name->name, name->size);
    lua_rawget(L, LUA_GLOBALSINDEX);
    return 1;
}

// In-out block for callHook: found is written back so RunHook can tell a missing function from one
// that ran, and results is 0 or 1.
struct THookCall {
    const char* name;
    size_t size;
    void* const* arguments;
    int count;
    int results;
    bool found;
};

int callHook(lua_State* L)
{
    auto* hook = static_cast<THookCall*>(lua_touserdata(L, 1));
    lua_pushlstring(L, hook->name, hook->size);
    lua_rawget(L, LUA_GLOBALSINDEX);
    // Any value other than a Lua or C function, a callable table included, counts as absent and
    // nothing is called.
    hook->found = lua_isfunction(L, -1);
    if (!hook->found)
        return 0;
    // Grows the stack for the arguments; luaL_checkstack raises a Lua error if it cannot, which
    // the protected call reports as a failure.
    luaL_checkstack(L, hook->count, "too many arguments");
    for (int i = 0; i < hook->count; ++i)
        lua_pushlightuserdata(L, hook->arguments[i]);
    lua_call(L, hook->count, hook->results);
    return hook->results;
}

struct TTextField {
    const char* table;
    const char* field;
    const char* text;
    size_t size;
};

// Leaves the global table of that name on the stack, made empty when it is
// missing or not a table.
void pushGlobalTable(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1))
        return;
    // A non-table value under the name is not kept: the new empty table takes its place.
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, name);
    // Duplicates the table so that one copy is stored as the global and one stays on the stack for
    // the caller.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

// Stores the text under table.field by raw set, creating the table when needed; the value is
// pushed by length, so zero bytes survive.
int setText(lua_State* L)
{
    const auto* field = static_cast<const TTextField*>(lua_touserdata(L, 1));
    pushGlobalTable(L, field->table);
    lua_pushstring(L, field->field);
    lua_pushlstring(L, field->text, field->size);
    lua_rawset(L, -3);
    return 0;
}

// Descriptors handed to CallProtected; initialise registers all four before the constructor makes
// its first protected call with them.
const TProtectedFunction RunChunk{&runChunk};
const TProtectedFunction GetGlobal{&getGlobal};
const TProtectedFunction CallHookFunction{&callHook};
const TProtectedFunction SetTextFunction{&setText};

struct TInitialisation {
    TScriptState* state;
};

// Registers the state, the protected functions and every program function
// (in the order of the list) under `dva.`.
int initialise(lua_State* L)
{
    // The state pointer is stored in the registry under the address of StateKey, so Of can find it
    // from any lua_State of this interpreter.
    const auto* init = static_cast<const TInitialisation*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, const_cast<char*>(&StateKey));
    lua_pushlightuserdata(L, init->state);
    lua_rawset(L, LUA_REGISTRYINDEX);
    RegisterEntry(L);
    for (const TProtectedFunction* f : {&RunChunk, &GetGlobal, &CallHookFunction, &SetTextFunction})
        RegisterProtected(L, *f);
    // Each API function becomes a C closure whose two upvalues carry the state and its list entry
    // for ApiEntry.
    for (const TApiFunction& function : ApiFunctions()) {
        // The table is fetched on every pass and popped at its end, so the stack stays balanced;
        // the first pass creates dva.
        pushGlobalTable(L, "dva");
        lua_pushstring(L, function.name);
        lua_pushlightuserdata(L, init->state);
        lua_pushlightuserdata(L, const_cast<TApiFunction*>(&function));
        lua_pushcclosure(L, &ApiEntry, 2);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    return 0;
}

void countHook(lua_State* L, lua_Debug*)
{
    // Nothing here has a destructor: luaL_error leaves this frame.
    TScriptState* state = TScriptState::Of(L);
    // Of yields null when the registry holds no state pointer; then the script simply goes on.
    if (!state)
        return;
    // With processEvents true the poll may also let the user interface run, at most once every
    // EventsEveryMs.
    const TScriptState::TStop stop = state->PollStop(true);
    if (stop == TScriptState::TStop::None)
        return;
    // Level 0 is the function the hook interrupted: the message names its line.
    luaL_where(L, 0);
    // The position from luaL_where is joined to the stop text, so the raised error names the chunk
    // and line where the script was cut off.
    lua_pushstring(L, TScriptState::StopMessage(stop));
    lua_concat(L, 2);
    lua_error(L);
}

// Builds the start-up chunk as text, one statement per line ending in CR LF; it runs under the
// chunk name InitLua before any script.
QString startupChunk(TLanguage language)
{
    static const char* const constants[] = {
        "io = nil", "debug = nil", "os = nil",
        "dva.MB_OK = 0", "dva.MB_OKCANCEL = 1", "dva.MB_ABORTRETRYIGNORE = 2", "dva.MB_YESNOCANCEL = 3",
        "dva.MB_YESNO = 4", "dva.MB_RETRYCANCEL = 5",
        "dva.MB_ICONHAND = 16", "dva.MB_ICONQUESTION = 32", "dva.MB_ICONEXCLAMATION = 48",
        "dva.MB_ICONASTERISK = 64", "dva.MB_USERICON = 128", "dva.MB_ICONWARNING = 48", "dva.MB_ICONERROR = 16",
        "dva.MB_ICONINFORMATION = 64", "dva.MB_ICONSTOP = 16",
        "dva.MB_DEFBUTTON1 = 0", "dva.MB_DEFBUTTON2 = 256", "dva.MB_DEFBUTTON3 = 512", "dva.MB_DEFBUTTON4 = 768",
        "dva.IDOK = 1", "dva.IDCANCEL = 2", "dva.IDABORT = 3", "dva.IDRETRY = 4", "dva.IDIGNORE = 5",
        "dva.IDYES = 6", "dva.IDNO = 7", "dva.IDCLOSE = 8", "dva.IDHELP = 9", "dva.IDTRYAGAIN = 10",
        "dva.IDCONTINUE = 11",
    };
    QString text;
    for (const char* line : constants)
        text += QLatin1String(line) + QStringLiteral("\r\n");
    // DVALANGUAGE is 1 for lgTraditional and 0 for every other language, matching LANGUAGE_TC and
    // LANGUAGE_SC below.
    text += QStringLiteral("dva.DVALANGUAGE = %1\r\n").arg(language == lgTraditional ? 1 : 0);
    text += QStringLiteral("dva.DVAVerStr = \"%1\"\r\n").arg(QLatin1String(ProgramVersionText));
    text += QStringLiteral("dva.LANGUAGE_SC = 0\r\ndva.LANGUAGE_TC = 1\r\n");
    return text;
}

// The value at `index` when it is a boolean, number, string or handle;
// nil for anything else.
TScriptValue PlainValue(lua_State* L, int index)
{
    // Tables, functions, full userdata and threads map to nil, so Global reports them as present
    // but without a plain value.
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return TScriptValue::Boolean(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        return TScriptValue::Number(lua_tonumber(L, index));
    case LUA_TSTRING: {
        size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        // Copied by length, so zero bytes stay and the bytes keep the encoding the interpreter
        // holds.
        return TScriptValue{QByteArray(text, qsizetype(size))};
    }
    case LUA_TLIGHTUSERDATA:
        return TScriptValue::Handle(lua_touserdata(L, index));
    default:
        return TScriptValue::Nil();
    }
}

} // namespace

// Milliseconds are seconds times 1000 plus nanoseconds divided by a million, e.g. 5 s and
// 250000000 ns give 5250.
std::int64_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One run from outside: the outermost starts the clock of the time limit and
// forgets an earlier stop request.
class TScriptState::TRun {
public:
    // Only the step from depth 0 to 1 starts a run: when a script calls into the program and that
    // runs a hook or text again, the first deadline and any stop request stay. With a limit of
    // 2000 ms at tick 10000 the deadline is 12000; a limit of 0 gives deadline 0, which PollStop
    // reads as no limit.
    explicit TRun(TScriptState& state)
        : m_state(state)
    {
        if (m_state.m_depth++ == 0) {
            m_state.m_stopRequested.store(false);
            const std::int64_t now = TickCount();
            m_state.m_deadlineMs = m_state.m_timeLimitMs > 0 ? now + m_state.m_timeLimitMs : 0;
            m_state.m_nextEventsMs = now + EventsEveryMs;
        }
    }
    // The depth drops on every exit, a thrown exception included, so Running turns false again.
    ~TRun() { --m_state.m_depth; }

private:
    TScriptState& m_state;
};

// Order matters: the interpreter is created, filled through a protected call, given the count
// hook, and only then runs the start-up chunk, so stop and time rules already apply to it.
TScriptState::TScriptState(TLuaControl& host, TScriptEnvironment& environment, std::uint16_t serial)
    : m_host(host)
    , m_environment(environment)
    , m_handles(serial, this)
{
    m_L = luaL_newstate();
    // luaL_newstate gives null when it cannot allocate.
    if (!m_L)
        throw std::bad_alloc();
    TInitialisation init{this};
    // A failed registration is reported as std::bad_alloc; the interpreter is closed here because
    // a constructor that throws gets no destructor call.
    if (lua_cpcall(m_L, &initialise, &init) != 0) {
        lua_close(m_L);
        m_L = nullptr;
        throw std::bad_alloc();
    }
    lua_sethook(m_L, &countHook, LUA_MASKCOUNT, HookInstructions);
    // For the same reason a failing start-up chunk closes the interpreter before the exception is
    // passed on.
    try {
        runStartupChunk();
    } catch (...) {
        lua_close(m_L);
        m_L = nullptr;
        throw;
    }
}

TScriptState::~TScriptState()
{
    if (m_L)
        lua_close(m_L);
}

// Reads the pointer that initialise registered; the pop leaves the caller's stack as it was.
TScriptState* TScriptState::Of(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&StateKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* state = static_cast<TScriptState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return state;
}

// The folders are set by raw set after the chunk, so paths never become chunk text.
void TScriptState::runStartupChunk()
{
    RunText(startupChunk(m_environment.Language()), QStringLiteral("InitLua"));
    SetText("dva", "MAINPATH", m_environment.MainFolder());
    SetText("dva", "PLUGINPATH", m_environment.PluginFolder());
}

void TScriptState::RunText(const QString& text, const QString& chunkName)
{
    const QByteArray bytes = text.toUtf8();
    const QByteArray name = chunkName.toUtf8();
    // A precompiled chunk could do what no script text can (its byte code is
    // not checked by the interpreter).
    if (bytes.startsWith(LUA_SIGNATURE[0]))
        throw ELuaException(chunkName, 0, QStringLiteral(": precompiled chunks are not run"));
    // TRun is made after the precompiled check, so a refused chunk neither resets the clock nor
    // clears a stop request.
    TRun run(*this);
    // The byte arrays must live until the protected call returns, since TChunk only points into
    // them.
    TChunk chunk{bytes.constData(), size_t(bytes.size()), name.constData()};
    if (CallProtected(m_L, RunChunk, &chunk, 0) != 0) {
        char buffer[64];
        // The error value is read as text with the help of a local buffer and popped before
        // throwing, so the stack ends as it began.
        const QString message = QString::fromUtf8(ErrorValueText(m_L, -1, buffer));
        lua_pop(m_L, 1);
        throw ELuaException::FromInterpreterText(message);
    }
}

// An unreadable or empty file gives false before any global is set. The folder always ends in a
// slash, e.g. a script at /s/a.lua gives SCRIPTPATH /s/; both globals are set before the text runs
// so the script can read them.
bool TScriptState::RunFile(const QString& path)
{
    QString text;
    if (!ReadProgramTextFile(path, text) || text.isEmpty())
        return false;
    const QFileInfo info(path);
    QString folder = info.absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    SetText("dva", "SCRIPTFILE", info.absoluteFilePath());
    SetText("dva", "SCRIPTPATH", folder);
    RunText(text, info.absoluteFilePath());
    return true;
}

// No TRun is made, since no script code runs; a failure still throws ELuaException like RunText.
void TScriptState::SetText(const char* table, const char* field, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    TTextField value{table, field, bytes.constData(), size_t(bytes.size())};
    if (CallProtected(m_L, SetTextFunction, &value, 0) != 0) {
        char buffer[64];
        const QString message = QString::fromUtf8(ErrorValueText(m_L, -1, buffer));
        lua_pop(m_L, 1);
        throw ELuaException::FromInterpreterText(message);
    }
}

std::optional<TScriptValue> TScriptState::Global(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    TName global{bytes.constData(), size_t(bytes.size())};
    // A failed lookup pops the error value and reads as absent, the same as a nil global.
    if (CallProtected(m_L, GetGlobal, &global, 1) != 0) {
        lua_pop(m_L, 1);
        return std::nullopt;
    }
    // A table or a function is present, without a plain value.
    std::optional<TScriptValue> value;
    if (lua_type(m_L, -1) != LUA_TNIL)
        value = PlainValue(m_L, -1);
    lua_pop(m_L, 1);
    return value;
}

int TScriptState::GlobalType(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    TName global{bytes.constData(), size_t(bytes.size())};
    // A failed lookup reads as LUA_TNIL, like a missing global.
    if (CallProtected(m_L, GetGlobal, &global, 1) != 0) {
        lua_pop(m_L, 1);
        return LUA_TNIL;
    }
    const int type = lua_type(m_L, -1);
    lua_pop(m_L, 1);
    return type;
}

bool TScriptState::ReadBoolean(const QString& name, bool& value)
{
    const std::optional<TScriptValue> global = Global(name);
    if (!global)
        return false;
    // Only a boolean is read as itself; numbers, texts, handles and tables count as true, so 0 and
    // the empty text read true.
    const bool* b = std::get_if<bool>(&global->value);
    value = b ? *b : true; // every value but nil and false is true
    return true;
}

bool TScriptState::ReadNumber(const QString& name, double& value)
{
    const std::optional<TScriptValue> global = Global(name);
    if (!global)
        return false;
    if (const double* d = std::get_if<double>(&global->value))
        value = *d;
    else if (const QByteArray* text = std::get_if<QByteArray>(&global->value))
        value = QString::fromUtf8(*text).trimmed().toDouble();
    else
        value = 0;
    return true;
}

bool TScriptState::ReadInteger(const QString& name, int& value)
{
    double number = 0;
    // Goes through ReadNumber, so texts and non-numbers follow its rules before rounding.
    if (!ReadNumber(name, number))
        return false;
    value = RoundedInteger(number);
    return true;
}

bool TScriptState::ReadText(const QString& name, QString& value)
{
    const std::optional<TScriptValue> global = Global(name);
    if (!global)
        return false;
    // ToText gives empty text for booleans, handles, tables and functions, and the result is still
    // true.
    value = global->ToText();
    return true;
}

std::optional<TScriptValue> TScriptState::CallHook(const QString& name, const std::vector<void*>& arguments,
                                                   int results)
{
    THookOutcome outcome = RunHook(name, arguments, results);
    // A Returned outcome with results 0 still gives a value: the default nil.
    if (outcome.kind != THookOutcome::TKind::Returned)
        return std::nullopt;
    return std::move(outcome.value);
}

TScriptState::THookOutcome TScriptState::RunHook(const QString& name, const std::vector<void*>& arguments,
                                                 int results)
{
    const QByteArray bytes = name.toUtf8();
    // Any positive results request is reduced to one, e.g. results 3 asks for a single value.
    THookCall hook{bytes.constData(), size_t(bytes.size()), arguments.data(), int(arguments.size()),
                   results > 0 ? 1 : 0, false};
    TRun run(*this);
    // The top is saved and restored at the end, so the error value, a looked-up non-function or
    // the result never stay on the stack, whichever path was taken.
    const int top = lua_gettop(m_L);
    THookOutcome outcome;
    if (CallProtected(m_L, CallHookFunction, &hook, hook.results) != 0) {
        char buffer[64];
        outcome.kind = THookOutcome::TKind::Failed;
        // The message goes through ELuaException so Failed carries the same text a thrown error
        // would.
        outcome.error = ELuaException::FromInterpreterText(QString::fromUtf8(ErrorValueText(m_L, -1, buffer))).Message();
    } else if (hook.found) {
        outcome.kind = THookOutcome::TKind::Returned;
        if (hook.results > 0)
            outcome.value = PlainValue(m_L, -1);
    }
    lua_settop(m_L, top);
    return outcome;
}

// Looks in order at the user's stop, the deadline, and then, when asked and interactive, gives the
// interface a turn at most every 100 ms and looks at the stop flag again, since pressing Stop
// during that turn sets it.
TScriptState::TStop TScriptState::PollStop(bool processEvents) noexcept
{
    if (m_stopRequested.load())
        return TStop::User;
    const std::int64_t now = TickCount();
    // A deadline of 0 means no limit.
    if (m_deadlineMs > 0 && now >= m_deadlineMs)
        return TStop::TimeLimit;
    if (processEvents && m_interactive && now >= m_nextEventsMs) {
        m_nextEventsMs = now + EventsEveryMs;
        // Exceptions from event processing are dropped to keep the noexcept promise: the function
        // is called from the count hook, where an escaping C++ exception would cross interpreter
        // frames.
        try {
            m_environment.ProcessEvents();
        } catch (...) {
        }
        if (m_stopRequested.load())
            return TStop::User;
    }
    return TStop::None;
}

const char* TScriptState::StopMessage(TStop stop)
{
    // Every value other than TimeLimit, None included, gives the user's message.
    return stop == TStop::TimeLimit ? "the script was stopped: it ran past its time limit"
                                    : "the script was stopped by the user";
}

} // namespace dv
