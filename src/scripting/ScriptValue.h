#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

namespace dv {

// A value handed between the program and a script: nil, a boolean, a
// number, a text (UTF-8 bytes as the interpreter holds it) or a handle.
struct TScriptValue {
    struct TNil {
        friend bool operator==(TNil, TNil) = default;
    };
    std::variant<TNil, bool, double, QByteArray, void*> value;

    static TScriptValue Nil() { return {}; }
    static TScriptValue Boolean(bool b) { return {b}; }
    static TScriptValue Number(double d) { return {d}; }
    static TScriptValue Text(const QString& text) { return {text.toUtf8()}; }
    static TScriptValue Handle(void* handle) { return {handle}; }

    bool IsNil() const { return std::holds_alternative<TNil>(value); }
    // Texts as the program holds them; numbers as the interpreter writes
    // them; nil, booleans and handles give the empty text.
    QString ToText() const;

    friend bool operator==(const TScriptValue&, const TScriptValue&) = default;
};

// A number as the interpreter writes it ("%.14g"), whatever the locale.
QString ScriptNumberText(double number);

} // namespace dv
