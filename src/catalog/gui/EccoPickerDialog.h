#pragma once

#include <QDialog>

class QListWidget;

namespace dv {

// "选择开局": the named ECCO openings, each "code name"; a double click
// acts as OK.
class TEccoPickerDialog : public QDialog {
    Q_OBJECT

public:
    TEccoPickerDialog(const QStringList& items, QWidget* parent = nullptr);

    // Preselects the first item starting with the code (the first item when
    // none does).
    void Preselect(const QString& code);
    // The chosen item's code.
    QString Code() const;
    QListWidget& List() const { return *m_list; }

private:
    QListWidget* m_list;
};

// The picker's items from the shipped opening table (tab-separated: code,
// opening, variation), the named openings only: "A00", the catch-all for
// games the classification does not name, is left out.
QStringList EccoPickerItems(const QString& table);

} // namespace dv
