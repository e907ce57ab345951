#pragma once

#include "HandleTable.h"
#include "ScriptConfinement.h"
#include "ScriptValue.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

struct lua_State;

namespace dv {

class TLuaControl;
class TScriptEnvironment;

// One interpreter state with the script functions registered and the
// start-up chunk run, the handles its scripts hold, and what stops a
// runaway script. States are independent: globals of one are not seen by
// another. The owner closes a state by destroying it.
//
// Every call into the interpreter from here runs protected: an error of the
// script unwinds only the interpreter's own frames and comes back as an
// ELuaException (or, for hooks, as no result).
class TScriptState {
public:
    enum class TStop { None, User, TimeLimit };

    TScriptState(TLuaControl& host, TScriptEnvironment& environment, std::uint16_t serial);
    ~TScriptState();
    TScriptState(const TScriptState&) = delete;
    TScriptState& operator=(const TScriptState&) = delete;

    TLuaControl& Host() { return m_host; }
    TScriptEnvironment& Environment() { return m_environment; }
    THandleTable& Handles() { return m_handles; }
    lua_State* Interpreter() { return m_L; }

    // Loads the text (converted to UTF-8) as one chunk under the name and
    // runs it. Precompiled chunks are refused. Throws ELuaException.
    void RunText(const QString& text, const QString& chunkName);
    // Reads the file with the program's text file reader; an empty text runs
    // nothing and gives false. Otherwise dva.SCRIPTFILE and dva.SCRIPTPATH
    // are set to the file's path and folder, and the text runs under the
    // file's path. Throws ELuaException.
    bool RunFile(const QString& path);

    // Type code of a global (0 nil, 1 boolean, 3 number, 4 string, 5 table,
    // 6 function).
    int GlobalType(const QString& name);
    // The global's value; none when it is nil.
    std::optional<TScriptValue> Global(const QString& name);
    // As the host reads globals: false and `value` unchanged when nil.
    bool ReadBoolean(const QString& name, bool& value);
    bool ReadInteger(const QString& name, int& value);
    bool ReadNumber(const QString& name, double& value);
    bool ReadText(const QString& name, QString& value);
    // Calls the global function of that name with handles as arguments and
    // 0 or 1 results. None when it is not a function or it fails.
    std::optional<TScriptValue> CallHook(const QString& name, const std::vector<void*>& arguments, int results);
    // The same call for the hooks whose failure must not pass for absence
    // (a batch script's ScriptStart): it says which of the three happened.
    struct THookOutcome {
        enum class TKind { Absent, Failed, Returned } kind = TKind::Absent;
        TScriptValue value; // the result when Returned (nil without one)
        QString error;      // the script error's message when Failed
    };
    THookOutcome RunHook(const QString& name, const std::vector<void*>& arguments, int results);

    // Sets table.field (a global table, made when missing) to a text by a
    // raw set: paths reach the script as values, never as chunk text.
    void SetText(const char* table, const char* field, const QString& text);

    // --- confinement of scripts that came with a record ----------------------
    void Confine(TScriptConfinement confinement) { m_confinement = std::move(confinement); }
    // Null for a state with the full API.
    const TScriptConfinement* Confinement() const { return m_confinement ? &*m_confinement : nullptr; }

    // --- stopping a runaway script ------------------------------------------
    // The user's stop: the running script ends at its next instructions.
    void RequestStop() { m_stopRequested.store(true); }
    // A time limit for each run from outside (milliseconds, 0 none).
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    // Lets the user interface run while a script runs, so that a Stop button
    // can be pressed.
    void SetInteractive(bool interactive) { m_interactive = interactive; }
    bool Running() const { return m_depth > 0; }
    // What stops the script now; with `processEvents` the user interface
    // runs first when it is time to. Never throws.
    TStop PollStop(bool processEvents) noexcept;
    static const char* StopMessage(TStop stop);

    // The state a running function or hook belongs to.
    static TScriptState* Of(lua_State* L);

private:
    class TRun;
    void runStartupChunk();

    TLuaControl& m_host;
    TScriptEnvironment& m_environment;
    THandleTable m_handles;
    lua_State* m_L = nullptr;
    std::atomic<bool> m_stopRequested{false};
    int m_timeLimitMs = 0;
    bool m_interactive = false;
    int m_depth = 0;
    std::int64_t m_deadlineMs = 0;
    std::int64_t m_nextEventsMs = 0;
    std::optional<TScriptConfinement> m_confinement;
};

// The system's millisecond counter (monotonic).
std::int64_t TickCount();

} // namespace dv
