#pragma once

#include "RecordColumns.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <span>
#include <vector>

namespace dv {

class TDVL;

// The records of one library as the record list shows them. The headers are
// read once, when the library is listed; the rows keep only the GUID and the
// values of the shown columns, and their texts are made when a view asks for
// them. Column 0 is the row number, then the header columns whose width
// (RecordColumnsSet.dat) is above 0.
class TRecordListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr const char16_t* UnreadableTitle = u"棋谱读取错误";

    explicit TRecordListModel(QObject* parent = nullptr);

    void SetLanguage(TLanguage language) { m_language = language; }
    // The widths of the 35 header columns in tag order; applies at the next
    // Load or Clear.
    void SetColumnWidths(std::span<const int> widths);

    // Lists every record of an open library (stored index, GUID, the shown
    // columns' values); a header that cannot be read lists as a record
    // titled "棋谱读取错误". Sorted by the row number, ascending.
    void Load(TDVL& library);
    void Clear();

    int Count() const { return int(m_rows.size()); }
    int StoredIndex(int row) const { return m_rows[std::size_t(row)].index; }
    const QString& Guid(int row) const { return m_rows[std::size_t(row)].guid; }
    int RowOfGuid(const QString& guid) const;
    int RowOfStoredIndex(int index) const;
    // The tag of a column (0 the row number) and its width.
    int ColumnTag(int column) const;
    int ColumnWidth(int column) const;

    // -1 for the order of a comparison given by SortWith.
    int SortColumn() const { return m_sortColumn; }
    bool Ascending() const { return m_ascending; }
    // The same column again turns the direction; another column sorts
    // ascending; a column past the last changes nothing.
    void SortBy(int column);
    // Sorts by a comparison of two stored indexes (negative, zero, positive),
    // ascending; the sort column becomes -1.
    void SortWith(const std::function<int(int, int)>& compare);
    // Sort column 0 ascending, without sorting (the list is in stored order).
    void ResetSortIndicator();

    // Moves the rows (ascending, distinct) by `offset` places; false (and
    // nothing moved) when one would leave the list.
    bool MoveRows(const QList<int>& rows, int offset);
    void RemoveRows(QList<int> rows);
    // Stored indexes become 0, 1, ... in list order.
    void RenumberInListOrder();
    // Stored indexes become 0, 1, ... in the order of the old ones.
    void RenumberInStoredOrder();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        int index = 0;
        QString guid;
        std::vector<TRecordCell> cells;
    };
    void sortRows();

    TLanguage m_language = lgSimplified;
    std::vector<int> m_widths;                  // 35, by tag - 1
    std::vector<const TRecordColumn*> m_shown;  // columns 1..
    std::vector<Row> m_rows;
    int m_sortColumn = 0;
    bool m_ascending = true;
    std::function<int(int, int)> m_compare;
};

} // namespace dv
