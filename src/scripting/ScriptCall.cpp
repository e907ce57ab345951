/*
 * Reads a Lua call's arguments by stack index with the script's lenient conversions, collects the
 * results, and defines the error type that bodies throw. The argument count is taken once at
 * construction. Every reader compares i against it and treats a missing argument as empty, 0,
 * false, null or nil without touching the stack. Rounded and truncated integers share one helper
 * that holds them within the int range.
 */
#include "ScriptCall.h"

#include "ScriptState.h"

#include <lua.hpp>

#include <climits>
#include <cmath>

namespace dv {

namespace {

// Converting NaN or a double beyond the int range straight to int is undefined, so the value is
// clamped first. For example, 3e10 gives INT_MAX and NaN gives 0.
int heldInRange(double number)
{
    if (std::isnan(number))
        return 0;
    if (number >= double(INT_MAX))
        return INT_MAX;
    if (number <= double(INT_MIN))
        return INT_MIN;
    return int(number);
}

} // namespace

EScriptError::EScriptError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

// For example, 2.5 gives 2, 3.5 gives 4, and -0.5 gives -0.0, which converts to 0.
int RoundedInteger(double number)
{
    // nearbyint follows the rounding mode, which is to nearest, ties to even.
    return heldInRange(std::nearbyint(number));
}

TScriptCall::TScriptCall(lua_State* L, TScriptState& state)
    : m_L(L)
    , m_state(state)
    , m_count(lua_gettop(L))
{
}

THandleTable& TScriptCall::Handles() { return m_state.Handles(); }

TScriptEnvironment& TScriptCall::Environment() { return m_state.Environment(); }

QString TScriptCall::Text(int i) const
{
    if (i > m_count)
        return QString();
    switch (lua_type(m_L, i)) {
    case LUA_TSTRING: {
        size_t size = 0;
        const char* bytes = lua_tolstring(m_L, i, &size); // a string: nothing is allocated
        return QString::fromUtf8(bytes, qsizetype(size));
    }
    case LUA_TNUMBER:
        // A number is formatted with ScriptNumberText because lua_tolstring would convert the
        // value on the stack into a string in place.
        return ScriptNumberText(lua_tonumber(m_L, i));
    default:
        return QString();
    }
}

double TScriptCall::Number(int i) const
{
    // Reading a number from a string parses it in place.
    return i <= m_count ? double(lua_tonumber(m_L, i)) : 0.0;
}

int TScriptCall::Integer(int i) const { return RoundedInteger(Number(i)); }

// For example, -2.7 gives -2 here, while Integer gives -3.
int TScriptCall::Truncated(int i) const { return heldInRange(std::trunc(Number(i))); }

bool TScriptCall::Boolean(int i) const { return i <= m_count && lua_toboolean(m_L, i) != 0; }

void* TScriptCall::Handle(int i) const
{
    // Only light userdata counts as a handle; full userdata and every other type read as null.
    return i <= m_count && lua_type(m_L, i) == LUA_TLIGHTUSERDATA ? lua_touserdata(m_L, i) : nullptr;
}

bool TScriptCall::IsNumber(int i) const { return i <= m_count && lua_type(m_L, i) == LUA_TNUMBER; }

bool TScriptCall::IsText(int i) const { return i <= m_count && lua_type(m_L, i) == LUA_TSTRING; }

bool TScriptCall::IsNil(int i) const { return i > m_count || lua_isnil(m_L, i); }

TScriptValue TScriptCall::Value(int i) const
{
    if (i > m_count)
        return TScriptValue::Nil();
    switch (lua_type(m_L, i)) {
    case LUA_TBOOLEAN:
        return TScriptValue::Boolean(lua_toboolean(m_L, i) != 0);
    case LUA_TNUMBER:
        return TScriptValue::Number(lua_tonumber(m_L, i));
    case LUA_TSTRING: {
        size_t size = 0;
        const char* bytes = lua_tolstring(m_L, i, &size);
        // The bytes are kept raw, not decoded as UTF-8, so a function that passes values on
        // returns them unchanged.
        return TScriptValue{QByteArray(bytes, qsizetype(size))};
    }
    case LUA_TLIGHTUSERDATA:
        return TScriptValue::Handle(lua_touserdata(m_L, i));
    default:
        return TScriptValue::Nil();
    }
}

} // namespace dv
