#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace dv {

// Sorts `items` stably with a three-way comparison (negative: the first
// before the second). Scripts answer the comparison, and a script's answers
// may contradict one another; a merge sort only ever compares an element of
// the left run with one of the right run and moves every element exactly
// once per pass, so any answers give a permutation of the input in
// n log n comparisons, where the standard sorts assume a strict weak order.
template <class T, class Compare>
void MergeSortStable(std::vector<T>& items, Compare compare)
{
    const std::size_t n = items.size();
    if (n < 2)
        return;
    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = left + width < n ? left + width : n;
            const std::size_t right = left + 2 * width < n ? left + 2 * width : n;
            std::size_t i = left, j = middle, k = left;
            // Equal elements keep their order: the right one goes first only
            // when it compares strictly before the left one.
            while (i < middle && j < right)
                (*to)[k++] = std::move(compare((*from)[j], (*from)[i]) < 0 ? (*from)[j++] : (*from)[i++]);
            while (i < middle)
                (*to)[k++] = std::move((*from)[i++]);
            while (j < right)
                (*to)[k++] = std::move((*from)[j++]);
        }
        std::swap(from, to);
    }
    if (from != &items)
        items = std::move(*from);
}

} // namespace dv
