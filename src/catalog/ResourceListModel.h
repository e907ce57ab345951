#pragma once

#include "core/Piece.h"
#include "library/DVLStatus.h"

#include <QAbstractTableModel>
#include <QList>

#include <cstdint>
#include <vector>

namespace dv {

// A resource size as the list shows it: whole kilobytes plus one, with a
// comma between every three digits, and " KB" (0 bytes: "1 KB", 1048576
// bytes: "1,025 KB").
QString ResourceSizeText(std::int64_t size);

// The resources of the selected library: row number, name, size.
class TResourceListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TResourceListModel(QObject* parent = nullptr);

    void SetLanguage(TLanguage language) { m_language = language; }
    void SetRows(std::vector<TDVLResourceHeader> rows);
    const TDVLResourceHeader& Row(int row) const { return m_rows[std::size_t(row)]; }
    int Count() const { return int(m_rows.size()); }
    // Moves the rows (ascending) by `offset`; false when one would leave the list.
    bool MoveRows(const QList<int>& rows, int offset);
    void RemoveRow(int row);
    int ColumnWidth(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TLanguage m_language = lgSimplified;
    std::vector<TDVLResourceHeader> m_rows;
};

} // namespace dv
