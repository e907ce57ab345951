#pragma once

#include "LibraryListModel.h"
#include "PropertyListModel.h"
#include "RecordListModel.h"
#include "ResourceListModel.h"

#include <QObject>

#include <span>

namespace dv {

class TDVLTreeModel;
struct TDVLNode;
struct TDVLInfo;

// The lists a library tree fills for its selected node: the records of a
// selected library (with its resources, information and comment), or the
// libraries and subfolders of a selected folder. The record list view shows
// Records() in library mode and Libraries() in library-list mode.
//
// Libraries are opened for one operation and closed again. Moves and
// deletions that the library refuses leave the lists as they were.
class TDVLLists : public QObject {
    Q_OBJECT

public:
    enum class TMode { None, Library, LibraryList };

    explicit TDVLLists(TDVLTreeModel& tree, QObject* parent = nullptr);

    void SetLanguage(TLanguage language);
    // The widths of the 35 record columns; they apply at the next Show.
    void SetColumnWidths(std::span<const int> widths) { m_records.SetColumnWidths(widths); }

    TMode Mode() const { return m_mode; }
    TDVLNode* Current() const { return m_current; }
    TRecordListModel& Records() { return m_records; }
    TLibraryListModel& Libraries() { return m_libraries; }
    TResourceListModel& Resources() { return m_resources; }
    TPropertyListModel& Properties() { return m_properties; }
    const QString& Comment() const { return m_comment; }

    // Fills the lists for a node (the selection change): a library's records
    // sorted by number, resources, information and comment; a folder's
    // libraries (those that open) and subfolders.
    void Show(TDVLNode* node);
    void Clear();

    // Move the selected rows (ascending) by -1 or +1 and give their new rows.
    // Libraries: library-list mode; each library's display order becomes its
    // place among the folder's libraries. Records: library mode, the list in
    // stored order; afterwards the stored indexes are 0, 1, ... in list
    // order. Resources: library mode.
    bool MoveSelectedLibraries(QList<int>& rows, int offset);
    bool MoveSelectedRecords(QList<int>& rows, int offset);
    bool MoveSelectedResources(QList<int>& rows, int offset);
    // Deletes the selected records (by GUID, marking the library for
    // compaction) and removes their rows; the others are numbered again in
    // stored order. False when the library does not open for writing.
    bool DeleteSelectedRecords(const QList<int>& rows);
    bool DeleteSelectedResources(const QList<int>& rows);

    // The information rows of a library: name, file, source, creator,
    // e-mail, dates, records / resources (the non-empty ones).
    static std::vector<TPropertyRow> LibraryPropertyRows(const TDVLInfo& info, const QString& path, int records,
                                                         int resources, TLanguage language);

signals:
    // The lists show another node or mode; views take their models again.
    void shown();

private:
    void showLibrary(TDVLNode& node);
    void showFolder(TDVLNode& node);
    QString libraryPath() const;

    TDVLTreeModel& m_tree;
    TLanguage m_language = lgSimplified;
    TMode m_mode = TMode::None;
    TDVLNode* m_current = nullptr;
    TRecordListModel m_records;
    TLibraryListModel m_libraries;
    TResourceListModel m_resources;
    TPropertyListModel m_properties;
    QString m_comment;
};

} // namespace dv
