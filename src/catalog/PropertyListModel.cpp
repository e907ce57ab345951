/*
 * Backs a two-column Qt table of captions and values. SetRows and Clear replace every row under a
 * model reset, while SetValue changes one value in place and signals only that cell. The view
 * reads captions from column 0 and values from column 1, and the headers follow the language set
 * before they are asked for.
 */
#include "PropertyListModel.h"

#include "CatalogText.h"

namespace dv {

TPropertyListModel::TPropertyListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TPropertyListModel::SetRows(std::vector<TPropertyRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TPropertyListModel::SetValue(int row, const QString& value)
{
    // Out-of-range rows and unchanged values return early, so no dataChanged is emitted for them.
    if (row < 0 || row >= int(m_rows.size()) || m_rows[std::size_t(row)].value == value)
        return;
    m_rows[std::size_t(row)].value = value;
    emit dataChanged(index(row, 1), index(row, 1));
}

QString TPropertyListModel::ValueOf(const QString& caption) const
{
    // Linear scan in row order; with duplicate captions the first row wins.
    for (const TPropertyRow& row : m_rows)
        if (row.caption == caption)
            return row.value;
    return {};
}

int TPropertyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TPropertyListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TPropertyListModel::data(const QModelIndex& index, int role) const
{
    // Tool tips give the same text as the cell itself.
    if (!index.isValid() || index.row() >= int(m_rows.size()) || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TPropertyRow& row = m_rows[std::size_t(index.row())];
    return index.column() == 0 ? row.caption : row.value;
}

QVariant TPropertyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? CatalogText(m_language, u"属性", u"屬性", u"Property")
                        : CatalogText(m_language, u"值", u"值", u"Value");
}

} // namespace dv
