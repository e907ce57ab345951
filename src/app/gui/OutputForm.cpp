/*
 * A modal dialog that shows a produced text read-only and without wrapping, and lets the user copy
 * it or save it. SetOutput sets the caption in the interface script and fills the box. The copy
 * and save handlers both read the box's contents back through the output helpers, one for the
 * clipboard form and one for the file bytes. Sounds, file dialogs, questions and error messages
 * all go through the shared dialogs object.
 */
#include "OutputForm.h"

#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"
#include "app/shell/OutputText.h"
#include "core/FileReplace.h"
#include "formats/SaveAsQuestions.h"
#include "formats/XQFile.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dv {

TCommonOutputForm::TCommonOutputForm(TMainFormDialogs& dialogs, TLanguage language, const QString& okSound,
                                     QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_language(language)
    , m_okSound(okSound)
    , m_text(new QPlainTextEdit)
    , m_copy(new QPushButton(QStringLiteral("复制到剪贴板")))
    , m_save(new QPushButton(QStringLiteral("保存为文本文件")))
{
    setObjectName(QStringLiteral("CommonOutputForm"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_copy, m_save, close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this, &TCommonOutputForm::CopyToClipboard);
    connect(m_save, &QPushButton::clicked, this, &TCommonOutputForm::SaveToFile);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Runs after every button has been created, so the conversion reaches their texts as well.
    ConvertWindowTexts(*this, language);
    resize(640, 480);
}

void TCommonOutputForm::SetOutput(const QString& caption, const QString& text)
{
    setWindowTitle(ToInterfaceScript(m_language, caption));
    // What the box shows is the text's lines joined by single newlines; the copy and save handlers
    // work from this shown form.
    m_text->setPlainText(OutputLines(text).join(u'\n'));
}

void TCommonOutputForm::CopyToClipboard()
{
    // The confirmation sound plays after setting the clipboard; this code does not check whether
    // the clipboard accepted the text.
    QGuiApplication::clipboard()->setText(OutputClipboardText(m_text->toPlainText()));
    m_dialogs.PlaySound(m_okSound);
}

void TCommonOutputForm::SaveToFile()
{
    const bool traditional = m_language == lgTraditional;
    int filter = 0;
    // The save button's text is used as the file dialog's caption; the filter name is written in
    // the script of the interface language.
    const QString name = m_dialogs.SaveFileName(m_save->text(), QString(),
                                                {traditional ? QStringLiteral("文字檔案(*.txt)") : QStringLiteral("文本文件(*.txt)")},
                                                filter);
    // An empty name means the user cancelled the dialog.
    if (name.isEmpty())
        return;
    if (QFileInfo::exists(name)) {
        const TQuestion overwrite = OverwriteQuestion(name, m_language);
        // The question defaults to no, and any answer other than Yes leaves the existing file as
        // it is.
        if (m_dialogs.Ask(overwrite.caption, overwrite.text, false) != TMainFormDialogs::TAnswer::Yes)
            return;
    }
    // On failure the message names the file and gives the generic file-write error text in the
    // interface language, under the save button's caption.
    if (!WriteFileAtomically(name, OutputFileBytes(m_text->toPlainText())))
        m_dialogs.Message(m_save->text(), name + u'\n' + GetXQFileErrorText(xrFileWriteError, m_language),
                          TMainFormDialogs::TIcon::Error);
}

} // namespace dv
