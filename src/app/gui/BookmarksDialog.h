#pragma once

#include "app/shell/BookmarkList.h"
#include "core/Piece.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QTreeWidget;

namespace dv {

// The dialog "书签": the stored bookmarks, with commands to open one, add
// the present state, replace, delete and reorder them. The owner stores the
// list when the dialog closes and opens the chosen bookmark.
class TBookmarksDialog : public QDialog {
    Q_OBJECT

public:
    TBookmarksDialog(const QList<TBookmarksItem>& bookmarks, const TBookmarksItem& current, TLanguage language,
                     QWidget* parent = nullptr);

    const TBookmarkList& Bookmarks() const { return m_list; }
    // The bookmark to open, when the dialog was left with "打开(&O)".
    const std::optional<TBookmarksItem>& Chosen() const { return m_chosen; }

    QTreeWidget& List() const { return *m_view; }
    void Select(int index);
    void OpenSelected();
    void AddCurrent();
    void ReplaceSelected();
    void DeleteSelected();
    void MoveSelected(int delta);

private:
    int Selected() const;
    void Refresh(int select);
    void UpdateButtons();

    TBookmarkList m_list;
    TBookmarksItem m_current;
    std::optional<TBookmarksItem> m_chosen;
    QTreeWidget* m_view;
    QPushButton* m_open;
    QPushButton* m_add;
    QPushButton* m_replace;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
};

} // namespace dv
