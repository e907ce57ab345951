#pragma once

struct lua_State;

namespace dv {

class TScriptCall;

// A program function as scripts call it: its name under `dva.` and its body.
struct TApiFunction {
    const char* name;
    void (*body)(TScriptCall& call);
};

// The boundary between the interpreter and the program. An error of the
// interpreter unwinds with longjmp, which must never cross a C++ frame that
// holds objects with destructors, and a C++ exception must never cross an
// interpreter frame. So:
// - every program function is entered through ApiEntry, whose own frame
//   holds nothing; the body runs in a C++ frame that catches everything and
//   hands its results (or its error text) to the interpreter through a
//   protected call; ApiEntry raises the error only after that frame ended;
// - every call from the program into the interpreter is a protected call of
//   a function registered beforehand (CallProtected), so that nothing the
//   interpreter raises (a script error, a memory error) leaves it.

// The C function registered for each program function: upvalue 1 is the
// TScriptState, upvalue 2 the TApiFunction.
int ApiEntry(lua_State* L);

// A C function that the program calls protected; registered in every state
// under the address of this object.
struct TProtectedFunction {
    int (*function)(lua_State* L);
};

// Call inside a protected call (state creation).
void RegisterProtected(lua_State* L, const TProtectedFunction& function);
// Registers what ApiEntry needs; inside a protected call.
void RegisterEntry(lua_State* L);

// Calls the registered function with `context` as its only argument; its
// `results` values stay on the stack. 0, or the interpreter's error code
// with the error value on the stack.
int CallProtected(lua_State* L, const TProtectedFunction& function, void* context, int results);

// The text of an error value: a string as it is, a number as the
// interpreter writes it, anything else its type's name. Reads only.
const char* ErrorValueText(lua_State* L, int index, char (&numberBuffer)[64]);

} // namespace dv
