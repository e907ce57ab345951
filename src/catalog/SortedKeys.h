#pragma once

#include <cstdint>
#include <vector>

namespace dv {

// Sorts `keys` ascending and drops repeats, as std::sort and std::unique
// would. The keys are position fingerprints, hundreds to a record and
// spread evenly over all 32 bits: above a few dozen a byte-wise radix sort
// (`scratch` its second buffer, kept by the caller from record to record)
// beats comparison sorting by several times.
void SortUniqueKeys(std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& scratch);

} // namespace dv
