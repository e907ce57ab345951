/*
 * Builds a one-line text question dialog; Ask runs it modally and returns the edit's text when it
 * is accepted.
 */
#include "TextInputBox.h"

#include "CatalogWindowTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dv {

TTextInputBox::TTextInputBox(const QString& caption, const QString& prompt, const QString& start, QWidget* parent)
    : QDialog(parent)
    , m_prompt(new QLabel(prompt, this))
    , m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TextInputBox"));
    setWindowTitle(caption);
    m_prompt->setWordWrap(true);
    m_edit->setMaxLength(255);
    auto* buttons = new QDialogButtonBox(this);
    // The OK button is kept so it can become the default, which Enter in the edit triggers.
    QPushButton* ok = buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    setMinimumWidth(320);
    ConvertCatalogWindowTexts(*this);
    // The start text is set after ConvertCatalogWindowTexts has run, so that call does not touch
    // it; selecting it all lets typing replace it.
    m_edit->setText(start);
    m_edit->selectAll();
}

QString TTextInputBox::Ask(const QString& caption, const QString& prompt, const QString& start, QWidget* parent)
{
    TTextInputBox box(caption, prompt, start, parent);
    // A cancel and an accepted empty edit both give an empty text, so callers cannot tell them
    // apart.
    return box.exec() == QDialog::Accepted ? box.Edit().text() : QString();
}

} // namespace dv
