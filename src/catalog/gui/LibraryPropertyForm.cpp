/*
 * Provides the dialog that creates or edits a library's information. The constructor fills six
 * length-limited fields from a copy of the `TLibraryInfoEdit`. When creating, it takes the creator
 * and e-mail from the core services. `accept` fills an empty file name from the library name and
 * checks both with `CheckLibraryNames`. On a fault it shows a message and focuses the field,
 * leaving the dialog open. On success it writes the fields and timestamps back into `m_edit`.
 * `Run` copies that edit back to the caller only when the dialog is accepted. Messages go through
 * `m_message`, which defaults to a warning box and can be replaced with `SetMessage`.
 */
#include "LibraryPropertyForm.h"

#include "CatalogWindowTexts.h"

#include "catalog/CatalogText.h"
#include "catalog/LibraryNames.h"

#include "core/CoreServices.h"
#include "core/Timestamp.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dv {

namespace {

// The memo holds at most this many characters, as the library stores them.
constexpr int MemoLength = 32767;

// Line edits refuse input beyond `maxLength`. The texts set later are also cut with `left()` to
// the same lengths.
QLineEdit* lineEdit(QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TLibraryPropertyForm::TLibraryPropertyForm(const TLibraryInfoEdit& edit, TLanguage language, QWidget* parent)
    : QDialog(parent)
    , m_edit(edit)
    , m_language(language)
    , m_message([this](const QString& caption, const QString& text) { QMessageBox::warning(this, caption, text); })
    , m_dates(new QLabel(this))
{
    setObjectName(QStringLiteral("LibraryPropertyForm"));
    setWindowTitle(edit.creation ? CatalogText(language, u"创建棋库", u"建立棋庫")
                                 : CatalogText(language, u"棋库属性", u"棋庫屬性"));
    const TDVLInfo& info = edit.info;
    QString creator = info.Creator;
    QString email = info.CreatorEmail;
    if (edit.creation) {
        // A new library starts with the user's name and e-mail.
        const TCoreServices& services = coreServices();
        // An unset service function gives an empty field.
        creator = services.userName ? services.userName() : QString();
        email = services.userEmail ? services.userEmail() : QString();
    }
    m_name = lineEdit(this, 255);
    m_file = lineEdit(this, 255);
    m_dataFrom = lineEdit(this, 127);
    m_creator = lineEdit(this, 31);
    m_email = lineEdit(this, 31);
    m_memo = new QPlainTextEdit(this);
    // `QPlainTextEdit` has no length limit, so over-long text is cut after each change. For
    // example, 40000 characters pasted become 32767. The `setPlainText` call re-emits
    // `textChanged`, and that second pass finds the text within the limit and stops.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_memo->toPlainText().size() > MemoLength)
            m_memo->setPlainText(m_memo->toPlainText().left(MemoLength));
    });
    // Leaving the name while the file name is empty proposes the name.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (m_file->text().isEmpty())
            m_file->setText(m_name->text());
    });

    // A library being created has no dates yet, so the dates label is hidden.
    m_dates->setVisible(!edit.creation);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("棋库名:"), m_name);
    form->addRow(QStringLiteral("文件名:"), m_file);
    form->addRow(QStringLiteral("数据来源:"), m_dataFrom);
    form->addRow(QStringLiteral("创建者:"), m_creator);
    form->addRow(QStringLiteral("创建者Email:"), m_email);
    form->addRow(QStringLiteral("备注:"), m_memo);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(CatalogText(language, u"确定(&O)", u"確定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(CatalogText(language, u"取消(&C)", u"取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TLibraryPropertyForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TLibraryPropertyForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_dates);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(440, 420);

    // The captions in the interface language first, then the user's data.
    ConvertCatalogWindowTexts(*this);
    m_name->setText(info.Name.left(255));
    // A new library starts with no file name, so leaving the name field proposes it.
    m_file->setText(edit.creation ? QString() : edit.fileName.left(255));
    m_dataFrom->setText(info.DataFrom.left(127));
    m_creator->setText(creator.left(31));
    m_email->setText(email.left(31));
    m_memo->setPlainText(info.Memo.left(MemoLength));
    m_dates->setText(CatalogText(language, u"创建时间: ", u"建立時間: ") + info.DateCreated +
                     CatalogText(language, u"  最后修改: ", u"  最後修改: ") + info.DateModified);
}

void TLibraryPropertyForm::fault(const QString& text)
{
    m_message(windowTitle(), text);
}

void TLibraryPropertyForm::accept()
{
    // An empty file name takes the library name. For example, "Openings" with an empty file field
    // gives the file name "Openings".
    if (m_file->text().isEmpty())
        m_file->setText(m_name->text());
    QString fileName = m_file->text();
    // The library's current file name is passed only when editing; creation passes an empty
    // string.
    switch (CheckLibraryNames(m_name->text(), fileName, m_edit.folder, m_edit.creation ? QString() : m_edit.fileName)) {
    case TLibraryNameCheck::NoName:
        fault(CatalogText(m_language, u"请输入棋库名.", u"請輸入棋庫名."));
        m_name->setFocus();
        return;
    case TLibraryNameCheck::NoFileName:
        m_file->clear();
        fault(CatalogText(m_language, u"请输入文件名.", u"請輸入檔案名."));
        m_file->setFocus();
        return;
    case TLibraryNameCheck::BadFormat:
        fault(CatalogText(m_language, u"文件名格式不正确.", u"檔案名格式不正確."));
        m_file->setFocus();
        return;
    case TLibraryNameCheck::Exists:
        fault(CatalogText(m_language, u"同名文件已存在,请修改.", u"同名檔案已存在,請修改."));
        m_file->setFocus();
        return;
    case TLibraryNameCheck::Ok:
        break;
    }
    // The local `fileName` that went through the check is what gets stored.
    m_edit.fileName = fileName;
    TDVLInfo& info = m_edit.info;
    info.Name = m_name->text();
    info.DataFrom = m_dataFrom->text();
    info.Creator = m_creator->text();
    info.CreatorEmail = m_email->text();
    info.Memo = m_memo->toPlainText();
    // A single timestamp is used, so a new library's created and modified dates are equal.
    const QString now = FormatTimestamp(QStringLiteral("-"), QStringLiteral(":"));
    if (m_edit.creation)
        info.DateCreated = now;
    info.DateModified = now;
    QDialog::accept();
}

// The form works on its own copy, so a cancel leaves the caller's `edit` untouched.
bool TLibraryPropertyForm::Run(TLibraryInfoEdit& edit, TLanguage language, QWidget* parent)
{
    TLibraryPropertyForm form(edit, language, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    edit = form.Edit();
    return true;
}

} // namespace dv
