/*
 * Keeps the bookmarks dialog's list and applies its limits. Each change method checks its Can rule
 * or the index first and returns false, leaving the list untouched, when the check fails.
 */
#include "BookmarkList.h"

#include <algorithm>

namespace dv {

bool TBookmarkList::Contains(const TBookmarksItem& state) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const TBookmarksItem& item) {
        // All four parts must match, so bookmarks of the same record at different move paths are
        // both allowed.
        return item.Title == state.Title && item.LibFile == state.LibFile && item.GUID == state.GUID &&
               item.Moves == state.Moves;
    });
}

bool TBookmarkList::CanAdd(const TBookmarksItem& state) const
{
    return !state.LibFile.isEmpty() && !Contains(state) && Count() < MaxBookmarks;
}

bool TBookmarkList::CanReplace(int index, const TBookmarksItem& state) const
{
    // The count limit is not checked, since replacing keeps the count.
    return valid(index) && !state.LibFile.isEmpty() && !Contains(state);
}

bool TBookmarkList::Add(const TBookmarksItem& state)
{
    if (!CanAdd(state))
        return false;
    m_items.append(state);
    return true;
}

bool TBookmarkList::Replace(int index, const TBookmarksItem& state)
{
    if (!CanReplace(index, state))
        return false;
    m_items[index] = state;
    return true;
}

bool TBookmarkList::Delete(int index)
{
    if (!valid(index))
        return false;
    m_items.removeAt(index);
    return true;
}

bool TBookmarkList::MoveUp(int index)
{
    if (!valid(index) || index == 0)
        return false;
    m_items.swapItemsAt(index, index - 1);
    return true;
}

bool TBookmarkList::MoveDown(int index)
{
    // The last index has no neighbour below, so it cannot move down.
    if (!valid(index) || index == Count() - 1)
        return false;
    m_items.swapItemsAt(index, index + 1);
    return true;
}

} // namespace dv
