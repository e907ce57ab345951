/*
 * Holds one library's record list for a Qt table view. Load reads each record header once and
 * keeps, per row, its stored index, its GUID and one cell per shown column; data turns a cell into
 * text only when it is asked for. Clear decides the shown columns from the widths set before it:
 * every column with a positive width, in tag order. So SetColumnWidths must come before Clear or
 * Load to change which columns appear. View column 0 is the row number, and view column c is
 * m_shown[c - 1]. Sorting, moving and removing reorder m_rows under a model reset, and the
 * Renumber methods rewrite the stored indexes.
 */
#include "RecordListModel.h"

#include "AdjacentRowMove.h"
#include "CatalogText.h"
#include "ListRoles.h"
#include "RecordListOrder.h"

#include "core/CoreServices.h"
#include "library/DVLrw.h"

#include <algorithm>

namespace dv {

TRecordListModel::TRecordListModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Starts with all widths at zero, so no header column is shown until widths are set and Clear
    // or Load runs.
    std::vector<int> none(RecordColumns().size(), 0);
    SetColumnWidths(none);
}

void TRecordListModel::SetColumnWidths(std::span<const int> widths)
{
    // m_widths always keeps one entry per column, because Clear indexes it by tag - 1. A shorter
    // input leaves zeros in the remaining entries, and extra values are ignored.
    m_widths.assign(RecordColumns().size(), 0);
    for (std::size_t i = 0; i < widths.size() && i < m_widths.size(); ++i)
        m_widths[i] = widths[i];
}

void TRecordListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_shown.clear();
    for (const TRecordColumn& column : RecordColumns())
        if (m_widths[std::size_t(column.tag - 1)] > 0)
            m_shown.push_back(&column);
    m_sortColumn = 0;
    m_ascending = true;
    m_compare = nullptr;
    endResetModel();
}

void TRecordListModel::Load(TDVL& library)
{
    // Clear rebuilds the shown columns and the sort state before rows are filled, so every row's
    // cells match m_shown.
    Clear();
    beginResetModel();
    const int count = library.RecordCount();
    m_rows.resize(std::size_t(count));
    TXQDataHeader header;
    for (int i = 0; i < count; ++i) {
        Row& row = m_rows[std::size_t(i)];
        row.index = i;
        row.guid = library.RecordGuid(i);
        // An unreadable header still gets a row, with default fields and a marker title, so row i
        // stays record i.
        if (!library.ReadRecordHeader(i, header)) {
            InitHeader(header);
            header.name = CatalogText(m_language, UnreadableTitle, u"棋譜讀取錯誤", u"Record error");
        }
        row.cells.reserve(m_shown.size());
        for (const TRecordColumn* column : m_shown)
            row.cells.push_back(RecordCellOf(header, *column));
    }
    endResetModel();
}

int TRecordListModel::RowOfGuid(const QString& guid) const
{
    // A linear scan with a case-insensitive GUID match; it returns -1 when no row matches.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].guid.compare(guid, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TRecordListModel::RowOfStoredIndex(int index) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].index == index)
            return int(i);
    return -1;
}

int TRecordListModel::ColumnTag(int column) const
{
    // Column 0 (the row number) and columns out of range give tag 0.
    if (column <= 0 || column > int(m_shown.size()))
        return 0;
    return m_shown[std::size_t(column - 1)]->tag;
}

int TRecordListModel::ColumnWidth(int column) const
{
    if (column == 0)
        return RecordNumberWidth;
    const int tag = ColumnTag(column);
    return tag > 0 ? m_widths[std::size_t(tag - 1)] : 0;
}

void TRecordListModel::SortBy(int column)
{
    // Columns past the last shown one are ignored. Clicking the same column twice flips the order,
    // so SortBy(3) twice gives descending. Any other column, or -1, starts ascending.
    if (column > int(m_shown.size()))
        return;
    if (column == m_sortColumn && column >= 0)
        m_ascending = !m_ascending;
    else
        m_ascending = true;
    m_sortColumn = column;
    // A negative column keeps the comparison from SortWith, so SortBy(-1) reapplies it ascending.
    if (column >= 0)
        m_compare = nullptr;
    sortRows();
}

void TRecordListModel::SortWith(const std::function<int(int, int)>& compare)
{
    m_compare = compare;
    m_sortColumn = -1;
    m_ascending = true;
    sortRows();
}

void TRecordListModel::ResetSortIndicator()
{
    m_sortColumn = 0;
    m_ascending = true;
    m_compare = nullptr;
}

void TRecordListModel::sortRows()
{
    beginResetModel();
    const int column = m_sortColumn;
    // The kind matters only for column > 0. For column 0, or for -1 without a comparison, c stays
    // 0 and rows fall back to stored-index order.
    const TRecordColumnKind kind =
        column > 0 ? m_shown[std::size_t(column - 1)]->kind : TRecordColumnKind::Bout;
    // Ascending by the column, ties by stored index; descending is exactly
    // the reverse.
    const auto ascending = [&](const Row& a, const Row& b) {
        int c = 0;
        if (column > 0)
            c = CompareRecordCells(a.cells[std::size_t(column - 1)], b.cells[std::size_t(column - 1)], kind);
        else if (column < 0 && m_compare)
            c = m_compare(a.index, b.index);
        // With distinct stored indexes this tie-break makes the order total, so descending is the
        // exact reverse and std::sort's instability never shows.
        return c != 0 ? c < 0 : a.index < b.index;
    };
    if (m_ascending)
        std::sort(m_rows.begin(), m_rows.end(), ascending);
    else
        std::sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) { return ascending(b, a); });
    endResetModel();
}

bool TRecordListModel::MoveRows(const QList<int>& rows, int offset)
{
    // An invalid move returns false without resetting the model.
    if (!CanMoveAdjacentRows(int(m_rows.size()), rows, offset))
        return false;
    beginResetModel();
    MoveAdjacentRows(m_rows, rows, offset);
    endResetModel();
    return true;
}

void TRecordListModel::RemoveRows(QList<int> rows)
{
    // Sorted rows are erased from the highest position down, so earlier positions stay valid;
    // out-of-range rows are skipped.
    std::sort(rows.begin(), rows.end());
    beginResetModel();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < int(m_rows.size()))
            m_rows.erase(m_rows.begin() + *it);
    endResetModel();
}

void TRecordListModel::RenumberInListOrder()
{
    // Each stored index becomes the row's list position. Only column 0 shows the index, so only
    // that column is signalled.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].index = int(i);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0));
}

void TRecordListModel::RenumberInStoredOrder()
{
    // Ranks the rows by their current index and gives them 0 to n - 1, keeping their relative
    // order. For example, indexes {4, 0, 7} become {1, 0, 2}.
    std::vector<std::size_t> byIndex(m_rows.size());
    for (std::size_t i = 0; i < byIndex.size(); ++i)
        byIndex[i] = i;
    std::sort(byIndex.begin(), byIndex.end(),
              [&](std::size_t a, std::size_t b) { return m_rows[a].index < m_rows[b].index; });
    for (std::size_t n = 0; n < byIndex.size(); ++n)
        m_rows[byIndex[n]].index = int(n);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0));
}

int TRecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TRecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size()) + 1;
}

QVariant TRecordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    if (role == StatePictureRole)
        return index.column() == 0 ? QVariant(3) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Shows the stored index plus one, for example index 4 as "5.".
    if (index.column() == 0)
        return QString::number(row.index + 1) + u'.';
    const std::size_t cell = std::size_t(index.column() - 1);
    // Guards a row that holds fewer cells than there are shown columns.
    if (cell >= row.cells.size())
        return {};
    // The cell's text is built first, then converted to the current language's script.
    return ToLanguageScript(m_language, RecordCellText(row.cells[cell], *m_shown[cell], m_language));
}

QVariant TRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > int(m_shown.size()))
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? RecordNumberCaption(m_language)
                            : RecordColumnCaption(*m_shown[std::size_t(section - 1)], m_language);
    // Column 0 has a fixed width; hidden or out-of-range columns report 0.
    if (role == ColumnWidthRole)
        return ColumnWidth(section);
    return {};
}

} // namespace dv
