/*
 * Table model for a library's resources with three columns: row number, name and a kilobyte size
 * text. SetRows and MoveRows reset the whole model, and RemoveRow sends a single-row removal. The
 * header gives both captions and column widths, the widths through a custom role.
 */
#include "ResourceListModel.h"

#include "AdjacentRowMove.h"
#include "CatalogText.h"
#include "ListRoles.h"
#include "RecordColumns.h"

#include "core/CoreServices.h"

namespace dv {

QString ResourceSizeText(std::int64_t size)
{
    // Integer division plus one never shows 0: 1023 bytes gives 1, and 1024 bytes gives 2.
    const QString digits = QString::number(size / 1024 + 1);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1025"
        // becomes "1,025".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped + QLatin1String(" KB");
}

TResourceListModel::TResourceListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TResourceListModel::SetRows(std::vector<TDVLResourceHeader> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

bool TResourceListModel::MoveRows(const QList<int>& rows, int offset)
{
    if (!CanMoveAdjacentRows(int(m_rows.size()), rows, offset))
        return false;
    // The model is reset as a whole around the move, so views read every row again.
    beginResetModel();
    MoveAdjacentRows(m_rows, rows, offset);
    endResetModel();
    return true;
}

void TResourceListModel::RemoveRow(int row)
{
    // A row outside the list is ignored.
    if (row < 0 || row >= int(m_rows.size()))
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

int TResourceListModel::ColumnWidth(int column) const
{
    return column == 0 ? RecordNumberWidth : (column == 1 ? 250 : 90);
}

int TResourceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TResourceListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TResourceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const TDVLResourceHeader& row = m_rows[std::size_t(index.row())];
    switch (index.column()) {
    // The number is the 1-based position, so it follows moves and removals instead of being
    // stored.
    case 0: return QString::number(index.row() + 1) + u'.';
    case 1: return row.name;
    default: return ResourceSizeText(row.size);
    }
}

QVariant TResourceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > 2)
        return {};
    // The width answers a custom role, so a view can size its columns from the header alone.
    if (role == ColumnWidthRole)
        return ColumnWidth(section);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0: return RecordNumberCaption(m_language);
    case 1: return CatalogText(m_language, u"资源文件", u"資源檔案", u"Resource");
    default: return CatalogText(m_language, u"大小", u"大小", u"Size");
    }
}

} // namespace dv
