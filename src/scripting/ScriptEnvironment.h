#pragma once

#include "catalog/SearchData.h"
#include "core/Piece.h"

#include <QString>

#include <optional>

namespace dv {

class TRecordSession;
class TRegData;

// What the script functions reach of the program: the record on the board
// through its session, the settings, the folders, the console, and the
// main window. The headless program (dvtool, tests) has no window: the
// defaults of the window functions below refuse with a script error that
// says so. The main window overrides them.
class TScriptEnvironment {
public:
    virtual ~TScriptEnvironment();

    // --- what a new state is built with -----------------------------------
    virtual TLanguage Language() const = 0;
    virtual QString MainFolder() const = 0;   // ends in "/"
    virtual QString PluginFolder() const = 0; // ends in "/"
    virtual QString SkinFolder(const QString& skin) const = 0;
    virtual QString ProgramFile(const QString& relative) const = 0; // a shipped file, e.g. "Sounds/ok.wav"
    virtual QString ProgramPath() const = 0;  // the executable

    virtual TRegData& Settings() = 0;
    virtual TRecordSession& Session() = 0;

    // --- the console (dva.print, dva.cls) -----------------------------------
    virtual void ConsoleAppend(const QString& text) = 0;
    virtual void ConsoleClear() = 0;
    // Lets the user interface handle pending events; nothing headless.
    virtual void ProcessEvents();

    // --- the main window: headless, each raises a script error --------------
    // The answer number of the Windows-style message box of that type.
    virtual int MessageBox(const QString& text, const QString& caption, int type);
    virtual void CommonOutput(const QString& text, const QString& caption);
    virtual bool BoardInversion(bool topBottom);
    virtual void SetBoardInversion(bool topBottom, bool on);
    virtual void ShowAbout();
    // Empty when the user cancels.
    virtual QString InputBox(const QString& caption, const QString& prompt, const QString& text);
    virtual void SetMainFormCaption(const QString& text);
    virtual void SetApplicationTitle(const QString& text);
    virtual void ChangeMainPage(const QString& page);
    virtual void CopyFromSearchPage(TDVASearchData& criteria);
    virtual void SetSearchPage(const TDVASearchData& criteria);
    // The libraries checked on the search page, one path per line.
    virtual QString CheckedLibraries();
    virtual void CopyToClipboard(const QString& text);
    virtual QString ClipboardText();
    virtual bool ClipboardHasText();

    // --- with working defaults headless ------------------------------------
    // The record goes to move n along its line; the window's views follow.
    virtual void GoHere(int n);
    // The new-record command; false when the user kept a changed record.
    virtual bool CreateNewRecord();
    // Runs the position search; the window shows its results.
    virtual void Search(const TDVASearchData& criteria);
    virtual void ClearSearchResult();
    virtual void MessageBeep(int type);
    virtual void PlaySound(const QString& path);

protected:
    // The script error of a window function run without a window.
    [[noreturn]] static void NeedsWindow();
};

} // namespace dv
