#pragma once

#include "ScriptState.h"

#include <QString>

#include <memory>
#include <vector>

namespace dv {

class TLuaControl;

// The scripts of one plug-in folder (a menu folder, or a batch folder of
// filter, judgement or compare scripts), each in a state of its own, in
// the order of their MenuOrder. A script that is empty or fails while it
// loads is left out without a word; the others are not affected. The hooks
// a set asks on its own (name, hint, shortcut, enabling) answer their
// defaults when they are missing or fail.
class TScriptSet {
public:
    // Hook defaults.
    static constexpr int NoOrder = 2000000000;
    static QString DefaultName() { return QStringLiteral("UnknowName"); }

    TScriptSet() = default;
    ~TScriptSet();
    TScriptSet(const TScriptSet&) = delete;
    TScriptSet& operator=(const TScriptSet&) = delete;

    // Loads every "*.dvs" below the folder (the folder's own files first,
    // then each subfolder's, by name; hidden files are not scripts): runs
    // it as a script file, calls MenuOpen, then sorts the set by MenuOrder.
    // Each script's order is asked once and the sort keeps the file order
    // among equal orders, so the menus come out the same at every start.
    void Load(TLuaControl& host, const QString& folder);
    // Calls MenuClose of every script in set order and closes the states.
    void Close();

    int Count() const { return int(m_scripts.size()); }
    TScriptState& State(int index) { return *m_scripts[size_t(index)].state; }
    QString File(int index) const { return m_scripts[size_t(index)].file; }
    int Order(int index) const { return m_scripts[size_t(index)].order; }

    QString Name(int index);
    QString Hint(int index);
    // A virtual-key code plus 8192 Shift, 16384 Ctrl, 32768 Alt; 0 none.
    int ShortCut(int index);
    // Only the boolean false disables.
    bool Enabled(int index);
    // A menu script's command; a failing one is not reported, as every
    // menu hook.
    void Execute(int index);

private:
    struct TScript {
        std::unique_ptr<TScriptState> state;
        QString file;
        int order = NoOrder;
    };
    std::vector<TScript> m_scripts;
};

// A hook's result as a caption: a text, or a number as the interpreter
// writes it; none for anything else.
bool HookText(const std::optional<TScriptValue>& value, QString& text);

} // namespace dv
