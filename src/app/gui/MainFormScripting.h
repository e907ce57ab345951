#pragma once

#include "MainFormScriptEnvironment.h"

#include "scripting/LuaControl.h"
#include "scripting/RecordScript.h"
#include "scripting/ScriptSet.h"

#include <array>

namespace dv {

class TScriptConsole;

// The main window's part of scripting: the script host, with the window as
// the maker of every new state, the script console and the program's own
// one-line scripts. Made when the window has started and gone before the
// window's record, so that no state outlives what its handles point to.
class TMainFormScripting {
public:
    TMainFormScripting(TDVAMainForm& form, TMainFormDialogs& dialogs, TRegData& settings,
                       const TProgramFolders& folders, const QString& programPath);
    ~TMainFormScripting();
    TMainFormScripting(const TMainFormScripting&) = delete;
    TMainFormScripting& operator=(const TMainFormScripting&) = delete;

    TLuaControl& Host() { return m_host; }
    TScriptConsole& Console() { return *m_console; }

    // Runs one line of the program's in a state made for it; a script error
    // is shown in an error message box.
    void RunProgramScript(const QString& text, const QString& chunkName);

    // The plug-in script sets: the five menus' (in the order of
    // MenuFolders) and the three batch kinds'.
    static const std::array<const char*, 5> MenuFolders;
    enum TBatchKind { bkFilter, bkJudgement, bkCompare };
    static const std::array<const char*, 3> BatchFolders;
    TScriptSet& MenuSet(int menu) { return m_menuSets[size_t(menu)]; }
    TScriptSet& BatchSet(TBatchKind kind) { return m_batchSets[size_t(kind)]; }
    TRecordScript& RecordScript() { return m_recordScript; }
    // At exit, in this order: the batch sets, then the menu sets (each
    // script after its MenuClose).
    void CloseScriptSets();

    // A console script is running (it lets the window's events through).
    bool ScriptRunning() const;
    // The running script ends at its next instructions.
    void StopScript();

private:
    TMainFormDialogs& m_dialogs;
    TMainFormScriptEnvironment m_environment;
    TLuaControl m_host;
    TScriptConsole* m_console;
    std::array<TScriptSet, 5> m_menuSets;
    std::array<TScriptSet, 3> m_batchSets;
    TRecordScript m_recordScript{m_host};
};

} // namespace dv
