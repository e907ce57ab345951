/*
 * Sets up the flat list view of the library page, where whole rows are selected and several can be
 * selected at once. It takes column widths from the model's headers and reads and sets the
 * selection by row number. Rows alternate between the two colours of RowPalette, cells are drawn
 * by TStatePictureDelegate from StatePictureRole, and header clicks are passed on as
 * headerClicked.
 */
#include "LibraryListView.h"

#include "ListIcons.h"

#include "catalog/ListRoles.h"

#include <QHeaderView>

namespace dv {

TLibraryListView::TLibraryListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setPalette(RowPalette(palette()));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setItemDelegate(new TStatePictureDelegate(StatePictureRole, this));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TLibraryListView::headerClicked);
}

QPalette TLibraryListView::RowPalette(QPalette palette)
{
    palette.setColor(QPalette::Base, QColor(255, 255, 240));
    palette.setColor(QPalette::AlternateBase, QColor(240, 255, 255));
    return palette;
}

void TLibraryListView::SetListModel(QAbstractItemModel* model)
{
    // The column widths below are applied again even when the model is the same one.
    if (this->model() != model)
        setModel(model);
    // A null model leaves no model on the view and sets no widths.
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column) {
        // Columns whose header gives no ColumnWidthRole value keep their present width.
        const QVariant width = model->headerData(column, Qt::Horizontal, ColumnWidthRole);
        if (width.isValid())
            setColumnWidth(column, width.toInt());
    }
}

QList<int> TLibraryListView::SelectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // The selection model gives rows in no set order, so they are sorted to return ascending rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TLibraryListView::SelectRows(const QList<int>& rows)
{
    if (!model() || !selectionModel())
        return;
    QItemSelection selection;
    for (int row : rows)
        if (row >= 0 && row < model()->rowCount())
            selection.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The first row listed, not the lowest one, becomes current without changing the selection,
    // and is scrolled into view.
    if (!rows.isEmpty() && rows.first() >= 0 && rows.first() < model()->rowCount()) {
        selectionModel()->setCurrentIndex(model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
        scrollTo(model()->index(rows.first(), 0));
    }
}

} // namespace dv
