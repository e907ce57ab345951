#include "ScriptSet.h"

#include "LuaControl.h"
#include "LuaException.h"
#include "MergeSort.h"
#include "ScriptCall.h"

#include "formats/FolderFiles.h"

#include <cmath>

namespace dv {

namespace {

// MenuOrder as the set sorts by it: numbers only, rounded into the int
// range; anything else sorts with the scripts that give none.
int orderOf(TScriptState& state)
{
    const std::optional<TScriptValue> value = state.CallHook(QStringLiteral("MenuOrder"), {}, 1);
    const double* number = value ? std::get_if<double>(&value->value) : nullptr;
    if (!number || std::isnan(*number))
        return TScriptSet::NoOrder;
    return RoundedInteger(*number);
}

} // namespace

bool HookText(const std::optional<TScriptValue>& value, QString& text)
{
    if (!value || !(std::holds_alternative<QByteArray>(value->value) || std::holds_alternative<double>(value->value)))
        return false;
    text = value->ToText();
    return true;
}

TScriptSet::~TScriptSet() { Close(); }

void TScriptSet::Load(TLuaControl& host, const QString& folder)
{
    Close();
    for (const QString& file : FilesBelow(folder, {QStringLiteral("*.dvs")})) {
        try {
            std::unique_ptr<TScriptState> state = host.NewState();
            if (!state->RunFile(file))
                continue;
            // MenuOpen is a load step: a script that fails there is left out.
            if (state->RunHook(QStringLiteral("MenuOpen"), {}, 0).kind == TScriptState::THookOutcome::TKind::Failed)
                continue;
            m_scripts.push_back({std::move(state), file, NoOrder});
        } catch (const ELuaException&) {
            // Left out silently: an installed plug-in that does not load
            // must not stop the program from starting.
        }
    }
    for (TScript& script : m_scripts)
        script.order = orderOf(*script.state);
    MergeSortStable(m_scripts, [](const TScript& a, const TScript& b) {
        return a.order < b.order ? -1 : a.order > b.order ? 1 : 0;
    });
}

void TScriptSet::Close()
{
    for (TScript& script : m_scripts)
        script.state->CallHook(QStringLiteral("MenuClose"), {}, 0);
    m_scripts.clear();
}

QString TScriptSet::Name(int index)
{
    QString text = DefaultName();
    HookText(State(index).CallHook(QStringLiteral("MenuName"), {}, 1), text);
    return text;
}

QString TScriptSet::Hint(int index)
{
    QString text;
    HookText(State(index).CallHook(QStringLiteral("MenuHint"), {}, 1), text);
    return text;
}

int TScriptSet::ShortCut(int index)
{
    const std::optional<TScriptValue> value = State(index).CallHook(QStringLiteral("MenuShortCut"), {}, 1);
    const double* number = value ? std::get_if<double>(&value->value) : nullptr;
    return number ? RoundedInteger(*number) : 0;
}

bool TScriptSet::Enabled(int index)
{
    const std::optional<TScriptValue> value = State(index).CallHook(QStringLiteral("MenuEnabled"), {}, 1);
    const bool* b = value ? std::get_if<bool>(&value->value) : nullptr;
    return !b || *b;
}

void TScriptSet::Execute(int index) { State(index).CallHook(QStringLiteral("MenuExecute"), {}, 0); }

} // namespace dv
