/*
 * Fills and edits the lists kept for the tree's selected node. Show clears everything, then either
 * opens the selected library read-only to load its information, comment, records and resource
 * headers, or opens each library below a selected folder to build one row per library, with
 * subfolders listed by caption. Each move or delete reopens the library file for writing, asks the
 * library to change first, and only then updates the in-memory models. Library moves also rewrite
 * every library's display order and reorder the tree model's children, so the file order, the node
 * order and the list agree.
 */
#include "DVLLists.h"

#include "AdjacentRowMove.h"
#include "CatalogText.h"
#include "DVLNode.h"
#include "DVLTreeModel.h"

#include "core/CoreServices.h"
#include "library/DVLrw.h"

#include <QFileInfo>

#include <algorithm>

namespace dv {

namespace {

// True only when Open reports lsOK; the library is not kept open beyond the caller's scope.
bool openLibrary(TDVL& library, const QString& path, bool readOnly)
{
    library.FileName = path;
    library.ReadOnly = readOnly;
    return library.Open(false) == lsOK;
}

// Moves the selected items of `items` (positions ascending) by `offset`,
// one by one, nearest the target first.
template <class T>
void moveSelected(std::vector<T>& items, const QList<int>& rows, int offset)
{
    // Each selected item swaps with its neighbour on the side it moves to. Moving up walks the
    // rows ascending: rows {2, 3} by -1 swap 2↔1, then 3↔2, leaving the pair at rows 1 and 2 in
    // their order. Moving down walks them descending for the same reason. The caller must have
    // checked that no row leaves the vector.
    if (offset < 0)
        for (int row : rows)
            std::swap(items[std::size_t(row)], items[std::size_t(row - 1)]);
    else
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            std::swap(items[std::size_t(*it)], items[std::size_t(*it + 1)]);
}

} // namespace

// The tree model is held by reference and must outlive the lists; it is used only to reorder a
// folder's children after a library move.
TDVLLists::TDVLLists(TDVLTreeModel& tree, QObject* parent) : QObject(parent), m_tree(tree) {}

// The language is kept for the information rows that showLibrary builds, and each model is given
// it too.
void TDVLLists::SetLanguage(TLanguage language)
{
    m_language = language;
    m_records.SetLanguage(language);
    m_libraries.SetLanguage(language);
    m_resources.SetLanguage(language);
    m_properties.SetLanguage(language);
}

void TDVLLists::Clear()
{
    m_current = nullptr;
    m_mode = TMode::None;
    m_records.Clear();
    m_libraries.SetRows({});
    m_resources.SetRows({});
    m_properties.Clear();
    m_comment.clear();
}

// Clear runs first, so a null node leaves every list empty with mode None; `shown` is emitted in
// every case.
void TDVLLists::Show(TDVLNode* node)
{
    Clear();
    m_current = node;
    if (node) {
        if (node->IsLibrary())
            showLibrary(*node);
        else
            showFolder(*node);
    }
    emit shown();
}

// Empty for no node or a folder, so the write operations below then fail to open a library.
QString TDVLLists::libraryPath() const
{
    return m_current && m_current->IsLibrary() ? m_current->path : QString();
}

void TDVLLists::showLibrary(TDVLNode& node)
{
    // The mode is set before the library opens, so one that fails to open still shows as an empty
    // library view.
    m_mode = TMode::Library;
    TDVL library;
    if (!openLibrary(library, node.path, true))
        return;
    TDVLInfo info;
    library.ReadInfo(info);
    m_properties.SetRows(
        LibraryPropertyRows(info, node.path, library.RecordCount(), library.ResourceCount(), m_language));
    m_comment = info.Memo;
    m_records.Load(library);
    std::vector<TDVLResourceHeader> resources;
    // A resource whose header cannot be read gets no row.
    for (int i = 0; i < library.ResourceCount(); ++i) {
        TDVLResourceHeader header;
        if (library.GetResourceHeader(i, header))
            resources.push_back(header);
    }
    m_resources.SetRows(std::move(resources));
}

void TDVLLists::showFolder(TDVLNode& node)
{
    m_mode = TMode::LibraryList;
    std::vector<TLibHeader4ListView> rows;
    // Subfolders get rows holding only path and caption. A library that fails to open gets no row,
    // so the list can have fewer rows than the node has children.
    for (const auto& child : node.children) {
        TLibHeader4ListView row;
        row.path = child->path;
        if (child->IsFolder()) {
            row.name = child->caption;
            rows.push_back(row);
            continue;
        }
        TDVL library;
        if (!openLibrary(library, child->path, true))
            continue;
        TDVLInfo info;
        library.ReadInfo(info);
        row.name = info.Name;
        row.guid = library.GetLibraryGuid();
        row.recordCount = library.RecordCount();
        row.resourceCount = library.ResourceCount();
        row.creator = info.Creator;
        row.creatorEmail = info.CreatorEmail;
        row.dateCreated = info.DateCreated;
        row.dateModified = info.DateModified;
        row.dataFrom = info.DataFrom;
        rows.push_back(row);
    }
    m_libraries.SetRows(std::move(rows));
}

std::vector<TPropertyRow> TDVLLists::LibraryPropertyRows(const TDVLInfo& info, const QString& path, int records,
                                                         int resources, TLanguage language)
{
    // Captions are converted from the simplified script to the chosen language; the file caption
    // has its own text for each script. A row is dropped when its value is empty; the count row
    // never is, e.g. "12 / 3".
    const auto caption = [&](const QString& simplified) { return ToLanguageScript(language, simplified); };
    const std::pair<QString, QString> all[] = {
        {caption(QStringLiteral("棋库名")), info.Name},
        {CatalogText(language, u"棋库文件", u"棋庫檔案"), QFileInfo(path).fileName()},
        {caption(QStringLiteral("数据来源")), info.DataFrom},
        {caption(QStringLiteral("创建人")), info.Creator},
        {caption(QStringLiteral("电子邮件")), info.CreatorEmail},
        {caption(QStringLiteral("创建时间")), info.DateCreated},
        {caption(QStringLiteral("最后修改")), info.DateModified},
        {caption(QStringLiteral("棋谱/资源")), QStringLiteral("%1 / %2").arg(records).arg(resources)},
    };
    std::vector<TPropertyRow> rows;
    for (const auto& [name, value] : all)
        if (!value.isEmpty())
            rows.push_back({name, value});
    return rows;
}

bool TDVLLists::MoveSelectedLibraries(QList<int>& rows, int offset)
{
    // Only single-step moves in library-list mode with a selection are accepted.
    if (m_mode != TMode::LibraryList || !m_current || rows.isEmpty() || (offset != -1 && offset != 1))
        return false;
    std::sort(rows.begin(), rows.end());
    std::vector<TLibHeader4ListView> listed = m_libraries.Rows();
    // Subfolders are listed before libraries, so the first library row bounds the move. With two
    // subfolders and libraries at rows 2 to 5, moving row 2 by -1 fails because 1 < 2, and moving
    // row 5 by +1 fails because 6 reaches the end.
    const auto firstLibrary = std::find_if(listed.begin(), listed.end(), [](const auto& r) { return !r.IsFolder(); });
    if (firstLibrary == listed.end())
        return false;
    const int first = int(firstLibrary - listed.begin());
    if (rows.first() < first || rows.first() + offset < first || rows.last() + offset >= int(listed.size()))
        return false;
    moveSelected(listed, rows, offset);

    // The folder's libraries in the new order: the listed ones take the
    // places the listed ones had, so that a library the list leaves out (it
    // did not open) keeps its place.
    TDVLNode& folder = *m_current;
    std::vector<TDVLNode*> order;
    for (const auto& child : folder.children)
        order.push_back(child.get());
    // The places of the children that have a list row; libraries that failed to open keep their
    // slot in `order`.
    std::vector<std::size_t> listedPlaces;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->IsLibrary() && m_libraries.RowOfPath(order[i]->path) >= 0)
            listedPlaces.push_back(i);
    std::size_t next = 0;
    for (const TLibHeader4ListView& row : listed) {
        if (row.IsFolder())
            continue;
        TDVLNode* node = FindNodeByPath(folder, row.path);
        // A row whose path no longer finds a direct child fails the move before anything is
        // written.
        if (!node || node->parent != &folder || next >= listedPlaces.size())
            return false;
        order[listedPlaces[next++]] = node;
    }

    // Every library gets its place among the libraries as display order. A
    // library that refuses the change makes the whole move fail: the ones
    // written before get their old order back.
    const auto libraryStart = std::find_if(order.begin(), order.end(), [](TDVLNode* n) { return n->IsLibrary(); });
    std::vector<std::pair<TDVLNode*, std::int32_t>> written;
    bool ok = true;
    // Every library from the first one on is written, including those the list left out; one that
    // does not open for writing fails the whole move. A library already at its place is not
    // rewritten and needs no restoring.
    for (auto it = libraryStart; it != order.end() && ok; ++it) {
        TDVLNode* node = *it;
        const std::int32_t wanted = std::int32_t(it - libraryStart);
        TDVL library;
        if (!openLibrary(library, node->path, false)) {
            ok = false;
            break;
        }
        const std::int32_t before = library.DisplayOrder();
        if (before == wanted)
            continue;
        ok = library.SetDisplayOrder(wanted);
        if (ok)
            written.push_back({node, before});
    }
    if (!ok) {
        // Restoring is best effort: a library that then fails to open or to take its old order is
        // left as it is.
        for (const auto& [node, before] : written) {
            TDVL library;
            if (openLibrary(library, node->path, false))
                library.SetDisplayOrder(before);
        }
        return false;
    }
    // Node orders, the tree's child order and the list rows change only after every write
    // succeeded; the caller's selection is then shifted to follow the moved rows.
    for (auto it = libraryStart; it != order.end(); ++it)
        (*it)->order = std::int32_t(it - libraryStart);
    m_tree.ReorderChildren(folder, order);
    m_libraries.SetRows(std::move(listed));
    for (int& row : rows)
        row += offset;
    return true;
}

bool TDVLLists::MoveSelectedRecords(QList<int>& rows, int offset)
{
    if (m_mode != TMode::Library || rows.isEmpty())
        return false;
    std::sort(rows.begin(), rows.end());
    if (!CanMoveAdjacentRows(m_records.Count(), rows, offset))
        return false;
    QList<int> indexes;
    // The library moves records by stored index, not by list row.
    for (int row : rows)
        indexes << m_records.StoredIndex(row);
    TDVL library;
    if (!openLibrary(library, libraryPath(), false) || !library.MoveRecords(indexes, offset))
        return false;
    library.Close();
    m_records.MoveRows(rows, offset);
    // After the move the stored indexes are renumbered 0, 1, ... in list order.
    m_records.RenumberInListOrder();
    for (int& row : rows)
        row += offset;
    return true;
}

bool TDVLLists::MoveSelectedResources(QList<int>& rows, int offset)
{
    if (m_mode != TMode::Library || rows.isEmpty())
        return false;
    std::sort(rows.begin(), rows.end());
    if (!CanMoveAdjacentRows(m_resources.Count(), rows, offset))
        return false;
    TDVL library;
    // Resource rows are given to the library directly as its resource indexes.
    if (!openLibrary(library, libraryPath(), false) || !library.MoveResources(rows, offset))
        return false;
    library.Close();
    m_resources.MoveRows(rows, offset);
    for (int& row : rows)
        row += offset;
    return true;
}

bool TDVLLists::DeleteSelectedRecords(const QList<int>& rows)
{
    if (m_mode != TMode::Library)
        return false;
    TDVL library;
    if (!openLibrary(library, libraryPath(), false))
        return false;
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QList<int> deleted;
    // Out-of-range rows and records the library refuses keep their rows; the call still returns
    // true when none was deleted.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && *it < m_records.Count() && library.DeleteRecordByGuid(m_records.Guid(*it), true))
            deleted << *it;
    library.Close();
    m_records.RemoveRows(deleted);
    m_records.RenumberInStoredOrder();
    return true;
}

bool TDVLLists::DeleteSelectedResources(const QList<int>& rows)
{
    if (m_mode != TMode::Library)
        return false;
    TDVL library;
    if (!openLibrary(library, libraryPath(), false))
        return false;
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // Each resource row is removed from the model right after its deletion, so going from the
    // highest row down keeps the lower row numbers still to be deleted valid.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && *it < m_resources.Count() && library.DeleteResource(m_resources.Row(*it).name, true))
            m_resources.RemoveRow(*it);
    return true;
}

} // namespace dv
