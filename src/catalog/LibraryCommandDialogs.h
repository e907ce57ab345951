#pragma once

#include "library/DVLStatus.h"

#include <QString>

namespace dv {

// The library information the property dialog edits, with the file it
// names. In: the folder, and in properties mode the library's present file
// name and information. Out: the edited information (dates set) and the
// checked file name.
struct TLibraryInfoEdit {
    bool creation = true;
    QString folder;   // with a trailing separator
    QString fileName; // properties mode: the present name; out: the chosen one
    TDVLInfo info;
};

// Everything the library page's commands ask the user: the program shows
// real dialogs, tests answer from a script.
class TLibraryCommandDialogs {
public:
    enum class TIcon { Information, Warning, Error };
    enum class TAnswer { Yes, No, Cancel };

    virtual ~TLibraryCommandDialogs() = default;

    virtual void Message(const QString& caption, const QString& text, TIcon icon) = 0;
    // Yes/No, or Yes/No/Cancel with `withCancel`.
    virtual TAnswer Ask(const QString& caption, const QString& text, bool withCancel) = 0;
    // A one-line text starting as `start`; empty when cancelled.
    virtual QString InputText(const QString& caption, const QString& prompt, const QString& start) = 0;
    // The library chooser: `hidden` and `refused` hold one path a line.
    // Empty when cancelled.
    virtual QString ChooseFolder(const QString& caption, const QString& prompt, const QString& hidden,
                                 const QString& refused, const QString& start) = 0;
    virtual QString ChooseLibrary(const QString& caption, const QString& prompt, const QString& hidden,
                                  const QString& refused, const QString& start) = 0;
    // The library property dialog; false when cancelled.
    virtual bool EditLibraryInfo(TLibraryInfoEdit& edit) = 0;
    // Shows a folder in the system's file browser.
    virtual void OpenFolder(const QString& path) = 0;
    // Whether Shift is held down now (deleting for good).
    virtual bool ShiftHeld() = 0;
};

} // namespace dv
