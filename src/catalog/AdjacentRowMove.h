#pragma once

#include <QList>

#include <utility>
#include <vector>

namespace dv {

// Moving rows (ascending, each a valid index) one place up (offset -1) or
// down (+1) together, as the list models' up and down buttons do.

// False when a row would leave a list of `count` rows, or the offset is
// neither -1 nor 1.
inline bool CanMoveAdjacentRows(int count, const QList<int>& rows, int offset)
{
    return !rows.isEmpty() && (offset == -1 || offset == 1) && rows.first() + offset >= 0 &&
           rows.last() + offset < count;
}

// The move itself, for rows CanMoveAdjacentRows allows.
template <class Row>
void MoveAdjacentRows(std::vector<Row>& list, const QList<int>& rows, int offset)
{
    if (offset < 0)
        for (int row : rows)
            std::swap(list[std::size_t(row)], list[std::size_t(row - 1)]);
    else
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            std::swap(list[std::size_t(*it)], list[std::size_t(*it + 1)]);
}

} // namespace dv
