#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace dv {

// Everything the main window asks the user or signals to them, behind one
// interface: the program shows real dialogs and plays sounds, tests answer
// from a script and listen.
class TMainFormDialogs {
public:
    enum class TIcon { Information, Warning, Error };
    enum class TAnswer { Yes, No, Cancel };

    virtual ~TMainFormDialogs() = default;

    virtual void Message(QWidget* parent, const QString& caption, const QString& text, TIcon icon) = 0;
    // Yes/No, or Yes/No/Cancel with `withCancel`.
    virtual TAnswer Ask(QWidget* parent, const QString& caption, const QString& text, bool withCancel) = 0;
    // Empty when the user cancels. `filters` are the dialog's filters
    // ("description (*.a *.b)").
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                 const QStringList& filters) = 0;
    // `filter` comes in as the index of the filter to preselect and goes out
    // as the one the user chose. The dialog does not ask about overwriting:
    // the caller does, after it has added the format's extension.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                 const QStringList& filters, int& filter) = 0;
    virtual QString FolderName(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual void Beep() = 0;
    // Starts a sound file and returns at once.
    virtual void PlaySound(const QString& path) = 0;
};

// Message boxes, the platform's file dialogs and the sound output.
std::unique_ptr<TMainFormDialogs> StandardDialogs();

} // namespace dv
