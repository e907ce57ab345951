/*
 * Adapts the library commands' dialog interface to this program's real dialogs.
 * TStandardLibraryDialogs turns each request into a call on the window's TMainFormDialogs, the
 * text input box, the library chooser or the library property form, and translates their icon and
 * answer enums. The choosers get a setup built fresh on each call from the settings, and its
 * callbacks write the last chosen folder or library back. StandardLibraryDialogs is the file's
 * only entry point and hands the caller sole ownership of the object.
 */
#include "LibraryDialogs.h"

#include "app/RegData.h"
#include "app/shell/MainFormDialogs.h"
#include "catalog/PinyinFirst.h"
#include "catalog/gui/LibraryForm.h"
#include "catalog/gui/LibraryPropertyForm.h"
#include "catalog/gui/TextInputBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace dv {

namespace {

// Keeps references to the window's dialogs and to the settings, so both must outlive this object.
// The library-changed callback is stored once and copied into every chooser setup.
class TStandardLibraryDialogs final : public TLibraryCommandDialogs {
public:
    TStandardLibraryDialogs(TMainFormDialogs& dialogs, TRegData& settings, TLanguage language,
                            std::function<void(const QString&)> libraryChanged)
        : m_dialogs(dialogs)
        , m_settings(settings)
        , m_language(language)
        , m_libraryChanged(std::move(libraryChanged))
    {
    }

    void Message(const QString& caption, const QString& text, TIcon icon) override
    {
        using I = TMainFormDialogs::TIcon;
        // Information and Warning map by name; every other icon value is shown as an error.
        m_dialogs.Message(caption, text, icon == TIcon::Information ? I::Information
                                         : icon == TIcon::Warning   ? I::Warning
                                                                    : I::Error);
    }

    TAnswer Ask(const QString& caption, const QString& text, bool withCancel) override
    {
        // Yes and No map across, and every other answer from the window's dialogs, Cancel
        // included, comes back as Cancel.
        switch (m_dialogs.Ask(caption, text, withCancel)) {
        case TMainFormDialogs::TAnswer::Yes:
            return TAnswer::Yes;
        case TMainFormDialogs::TAnswer::No:
            return TAnswer::No;
        default:
            return TAnswer::Cancel;
        }
    }

    QString InputText(const QString& caption, const QString& prompt, const QString& start) override
    {
        // Each dialog is parented to whichever window is active at the moment of the call; if no
        // window of the application is active, that parent is null.
        return TTextInputBox::Ask(caption, prompt, start, QApplication::activeWindow());
    }

    QString ChooseFolder(const QString& caption, const QString& prompt, const QString& hidden, const QString& refused,
                         const QString& start) override
    {
        // The setup is rebuilt for each chooser, so a folder or library remembered by an earlier
        // choice is the starting point of the next one.
        return TLibraryForm::ChooseFolder(setup(), caption, prompt, hidden, refused, start,
                                          QApplication::activeWindow());
    }

    QString ChooseLibrary(const QString& caption, const QString& prompt, const QString& hidden,
                          const QString& refused, const QString& start) override
    {
        return TLibraryForm::ChooseLibrary(setup(), caption, prompt, hidden, refused, start,
                                           QApplication::activeWindow());
    }

    bool EditLibraryInfo(TLibraryInfoEdit& edit) override
    {
        return TLibraryPropertyForm::Run(edit, m_language, QApplication::activeWindow());
    }

    void OpenFolder(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

    // Asks the system for the current modifier state instead of the last key event, so it is true
    // even when Shift was pressed outside the application's windows.
    bool ShiftHeld() override { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

private:
    // Reads the settings at call time. The remember callbacks and the dialogs pointer capture this
    // object, so the setup must not be kept after this object is gone. Passing this as dialogs
    // makes the chooser ask its own questions through the same adapter.
    TLibraryChooserSetup setup()
    {
        TLibraryChooserSetup s;
        s.pinyin = &PinyinFirst();
        s.options = {m_language, m_settings.Read(rkTreeViewUseLibName), m_settings.Read(rkTreeRootName)};
        s.libraryFolder = m_settings.LibraryFolder();
        s.lastFolder = m_settings.Read(rkLastSelectedFolder);
        s.lastLibrary = m_settings.Read(rkLastSelectedLibrary);
        // Stores the path the chooser reports, which the next setup then reads as its last folder.
        s.rememberFolder = [this](const QString& path) { m_settings.Write(rkLastSelectedFolder, path); };
        s.rememberLibrary = [this](const QString& path) { m_settings.Write(rkLastSelectedLibrary, path); };
        s.dialogs = this;
        s.libraryChanged = m_libraryChanged;
        return s;
    }

    TMainFormDialogs& m_dialogs;
    TRegData& m_settings;
    TLanguage m_language;
    std::function<void(const QString&)> m_libraryChanged;
};

} // namespace

// The returned object holds the references it was given, so the dialogs and settings must outlive
// it.
std::unique_ptr<TLibraryCommandDialogs> StandardLibraryDialogs(TMainFormDialogs& dialogs, TRegData& settings,
                                                               TLanguage language,
                                                               std::function<void(const QString&)> libraryChanged)
{
    return std::make_unique<TStandardLibraryDialogs>(dialogs, settings, language, std::move(libraryChanged));
}

} // namespace dv
