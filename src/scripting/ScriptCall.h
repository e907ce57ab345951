#pragma once

#include "ScriptValue.h"

#include <QString>

#include <stdexcept>
#include <vector>

struct lua_State;

namespace dv {

class TScriptState;
class THandleTable;
class TScriptEnvironment;

// A fault of the calling script found by a program function (a handle of
// the wrong kind, a point off the board, an index outside a list, a window
// function without a window): it aborts the script with this message,
// prefixed by the interpreter with the place of the call and by the entry
// with the function's name.
class EScriptError : public std::runtime_error {
public:
    explicit EScriptError(const QString& message);
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// One call of a program function from a script: its arguments as the
// script's conventions read them, and the results it gives back. Reading
// never calls into the interpreter in a way that can fail, so a function
// body may hold any C++ object.
class TScriptCall {
public:
    TScriptCall(lua_State* L, TScriptState& state);

    TScriptState& State() { return m_state; }
    THandleTable& Handles();
    TScriptEnvironment& Environment();
    lua_State* Interpreter() { return m_L; }

    // Number of arguments given.
    int Count() const { return m_count; }
    // With fewer than n arguments a function gives its short result.
    bool Has(int n) const { return m_count >= n; }

    // Argument i (first 1): a text, or a number written as the interpreter
    // writes it; anything else is the empty text.
    QString Text(int i) const;
    // A number or a text the interpreter reads as one; else 0.
    double Number(int i) const;
    // The number rounded to the nearest integer, halves to even, held
    // within the int range (not a number gives 0).
    int Integer(int i) const;
    // The number cut to its whole part, held within the int range.
    int Truncated(int i) const;
    // False for nil and false, true for every other value.
    bool Boolean(int i) const;
    // A handle, or null (the empty handle) for any other value.
    void* Handle(int i) const;
    bool IsNumber(int i) const;
    bool IsText(int i) const; // a string (not a number)
    bool IsNil(int i) const;  // nil or absent
    // The raw value, for functions that pass values on (print).
    TScriptValue Value(int i) const;

    void Return(const TScriptValue& value) { m_results.push_back(value); }
    void ReturnNil() { Return(TScriptValue::Nil()); }
    void Return(bool value) { Return(TScriptValue::Boolean(value)); }
    void Return(double value) { Return(TScriptValue::Number(value)); }
    void Return(int value) { Return(TScriptValue::Number(value)); }
    void Return(const QString& value) { Return(TScriptValue::Text(value)); }
    void ReturnHandle(void* handle) { Return(TScriptValue::Handle(handle)); }
    const std::vector<TScriptValue>& Results() const { return m_results; }

private:
    lua_State* m_L;
    TScriptState& m_state;
    int m_count;
    std::vector<TScriptValue> m_results;
};

// Rounds to the nearest integer, halves to even, within the int range; not a
// number gives 0.
int RoundedInteger(double number);

} // namespace dv
