/*
 * A flat table model over a vector of library and folder rows, replaced whole by SetRows. View
 * column 0 is the row number; view column c shows Columns[c - 1] through cellOf, turned into the
 * chosen script. The header gives each column's caption in the model's language and its width
 * through ColumnWidthRole.
 */
#include "LibraryListModel.h"

#include "CatalogText.h"
#include "ListRoles.h"
#include "RecordColumns.h"

#include "core/CoreServices.h"

namespace dv {

namespace {

// One library column: its caption in the three interface languages and its width in pixels.
struct Column {
    const char16_t* simplified;
    const char16_t* traditional;
    const char16_t* english;
    int width;
};

constexpr Column Columns[] = {
    {u"棋库名", u"棋庫名", u"LibName", 250},
    {u"棋谱数量", u"棋譜數量", u"Records", 65},
    {u"资源数量", u"資源數量", u"Resources", 65},
    {u"创建者", u"建立者", u"LibCreator", 80},
    {u"创建者Email", u"建立者Email", u"LibCreatorEmail", 110},
    {u"创建日期", u"建立日期", u"LibDateCreated", 140},
    {u"更新日期", u"更新日期", u"LibDateModified", 140},
    {u"数据来源", u"數據來源", u"LibDataFrom", 100},
    {u"棋库文件名", u"棋庫檔案名", u"LibFileName", 200},
};
constexpr int ColumnCount = int(std::size(Columns));

// `column` counts from the name, without the row-number column; a folder fills only the name and,
// in the last column (8), its path.
QString cellOf(const TLibHeader4ListView& row, int column)
{
    if (row.IsFolder())
        return column == 0 ? row.name : (column == ColumnCount - 1 ? row.path : QString());
    switch (column) {
    case 0: return row.name;
    case 1: return QString::number(row.recordCount);
    case 2: return QString::number(row.resourceCount);
    case 3: return row.creator;
    case 4: return row.creatorEmail;
    case 5: return row.dateCreated;
    case 6: return row.dateModified;
    case 7: return row.dataFrom;
    default: return row.path;
    }
}

} // namespace

TLibraryListModel::TLibraryListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TLibraryListModel::SetRows(std::vector<TLibHeader4ListView> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TLibraryListModel::RowOfPath(const QString& path) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].path == path)
            return int(i);
    return -1;
}

int TLibraryListModel::ColumnWidth(int column) const
{
    // The row-number column comes before Columns, so view column c reads Columns[c - 1]; for
    // example, column 9 is the file name at width 200.
    if (column == 0)
        return RecordNumberWidth;
    return column <= ColumnCount ? Columns[column - 1].width : 0;
}

int TLibraryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TLibraryListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount + 1; }

QVariant TLibraryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const TLibHeader4ListView& row = m_rows[std::size_t(index.row())];
    // Only the first column carries a picture: 1 for a folder row, 2 for a library row.
    if (role == StatePictureRole)
        return index.column() == 0 ? QVariant(row.IsFolder() ? 1 : 2) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Shows the 1-based row with a dot, such as "3." for row 2, in the display text and in the
    // tooltip.
    if (index.column() == 0)
        return QString::number(index.row() + 1) + u'.';
    return ToLanguageScript(m_language, cellOf(row, index.column() - 1));
}

QVariant TLibraryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections 0 .. ColumnCount are valid, one more than Columns holds, because of the number
    // column.
    if (orientation != Qt::Horizontal || section < 0 || section > ColumnCount)
        return {};
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return RecordNumberCaption(m_language);
        const Column& c = Columns[section - 1];
        return CatalogText(m_language, c.simplified, c.traditional, c.english);
    }
    if (role == ColumnWidthRole)
        return ColumnWidth(section);
    return {};
}

} // namespace dv
