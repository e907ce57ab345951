#pragma once

#include <QList>
#include <QPalette>
#include <QTreeView>

namespace dv {

// A list of the library page (records, libraries, resources, search
// results): rows of a table model with the widths the model gives, several
// rows selectable, alternating row colours, and header clicks reported.
class TLibraryListView : public QTreeView {
    Q_OBJECT

public:
    explicit TLibraryListView(QWidget* parent = nullptr);

    // Shows another model and takes its column widths.
    void SetListModel(QAbstractItemModel* model);
    // The selected rows in ascending order.
    QList<int> SelectedRows() const;
    void SelectRows(const QList<int>& rows);
    // Row colours of the lists: even rows RGB(255,255,240), odd ones RGB(240,255,255).
    static QPalette RowPalette(QPalette palette);

signals:
    void headerClicked(int column);
};

} // namespace dv
