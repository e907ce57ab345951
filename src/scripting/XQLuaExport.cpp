/*
 * Runs an export script in a state of its own, made by Init and dropped by Done after the
 * ExportClose hook. Init defines the export type constants, runs the file and then the ExportOpen
 * hook. Any failure there discards the state, and each later query then returns its default.
 * GetName, GetHint and GetOutputKind each read a one-result hook. Export hands the record to
 * DataExport as a handle from the state's handle table.
 */
#include "XQLuaExport.h"

#include "HandleTable.h"
#include "LuaControl.h"
#include "LuaException.h"
#include "ScriptCall.h"
#include "ScriptSet.h"
#include "ScriptState.h"

namespace dv {

TXQLuaExport::TXQLuaExport(TLuaControl& host) : m_host(host) {}

TXQLuaExport::~TXQLuaExport() { Done(); }

bool TXQLuaExport::Init(const QString& file)
{
    try {
        m_state = m_host.NewState();
        m_state->RunText(QStringLiteral("EXPORT_TYPE_CLIPBOARD = 0\r\nEXPORT_TYPE_COMMDLG = 1\r\nEXPORT_TYPE_SELF = 2\r\n"),
                         QStringLiteral("LuaExportInit"));
        // Any outcome of ExportOpen other than Failed accepts the script.
        if (m_state->RunFile(file)
            && m_state->RunHook(QStringLiteral("ExportOpen"), {}, 0).kind != TScriptState::THookOutcome::TKind::Failed)
            return true;
    } catch (const ELuaException&) {
        // Left out silently, as a menu script that does not load.
    }
    // Reached on a false RunFile, a failed ExportOpen or an ELuaException. The state is dropped,
    // so later calls behave as if no script were loaded.
    m_state.reset();
    return false;
}

void TXQLuaExport::Done()
{
    if (!m_state)
        return;
    m_state->CallHook(QStringLiteral("ExportClose"), {}, 0);
    m_state.reset();
}

QString TXQLuaExport::GetName() const
{
    QString text = QStringLiteral("ScriptUnknowName");
    if (m_state)
        HookText(m_state->CallHook(QStringLiteral("ExportMenu"), {}, 1), text);
    return text;
}

QString TXQLuaExport::GetHint() const
{
    QString text;
    if (m_state)
        HookText(m_state->CallHook(QStringLiteral("ExportHint"), {}, 1), text);
    return text;
}

int TXQLuaExport::GetOutputKind() const
{
    const std::optional<TScriptValue> value
        = m_state ? m_state->CallHook(QStringLiteral("ExportType"), {}, 1) : std::nullopt;
    const double* number = value ? std::get_if<double>(&value->value) : nullptr;
    // A number answer is rounded by RoundedInteger. No state, no answer or a non-number answer
    // gives ekClipboard.
    return number ? RoundedInteger(*number) : int(ekClipboard);
}

QString TXQLuaExport::Export(TMoveManage& record)
{
    if (!m_state)
        return {};
    THandleTable& handles = m_state->Handles();
    // A record of the moment (from a library list) takes its handle with it;
    // the board's record keeps the one the script may hold.
    const bool held = handles.HasManager(record);
    // held is read before ProgramManager, so the release below drops only a handle this call
    // brought in.
    void* handle = handles.ProgramManager(record);
    QString text;
    HookText(m_state->CallHook(QStringLiteral("DataExport"), {handle}, 1), text);
    if (!held)
        handles.ReleaseProgramManager(record);
    return text;
}

TScriptExporterFactory ScriptExporterFactory(TLuaControl& host)
{
    // The factory captures host by reference, so the host must outlive every exporter it makes.
    return [&host] { return std::make_unique<TXQLuaExport>(host); };
}

} // namespace dv
