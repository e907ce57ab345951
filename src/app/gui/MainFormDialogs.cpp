/*
 * Implements TMainFormDialogs with Qt's standard message boxes and file dialogs,
 * QApplication::beep and PlaySoundFile. StandardDialogs returns a new instance owned by the caller
 * through unique_ptr. Each method passes the parent widget straight to Qt; only Ask and
 * SaveFileName translate values between the interface and Qt.
 */
#include "MainFormDialogs.h"

#include "presentation/SoundPlayer.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace dv {

namespace {

class TStandardDialogs final : public TMainFormDialogs {
public:
    void Message(QWidget* parent, const QString& caption, const QString& text, TIcon icon) override
    {
        // Each icon maps to the QMessageBox static function of matching severity.
        switch (icon) {
        case TIcon::Information:
            QMessageBox::information(parent, caption, text);
            break;
        case TIcon::Warning:
            QMessageBox::warning(parent, caption, text);
            break;
        case TIcon::Error:
            QMessageBox::critical(parent, caption, text);
            break;
        }
    }

    TAnswer Ask(QWidget* parent, const QString& caption, const QString& text, bool withCancel) override
    {
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel)
            buttons |= QMessageBox::Cancel;
        // Any result other than Yes or No, such as closing the box without pressing a button,
        // counts as Cancel when Cancel was offered and as No otherwise.
        switch (QMessageBox::question(parent, caption, text, buttons)) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        default:
            return withCancel ? TAnswer::Cancel : TAnswer::No;
        }
    }

    QString OpenFileName(QWidget* parent, const QString& caption, const QString& start,
                         const QStringList& filters) override
    {
        return QFileDialog::getOpenFileName(parent, caption, start, filters.join(QStringLiteral(";;")));
    }

    QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QStringList& filters, int& filter) override
    {
        // An out-of-range index preselects nothing. Afterwards, filter becomes the index of the
        // chosen filter text, or -1 if it is not in the list. For example, with filters {"A
        // (*.a)", "B (*.b)"}, 1 comes in, the user picks A, and 0 goes out.
        QString selected = filter >= 0 && filter < filters.size() ? filters[filter] : QString();
        const QString name = QFileDialog::getSaveFileName(parent, caption, proposed, filters.join(QStringLiteral(";;")),
                                                          &selected, QFileDialog::DontConfirmOverwrite);
        filter = int(filters.indexOf(selected));
        return name;
    }

    QString FolderName(QWidget* parent, const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    }

    void Beep() override { QApplication::beep(); }

    void PlaySound(const QString& path) override { PlaySoundFile(path); }
};

} // namespace

std::unique_ptr<TMainFormDialogs> StandardDialogs()
{
    return std::make_unique<TStandardDialogs>();
}

} // namespace dv
