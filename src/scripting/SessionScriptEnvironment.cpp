/*
 * Answers a script's questions about its surroundings from what the constructor is given. The
 * language comes from the session, and folder paths come from the program folders copied into the
 * object. Settings and session are held by reference, so both must outlive the environment.
 * Console text goes to the optional sink.
 */
#include "SessionScriptEnvironment.h"

#include "app/ProgramFolder.h"
#include "app/shell/RecordSession.h"

namespace dv {

TSessionScriptEnvironment::TSessionScriptEnvironment(TRecordSession& session, TRegData& settings,
                                                     const TProgramFolders& folders, const QString& programPath,
                                                     TConsoleSink console)
    : m_session(session)
    , m_settings(settings)
    , m_folders(folders)
    , m_programPath(programPath)
    , m_console(std::move(console))
{
}

TLanguage TSessionScriptEnvironment::Language() const { return m_session.Language(); }

QString TSessionScriptEnvironment::MainFolder() const { return m_folders.Main(); }

QString TSessionScriptEnvironment::PluginFolder() const
{
    // The path that Locate returns gets a trailing separator, so a plugin file name can be
    // appended to it directly.
    return WithTrailingSeparator(m_folders.Locate(QStringLiteral("Plugins/")));
}

QString TSessionScriptEnvironment::SkinFolder(const QString& skin) const { return m_folders.SkinFolder(skin); }

QString TSessionScriptEnvironment::ProgramFile(const QString& relative) const { return m_folders.Locate(relative); }

QString TSessionScriptEnvironment::ProgramPath() const { return m_programPath; }

TRegData& TSessionScriptEnvironment::Settings() { return m_settings; }

TRecordSession& TSessionScriptEnvironment::Session() { return m_session; }

void TSessionScriptEnvironment::ConsoleAppend(const QString& text)
{
    // An empty std::function would throw bad_function_call when called. With no sink given,
    // console text is dropped instead.
    if (m_console)
        m_console(text);
}

// Clearing has no effect: text already handed to the sink stays wherever the sink wrote it.
void TSessionScriptEnvironment::ConsoleClear() {}

} // namespace dv
