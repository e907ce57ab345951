#pragma once

#include <cstddef>
#include <vector>

namespace dv {

// Asks the system to back the pages of [data, data + bytes) with huge pages
// where it can. A buffer of many megabytes that is filled from end to end
// then takes one page fault per 2 MB instead of one per 4 KB, which matters
// most under virtualisation, where each fault is a trip through the host.
// Only memory not yet touched gains; elsewhere, and on systems without huge
// pages, nothing changes.
void AdviseHugePages(void* data, size_t bytes);

// `v` (empty) sized to `count` values of `value`, its room asked for as huge
// pages before any of it is written.
template <class T>
void AssignLarge(std::vector<T>& v, size_t count, const T& value = T())
{
    std::vector<T>().swap(v);
    v.reserve(count);
    AdviseHugePages(v.data(), count * sizeof(T));
    v.assign(count, value);
}

} // namespace dv
