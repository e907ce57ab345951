/*
 * Sets up the main window's scripting and takes it down again. The environment wraps the form, its
 * dialogs, settings and folders, the host is built over the main folder's data folder, and the
 * console is made on that host. The destructor goes in reverse: the script sets and record script
 * close, the environment lets go of the console, and only then is the console deleted. Running a
 * program script turns a Lua error into an error message box, so the exception never leaves this
 * class.
 */
#include "MainFormScripting.h"

#include "DVAMainForm.h"
#include "ScriptConsole.h"

#include "app/ProgramFolder.h"
#include "scripting/LuaException.h"

namespace dv {

TMainFormScripting::TMainFormScripting(TDVAMainForm& form, TMainFormDialogs& dialogs, TRegData& settings,
                                       const TProgramFolders& folders, const QString& programPath)
    : m_dialogs(dialogs)
    , m_environment(form, dialogs, settings, folders, programPath)
    , m_host(DataFolder(folders.Main()))
{
    // The window answers every new-state request from now on; the console
    // is the first to ask.
    m_host.RegisterMainWindow(&m_environment);
    m_console = new TScriptConsole(m_host, dialogs, &form);
    m_environment.SetConsole(m_console);
}

const std::array<const char*, 5> TMainFormScripting::MenuFolders{
    "Plugins/MenuEdit/", "Plugins/MenuSearch/", "Plugins/MenuTools/", "Plugins/PopupMenuBoard/",
    "Plugins/PopupMenuMoveList/"};
const std::array<const char*, 3> TMainFormScripting::BatchFolders{
    "Plugins/Batch/Filter/", "Plugins/Batch/Judgement/", "Plugins/Batch/Compare/"};

void TMainFormScripting::CloseScriptSets()
{
    for (TScriptSet& set : m_batchSets)
        set.Close();
    for (TScriptSet& set : m_menuSets)
        set.Close();
}

TMainFormScripting::~TMainFormScripting()
{
    CloseScriptSets();
    m_recordScript.Close();
    // The environment drops its pointer before the console is deleted, so nothing it does
    // afterwards can reach the freed console.
    m_environment.SetConsole(nullptr);
    delete m_console;
}

bool TMainFormScripting::ScriptRunning() const { return m_console->Running(); }

void TMainFormScripting::StopScript() { m_console->State().RequestStop(); }

void TMainFormScripting::RunProgramScript(const QString& text, const QString& chunkName)
{
    try {
        m_host.RunTransient(text, chunkName);
    } catch (const ELuaException& e) {
        m_dialogs.Message(QStringLiteral("Dorvanta"), e.Message(), TMainFormDialogs::TIcon::Error);
    }
}

} // namespace dv
