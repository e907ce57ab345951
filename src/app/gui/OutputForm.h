#pragma once

#include "app/shell/MainFormDialogs.h"
#include "core/Piece.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace dv {

// The output window: a text the program produced (an export, a report of a
// long command, a script's output) to read, copy to the clipboard or save
// as a text file. Modal. The file dialog, the overwrite question and the
// confirmation sound go through the window's dialogs.
class TCommonOutputForm : public QDialog {
    Q_OBJECT

public:
    TCommonOutputForm(TMainFormDialogs& dialogs, TLanguage language, const QString& okSound,
                      QWidget* parent = nullptr);

    // The caption (in the interface script) and the text to show.
    void SetOutput(const QString& caption, const QString& text);

    QPlainTextEdit& TextBox() const { return *m_text; }
    QPushButton& CopyButton() const { return *m_copy; }
    QPushButton& SaveButton() const { return *m_save; }

    // "复制到剪贴板"
    void CopyToClipboard();
    // "保存为文本文件"
    void SaveToFile();

private:
    TMainFormDialogs& m_dialogs;
    TLanguage m_language;
    QString m_okSound;
    QPlainTextEdit* m_text;
    QPushButton* m_copy;
    QPushButton* m_save;
};

} // namespace dv
