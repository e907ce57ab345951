#pragma once

#include "catalog/LibraryCommandDialogs.h"

#include "core/Piece.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dv {

// The dialog that creates a library in a folder ("创建棋库") or edits a
// library's information ("棋库属性"): name, file name, data source, creator,
// e-mail and memo. OK checks the names and stays open on a fault; when it
// closes, the edit holds the information (with its dates) and the file name.
class TLibraryPropertyForm : public QDialog {
    Q_OBJECT

public:
    // Shows a message of the dialog (caption, text); a message box by default.
    using TMessage = std::function<void(const QString& caption, const QString& text)>;

    TLibraryPropertyForm(const TLibraryInfoEdit& edit, TLanguage language, QWidget* parent = nullptr);

    void SetMessage(TMessage message) { m_message = std::move(message); }
    const TLibraryInfoEdit& Edit() const { return m_edit; }

    QLineEdit& NameEdit() const { return *m_name; }
    QLineEdit& FileEdit() const { return *m_file; }
    QLineEdit& DataFromEdit() const { return *m_dataFrom; }
    QLineEdit& CreatorEdit() const { return *m_creator; }
    QLineEdit& EmailEdit() const { return *m_email; }
    QPlainTextEdit& MemoEdit() const { return *m_memo; }
    QLabel& DatesLabel() const { return *m_dates; }

    // Runs the dialog; false when cancelled.
    static bool Run(TLibraryInfoEdit& edit, TLanguage language, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    void fault(const QString& text);

    TLibraryInfoEdit m_edit;
    TLanguage m_language;
    TMessage m_message;
    QLabel* m_dates;
    QLineEdit* m_name;
    QLineEdit* m_file;
    QLineEdit* m_dataFrom;
    QLineEdit* m_creator;
    QLineEdit* m_email;
    QPlainTextEdit* m_memo;
};

} // namespace dv
