#pragma once

#include "catalog/DVLLists.h"

#include "core/Piece.h"

#include <QWidget>

#include <functional>
#include <span>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace dv {

class TDVLTreeView;
class TLibraryListView;
class TPinyinFirst;
class TRecordPreviewFrame;

// The library page: the library tree with its find box and the buttons
// "向上" and "定位", and beside it the tabs of the selected node's lists:
// the record list (a library's records, or a folder's libraries and
// subfolders) with the record preview, the resource list, and the
// library's information and comment; "上移" and "下移" move rows.
//
// The page keeps its lists in step with the tree and the preview with the
// record list; what reaches beyond the page (opening a record, messages,
// sounds) goes to the handlers the window sets.
class TLibraryPage : public QWidget {
    Q_OBJECT

public:
    struct THandlers {
        // A warning box with a caption.
        std::function<void(const QString& caption, const QString& text)> warn;
        // The confirmation (true) or refusal (false) sound.
        std::function<void(bool ok)> sound;
    };

    TLibraryPage(const TPinyinFirst& pinyin, TLanguage language, QWidget* parent = nullptr);

    void SetHandlers(THandlers handlers) { m_handlers = std::move(handlers); }
    // The 35 record column widths; they apply at the next selection.
    void SetColumnWidths(std::span<const int> widths) { m_lists.SetColumnWidths(widths); }

    TDVLTreeView& Tree() const { return *m_tree; }
    TDVLLists& Lists() { return m_lists; }
    QLineEdit& FindBox() const { return *m_find; }
    QPushButton& UpButton() const { return *m_up; }
    QPushButton& LocateButton() const { return *m_locate; }
    QToolButton& MoveUpButton() const { return *m_moveUp; }
    QToolButton& MoveDownButton() const { return *m_moveDown; }
    QTabWidget& Tabs() const { return *m_tabs; }
    QWidget& RecordTab() const { return *m_recordTab; }
    QWidget& ResourceTab() const { return *m_resourceTab; }
    TLibraryListView& RecordList() const { return *m_recordList; }
    TLibraryListView& ResourceList() const { return *m_resourceList; }
    TRecordPreviewFrame& Preview() const { return *m_preview; }
    // Where the selected resource is shown (its page view sits here).
    QWidget& ResourceView() const { return *m_resourceView; }
    QTreeView& PropertyList() const { return *m_propertyList; }
    QPlainTextEdit& CommentMemo() const { return *m_comment; }

    // The library shown, empty when a folder is.
    QString LibraryPath() const;
    // Selects every row of the record list with the preview held still.
    void SelectAllRecords();
    void InvertRecordSelection();
    // "上移" (-1) and "下移" (+1) on the tab in front; the sound tells.
    void MoveSelected(int offset);
    // Runs the find box's text; the sound tells.
    void FindNext();
    // Selects and shows the record with this GUID in the library of `path`;
    // false when it is not listed.
    bool LocateRecord(const QString& path, const QString& guid);

signals:
    // A record row was opened (double click); `row` of the record list.
    void recordActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listsShown();
    void recordSelectionChanged();
    void headerClicked(int column);
    void rowActivated(const QModelIndex& index);
    void sound(bool ok);

    TLanguage m_language;
    TDVLTreeView* m_tree;
    TDVLLists m_lists;
    THandlers m_handlers;
    QLineEdit* m_find;
    QPushButton* m_up;
    QPushButton* m_locate;
    QToolButton* m_moveUp;
    QToolButton* m_moveDown;
    QTabWidget* m_tabs;
    QWidget* m_recordTab;
    QWidget* m_resourceTab;
    QSplitter* m_recordSplitter;
    TLibraryListView* m_recordList;
    TRecordPreviewFrame* m_preview;
    TLibraryListView* m_resourceList;
    QWidget* m_resourceView;
    QTreeView* m_propertyList;
    QPlainTextEdit* m_comment;
};

} // namespace dv
