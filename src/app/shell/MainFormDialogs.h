#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace dv {

// Everything the main window and its record session ask the user or signal
// to them, behind one interface: the program shows real dialogs over the
// active window and plays sounds, tests answer from a script and listen.
class TMainFormDialogs {
public:
    enum class TIcon { Information, Warning, Error };
    enum class TAnswer { Yes, No, Cancel };

    // Long work the user watches and may cancel; it ends when destroyed.
    class TProgress {
    public:
        virtual ~TProgress() = default;
        // `done` of the total is finished; false once the user cancelled.
        virtual bool Step(int done) = 0;
        // The total becomes known after the work began (0: not yet known).
        virtual void SetTotal(int total) { (void)total; }
        // The caption and the info line change while the work runs.
        virtual void SetTexts(const QString& caption, const QString& text)
        {
            (void)caption;
            (void)text;
        }
    };

    virtual ~TMainFormDialogs() = default;

    virtual void Message(const QString& caption, const QString& text, TIcon icon) = 0;
    // Yes/No, or Yes/No/Cancel with `withCancel`.
    virtual TAnswer Ask(const QString& caption, const QString& text, bool withCancel) = 0;
    // Empty when the user cancels. `filters` are the dialog's filters
    // ("description (*.a *.b)").
    virtual QString OpenFileName(const QString& caption, const QString& start, const QStringList& filters) = 0;
    // The same with several files allowed; empty when the user cancels.
    virtual QStringList OpenFileNames(const QString& caption, const QString& start, const QStringList& filters)
    {
        const QString name = OpenFileName(caption, start, filters);
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    // `filter` comes in as the index of the filter to preselect and goes out
    // as the one the user chose. The dialog does not ask about overwriting:
    // the caller does, after it has added the format's extension.
    virtual QString SaveFileName(const QString& caption, const QString& proposed, const QStringList& filters,
                                 int& filter) = 0;
    virtual QString FolderName(const QString& caption, const QString& start) = 0;
    virtual void Beep() = 0;
    // Starts a sound file and returns at once.
    virtual void PlaySound(const QString& path) = 0;
    // Shows the progress of `total` steps until the object is destroyed.
    virtual std::unique_ptr<TProgress> StartProgress(const QString& caption, const QString& text, int total) = 0;
    // The output window: a longer text (an export, a report) the user reads,
    // copies or saves as a file. Without a window of its own the text is
    // shown as a message.
    virtual void ShowOutput(const QString& caption, const QString& text)
    {
        Message(caption, text, TIcon::Information);
    }
};

} // namespace dv
