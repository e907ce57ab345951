#pragma once

#include "core/Piece.h"

#include <QAbstractTableModel>
#include <QList>

#include <vector>

namespace dv {

// One row of a folder's library list: a library, or a subfolder (record
// count -1, only name and path set).
struct TLibHeader4ListView {
    QString name;
    QString guid; // the library's change GUID
    int recordCount = -1;
    int resourceCount = 0;
    QString creator;
    QString creatorEmail;
    QString dateCreated;
    QString dateModified;
    QString dataFrom;
    QString path;

    bool IsFolder() const { return recordCount < 0; }
};

// The libraries and subfolders of a folder as the record list shows them
// while a folder is selected: the row number, then name, record count,
// resource count, creator, e-mail, dates, data source and file.
class TLibraryListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TLibraryListModel(QObject* parent = nullptr);

    void SetLanguage(TLanguage language) { m_language = language; }
    void SetRows(std::vector<TLibHeader4ListView> rows);
    const std::vector<TLibHeader4ListView>& Rows() const { return m_rows; }
    const TLibHeader4ListView& Row(int row) const { return m_rows[std::size_t(row)]; }
    int Count() const { return int(m_rows.size()); }
    int RowOfPath(const QString& path) const;
    int ColumnWidth(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TLanguage m_language = lgSimplified;
    std::vector<TLibHeader4ListView> m_rows;
};

} // namespace dv
