#pragma once

#include "RecordShowSet.h"
#include "ScriptState.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace dv {

class TLuaControl;
class TMoveManage;

// Where the record on the board came from, for its script.
struct TRecordOrigin {
    QString file;        // the record file, or the library the record is in
    bool library = false;
    QString pluginFolder; // the program's plug-in folder, which its scripts may read
};

// The script a record names in its header (field "script"), with its hooks
// OnRecordLoad, OnRecordChange and OnRecordUnload and the presentation
// values it sets. The name must be a bare file name: the file beside the
// record, else the resource of that name in the record's library. Records
// come from anywhere, so the user is asked before a record's script first
// runs (once per record GUID for the run), and the script's state is
// confined (TScriptConfinement).
class TRecordScript {
public:
    enum class TLoad { NoScript, Declined, Missing, Refused, Failed, Loaded };
    // Asked before a record's script first runs: the record's title and the
    // script's name; true runs it.
    using TAsk = std::function<bool(const QString& title, const QString& script)>;

    explicit TRecordScript(TLuaControl& host);
    ~TRecordScript();

    // A record was loaded: the previous script is unloaded (OnRecordUnload),
    // the presentation reset to `defaults`, then the record's script runs
    // and its globals become the presentation, and OnRecordLoad is called.
    // A script error (in `error`) keeps the defaults and skips OnRecordLoad.
    TLoad Load(TMoveManage& record, const TRecordOrigin& origin, const TRecordShowSet& defaults, const TAsk& ask,
               QString& error);
    // A new record: as Load without a script.
    void Reset(const TRecordShowSet& defaults);
    // After every change notice of the record.
    void Changed();
    // At exit: the state goes without OnRecordUnload.
    void Close() { m_state.reset(); }

    bool Active() const { return m_state != nullptr; }
    TScriptState* State() { return m_state.get(); }
    const TRecordShowSet& Presentation() const { return m_show; }

    // A link "DVASCRIPT:..." clicked by the user: the rest of the address,
    // "|{" and "}|" made "[" and "]", runs in the record's script state, or
    // in a confined state of its own closed right after. Throws ELuaException.
    void RunLink(const QString& address, const TRecordOrigin& origin);

    // Whether the header's script field is a bare file name.
    static bool IsBareName(const QString& name);

private:
    void unload();
    static TScriptConfinement confinementOf(const TRecordOrigin& origin);
    void readPresentation();

    TLuaControl& m_host;
    std::unique_ptr<TScriptState> m_state;
    TRecordShowSet m_show;
    QHash<QString, bool> m_answers; // by record GUID
};

} // namespace dv
