#pragma once

#include "app/RegData.h"

#include <QList>

namespace dv {

// The bookmarks being edited in the bookmarks dialog, with its rules: at
// most MaxBookmarks, and never the same record state twice.
class TBookmarkList {
public:
    explicit TBookmarkList(QList<TBookmarksItem> items = {}) : m_items(std::move(items)) {}

    const QList<TBookmarksItem>& Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }

    // The same title, file, GUID and move path is already stored.
    bool Contains(const TBookmarksItem& state) const;
    // A current file, not stored yet, room left.
    bool CanAdd(const TBookmarksItem& state) const;
    bool CanReplace(int index, const TBookmarksItem& state) const;

    bool Add(const TBookmarksItem& state);
    bool Replace(int index, const TBookmarksItem& state);
    bool Delete(int index);
    // Swaps the bookmark with its neighbour; false at the end of the list.
    bool MoveUp(int index);
    bool MoveDown(int index);

private:
    bool valid(int index) const { return index >= 0 && index < Count(); }

    QList<TBookmarksItem> m_items;
};

} // namespace dv
