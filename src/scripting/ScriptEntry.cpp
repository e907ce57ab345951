#include "ScriptEntry.h"

#include "LuaException.h"
#include "ScriptCall.h"
#include "ScriptState.h"

#include "core/InternalError.h"

#include <lua.hpp>

#include <charconv>
#include <new>

namespace dv {

namespace {

// What the protected pusher gives the interpreter: the results, or an error
// text that it prefixes with the caller's place.
struct TPushed {
    const std::vector<TScriptValue>* values = nullptr;
    const char* error = nullptr;
    size_t errorSize = 0;
};

int pushValues(lua_State* L)
{
    const auto* pushed = static_cast<const TPushed*>(lua_touserdata(L, 1));
    lua_pop(L, 1);
    if (pushed->error) {
        // Level 0 is this function, 1 the program function, 2 its caller.
        luaL_where(L, 2);
        lua_pushlstring(L, pushed->error, pushed->errorSize);
        lua_concat(L, 2);
        return 1;
    }
    const std::vector<TScriptValue>& values = *pushed->values;
    const int count = int(values.size());
    luaL_checkstack(L, count, "too many results");
    for (int i = 0; i < count; ++i) {
        const auto& v = values[size_t(i)].value;
        if (const bool* b = std::get_if<bool>(&v))
            lua_pushboolean(L, *b);
        else if (const double* d = std::get_if<double>(&v))
            lua_pushnumber(L, *d);
        else if (const QByteArray* s = std::get_if<QByteArray>(&v))
            lua_pushlstring(L, s->constData(), size_t(s->size()));
        else if (void* const* h = std::get_if<void*>(&v))
            lua_pushlightuserdata(L, *h);
        else
            lua_pushnil(L);
    }
    return count;
}

const TProtectedFunction PushValues{&pushValues};

// Runs the body; the results or the error value are on the stack when it
// returns: the count of results, or -1 for an error.
int runBody(lua_State* L, TScriptState& state, const TApiFunction& function) noexcept
{
    QByteArray error;
    try {
        TScriptCall call(L, state);
        function.body(call);
        TPushed pushed;
        pushed.values = &call.Results();
        const int top = lua_gettop(L);
        if (CallProtected(L, PushValues, &pushed, LUA_MULTRET) != 0)
            return -1; // out of memory: its message is the error
        return lua_gettop(L) - top;
    } catch (const EScriptError& e) {
        error = (QStringLiteral("dva.") + QLatin1String(function.name) + QStringLiteral(": ") + e.Message()).toUtf8();
    } catch (const ELuaException& e) {
        error = e.Message().toUtf8();
    } catch (const EInternalError& e) {
        error = QStringLiteral("dva.%1: internal error: %2 (%3:%4)")
                    .arg(QLatin1String(function.name), e.message(), QString::fromUtf8(e.file()))
                    .arg(e.line())
                    .toUtf8();
    } catch (const EConvertError& e) {
        error = (QStringLiteral("dva.") + QLatin1String(function.name) + QStringLiteral(": ") + e.message()).toUtf8();
    } catch (const std::bad_alloc&) {
        error = QByteArrayLiteral("not enough memory");
    } catch (const std::exception& e) {
        error = QByteArray("dva.") + function.name + ": " + e.what();
    } catch (...) {
        error = QByteArray("dva.") + function.name + ": unknown error";
    }
    try {
        TPushed pushed;
        pushed.error = error.constData();
        pushed.errorSize = size_t(error.size());
        CallProtected(L, PushValues, &pushed, 1); // the error text, or the memory error
    } catch (...) {
        lua_pushnil(L);
    }
    return -1;
}

} // namespace

int ApiEntry(lua_State* L)
{
    // Nothing in this frame has a destructor: lua_error may leave it.
    auto* state = static_cast<TScriptState*>(lua_touserdata(L, lua_upvalueindex(1)));
    const auto* function = static_cast<const TApiFunction*>(lua_touserdata(L, lua_upvalueindex(2)));
    const int results = runBody(L, *state, *function);
    if (results < 0)
        return lua_error(L);
    return results;
}

void RegisterEntry(lua_State* L) { RegisterProtected(L, PushValues); }

void RegisterProtected(lua_State* L, const TProtectedFunction& function)
{
    lua_pushlightuserdata(L, const_cast<TProtectedFunction*>(&function));
    lua_pushcfunction(L, function.function);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

int CallProtected(lua_State* L, const TProtectedFunction& function, void* context, int results)
{
    // Pushing light values and reading the registry allocate nothing.
    lua_pushlightuserdata(L, const_cast<TProtectedFunction*>(&function));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, context);
    return lua_pcall(L, 1, results, 0);
}

const char* ErrorValueText(lua_State* L, int index, char (&numberBuffer)[64])
{
    switch (lua_type(L, index)) {
    case LUA_TSTRING:
        return lua_tostring(L, index);
    case LUA_TNUMBER: {
        const auto [end, error] =
            std::to_chars(numberBuffer, numberBuffer + sizeof numberBuffer - 1, double(lua_tonumber(L, index)),
                          std::chars_format::general, 14);
        *(error == std::errc() ? end : numberBuffer) = 0;
        return numberBuffer;
    }
    default:
        return lua_typename(L, lua_type(L, index));
    }
}

} // namespace dv
