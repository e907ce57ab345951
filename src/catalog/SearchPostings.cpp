#include "SearchPostings.h"

#include "WordHash.h"

#include <thread>

namespace dv {

void BuildSearchPostings(const TIndexEntries& entries, TSearchPostings& postings)
{
    postings.Clear();
    if (entries.empty() || entries.size() >= UINT32_MAX)
        return;
    const auto count = std::uint32_t(entries.size());
    std::thread material([&] {
        postings.material.Build(count, [&](std::uint32_t i) -> const auto& { return entries[i]->signatures; });
    });
    postings.positions.Build(count, [&](std::uint32_t i) -> const auto& { return entries[i]->fingerprints; });
    material.join();
    postings.entries = count;
}

std::uint64_t IndexPositionsDigest(const TIndexEntries& entries)
{
    TWordHash hash;
    hash.Add(std::uint32_t(entries.size()));
    for (const auto& e : entries) {
        hash.AddBytes(e->initial.data(), e->initial.size());
        hash.AddBytes(e->lines.constData(), size_t(e->lines.size()));
    }
    return hash.Value();
}

} // namespace dv
