#pragma once

#include "core/Piece.h"

#include <QAbstractTableModel>

#include <vector>

namespace dv {

struct TPropertyRow {
    QString caption;
    QString value;
};

// A two-column list of captions and values: the information of the selected
// library, the header of a previewed record.
class TPropertyListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TPropertyListModel(QObject* parent = nullptr);

    void SetLanguage(TLanguage language) { m_language = language; }
    void SetRows(std::vector<TPropertyRow> rows);
    void SetValue(int row, const QString& value);
    void Clear() { SetRows({}); }
    const std::vector<TPropertyRow>& Rows() const { return m_rows; }
    // The value of the row with this caption; empty when there is none.
    QString ValueOf(const QString& caption) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TLanguage m_language = lgSimplified;
    std::vector<TPropertyRow> m_rows;
};

} // namespace dv
