/*
 * Builds and runs the opening picker. EccoPickerItems parses the table with TEccoNames into lines
 * of "code name". The dialog lists those lines and maps an item back to its code by the item's
 * first three characters, so Preselect and Code both depend on each code being three characters
 * long.
 */
#include "EccoPickerDialog.h"

#include "CatalogWindowTexts.h"

#include "core/EccoNames.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace dv {

QStringList EccoPickerItems(const QString& table)
{
    TEccoNames names;
    // A table that fails to parse gives an empty list, so the dialog opens empty, Preselect
    // selects nothing and Code() returns an empty string.
    if (!names.Parse(table))
        return {};
    QStringList items;
    for (const QString& code : names.Codes())
        if (code != QLatin1String("A00"))
            items << code + QLatin1Char(' ') + names.Opening(code);
    return items;
}

TEccoPickerDialog::TEccoPickerDialog(const QStringList& items, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("EccoPickerDialog"));
    setWindowTitle(QStringLiteral("选择开局"));
    m_list->addItems(items);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(360, 480);
    // This runs after every caption is set, so the conversion reaches all of the dialog's texts.
    ConvertCatalogWindowTexts(*this);
}

void TEccoPickerDialog::Preselect(const QString& code)
{
    int row = 0;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->text().left(3) == code) {
            row = i;
            break;
        }
    if (m_list->count() > 0) {
        m_list->setCurrentRow(row);
        m_list->scrollToItem(m_list->currentItem());
    }
}

QString TEccoPickerDialog::Code() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text().left(3) : QString();
}

} // namespace dv
