/*
 * Carries out the main form's dialog requests with Qt message boxes, the platform file dialogs, a
 * progress dialog and the common output window. Each window is parented to whichever window is
 * active at the call, so it is unparented when none is. StandardDialogs is the only way to get an
 * instance; it keeps the language and copy sound for the output window.
 */
#include "StandardDialogs.h"

#include "OutputForm.h"

#include "presentation/SoundPlayer.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace dv {

namespace {

// Dialogs belong to the window the user is working in.
QWidget* activeWindow()
{
    return QApplication::activeWindow();
}

// A modal progress window; the work runs on the interface thread and lets
// the window's events through between its steps.
class TProgressWindow final : public TMainFormDialogs::TProgress {
public:
    // The progress range is 0 to total. The dialog shows only if the work lasts over 300 ms;
    // setValue(0) starts that timer.
    TProgressWindow(const QString& caption, const QString& text, int total)
        : m_dialog(text, QStringLiteral("取消(&C)"), 0, total, activeWindow())
    {
        m_dialog.setWindowTitle(caption);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(300);
        m_dialog.setValue(0);
    }
    // processEvents lets a Cancel click register. Once cancelled, this returns false on every
    // later call, and a caller that stops calling Step leaves the window unresponsive.
    bool Step(int done) override
    {
        m_dialog.setValue(done);
        QCoreApplication::processEvents();
        return !m_dialog.wasCanceled();
    }
    void SetTotal(int total) override { m_dialog.setMaximum(total); }
    void SetTexts(const QString& caption, const QString& text) override
    {
        m_dialog.setWindowTitle(caption);
        m_dialog.setLabelText(text);
    }

private:
    QProgressDialog m_dialog;
};

class TStandardDialogs final : public TMainFormDialogs {
public:
    TStandardDialogs(TLanguage language, const QString& okSound) : m_language(language), m_okSound(okSound) {}

    void Message(const QString& caption, const QString& text, TIcon icon) override
    {
        switch (icon) {
        case TIcon::Information:
            QMessageBox::information(activeWindow(), caption, text);
            break;
        case TIcon::Warning:
            QMessageBox::warning(activeWindow(), caption, text);
            break;
        case TIcon::Error:
            QMessageBox::critical(activeWindow(), caption, text);
            break;
        }
    }

    TAnswer Ask(const QString& caption, const QString& text, bool withCancel) override
    {
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel)
            buttons |= QMessageBox::Cancel;
        switch (QMessageBox::question(activeWindow(), caption, text, buttons)) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        // This covers closing the box without a button, such as Escape: the answer is Cancel when
        // Cancel was offered, and otherwise No.
        default:
            return withCancel ? TAnswer::Cancel : TAnswer::No;
        }
    }

    QString OpenFileName(const QString& caption, const QString& start, const QStringList& filters) override
    {
        return QFileDialog::getOpenFileName(activeWindow(), caption, start, filters.join(QStringLiteral(";;")));
    }

    QStringList OpenFileNames(const QString& caption, const QString& start, const QStringList& filters) override
    {
        return QFileDialog::getOpenFileNames(activeWindow(), caption, start, filters.join(QStringLiteral(";;")));
    }

    QString SaveFileName(const QString& caption, const QString& proposed, const QStringList& filters,
                         int& filter) override
    {
        // filter is an in/out index. An index outside the list preselects nothing. Afterwards it
        // holds the position of the selected filter, or -1 when that text is not in the list.
        QString selected = filter >= 0 && filter < filters.size() ? filters[filter] : QString();
        const QString name = QFileDialog::getSaveFileName(activeWindow(), caption, proposed, filters.join(QStringLiteral(";;")),
                                                          &selected, QFileDialog::DontConfirmOverwrite);
        filter = int(filters.indexOf(selected));
        return name;
    }

    QString FolderName(const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(activeWindow(), caption, start);
    }

    void Beep() override { QApplication::beep(); }

    void PlaySound(const QString& path) override { PlaySoundFile(path); }

    std::unique_ptr<TProgress> StartProgress(const QString& caption, const QString& text, int total) override
    {
        return std::make_unique<TProgressWindow>(caption, text, total);
    }

    void ShowOutput(const QString& caption, const QString& text) override
    {
        // exec makes the output window modal; this returns only after it closes.
        TCommonOutputForm form(*this, m_language, m_okSound, activeWindow());
        form.SetOutput(caption, text);
        form.exec();
    }

private:
    TLanguage m_language;
    QString m_okSound;
};

} // namespace

std::unique_ptr<TMainFormDialogs> StandardDialogs(TLanguage language, const QString& okSound)
{
    return std::make_unique<TStandardDialogs>(language, okSound);
}

} // namespace dv
