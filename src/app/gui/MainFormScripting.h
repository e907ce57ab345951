#pragma once

#include "MainFormScriptEnvironment.h"

#include "scripting/LuaControl.h"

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

    // A console script is running (it lets the window's events through).
    bool ScriptRunning() const;
    // The running script ends at its next instructions.
    void StopScript();

private:
    TMainFormDialogs& m_dialogs;
    TMainFormScriptEnvironment m_environment;
    TLuaControl m_host;
    TScriptConsole* m_console;
};

} // namespace dv
