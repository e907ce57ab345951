#pragma once

#include "ScriptEnvironment.h"

#include "app/shell/ProgramFolders.h"

#include <functional>

namespace dv {

// The environment of scripts run without a window (dvtool, tests): the
// record of a session, the settings and folders of a main folder, and
// console output handed to a sink (standard output for dvtool). Window
// functions refuse with a script error.
class TSessionScriptEnvironment : public TScriptEnvironment {
public:
    using TConsoleSink = std::function<void(const QString& text)>;

    TSessionScriptEnvironment(TRecordSession& session, TRegData& settings, const TProgramFolders& folders,
                              const QString& programPath, TConsoleSink console);

    TLanguage Language() const override;
    QString MainFolder() const override;
    QString PluginFolder() const override;
    QString SkinFolder(const QString& skin) const override;
    QString ProgramFile(const QString& relative) const override;
    QString ProgramPath() const override;
    TRegData& Settings() override;
    TRecordSession& Session() override;
    void ConsoleAppend(const QString& text) override;
    void ConsoleClear() override;

protected:
    const TProgramFolders& Folders() const { return m_folders; }

private:
    TRecordSession& m_session;
    TRegData& m_settings;
    TProgramFolders m_folders;
    QString m_programPath;
    TConsoleSink m_console;
};

} // namespace dv
