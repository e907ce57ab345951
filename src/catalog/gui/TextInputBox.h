#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace dv {

// A small modal question for one line of text: a caption, a word-wrapped
// prompt, an edit of at most 255 characters that starts with a text, all
// selected, and "确定(&O)" (the default) and "取消(&C)".
class TTextInputBox : public QDialog {
    Q_OBJECT

public:
    TTextInputBox(const QString& caption, const QString& prompt, const QString& start, QWidget* parent = nullptr);

    QLineEdit& Edit() const { return *m_edit; }
    QLabel& Prompt() const { return *m_prompt; }
    // The typed text; empty when cancelled.
    static QString Ask(const QString& caption, const QString& prompt, const QString& start, QWidget* parent = nullptr);

private:
    QLabel* m_prompt;
    QLineEdit* m_edit;
};

} // namespace dv
