#pragma once

#include "scripting/SessionScriptEnvironment.h"

namespace dv {

class TDVAMainForm;
class TMainFormDialogs;
class TScriptConsole;

// What scripts reach of the program with its main window: the window
// functions act on the window, dva.print writes to the script console.
// Before the search page exists (the first show) its functions answer
// with a script error that says so.
class TMainFormScriptEnvironment : public TSessionScriptEnvironment {
public:
    TMainFormScriptEnvironment(TDVAMainForm& form, TMainFormDialogs& dialogs, TRegData& settings,
                               const TProgramFolders& folders, const QString& programPath);

    // The console is made after the environment: its state is built here.
    void SetConsole(TScriptConsole* console) { m_console = console; }

    void ConsoleAppend(const QString& text) override;
    void ConsoleClear() override;
    void ProcessEvents() override;

    int MessageBox(const QString& text, const QString& caption, int type) override;
    void CommonOutput(const QString& text, const QString& caption) override;
    bool BoardInversion(bool topBottom) override;
    void SetBoardInversion(bool topBottom, bool on) override;
    void ShowAbout() override;
    QString InputBox(const QString& caption, const QString& prompt, const QString& text) override;
    void SetMainFormCaption(const QString& text) override;
    void SetApplicationTitle(const QString& text) override;
    void ChangeMainPage(const QString& page) override;
    void CopyFromSearchPage(TDVASearchData& criteria) override;
    void SetSearchPage(const TDVASearchData& criteria) override;
    QString CheckedLibraries() override;
    void Search(const TDVASearchData& criteria) override;
    void ClearSearchResult() override;
    void CopyToClipboard(const QString& text) override;
    QString ClipboardText() override;
    bool ClipboardHasText() override;
    void GoHere(int n) override;
    void MessageBeep(int type) override;
    void PlaySound(const QString& path) override;

private:
    TDVAMainForm& m_form;
    TMainFormDialogs& m_dialogs;
    TScriptConsole* m_console = nullptr;
};

} // namespace dv
