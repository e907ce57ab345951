#include "SearchPostings.h"

#include "WordHash.h"

#include <algorithm>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace dv {

void BuildSearchPostings(const TIndexEntries& entries, TSearchPostings& postings, int threads)
{
    postings.Clear();
    if (entries.empty() || entries.size() >= UINT32_MAX)
        return;
    const auto count = std::uint32_t(entries.size());
    // The material's lists on a thread of their own while the positions'
    // lists, by far the larger, take every thread: the material's few hot
    // lists would leave threads idle at each step of a build of their own.
    std::jthread material([&] {
        postings.material.Build(count, [&](std::uint32_t i) { return entries[i]->keys.Signatures(); }, 1);
    });
    postings.positions.Build(count, [&](std::uint32_t i) { return entries[i]->keys.Fingerprints(); }, threads);
    material.join();
    postings.entries = count;
}

bool PatchSearchPostings(const TIndexEntries& entries, std::uint32_t oldCount, std::span<const std::uint32_t> kept,
                         TSearchPostings& postings)
{
    if (postings.Empty() || postings.entries != oldCount || entries.empty() || entries.size() >= UINT32_MAX)
        return false;
    const auto count = std::uint32_t(entries.size());
    bool material = false;
    std::thread other([&] {
        material = postings.material.Patch(oldCount, kept, count,
                                           [&](std::uint32_t i) { return entries[i]->keys.Signatures(); });
    });
    const bool positions = postings.positions.Patch(
        oldCount, kept, count, [&](std::uint32_t i) { return entries[i]->keys.Fingerprints(); });
    other.join();
    if (!material || !positions) {
        postings.Clear();
        return false;
    }
    postings.entries = count;
    return true;
}

void ReleasePositionKeys(TIndexEntries& entries, size_t first)
{
    bool freed = false;
    for (size_t i = first; i < entries.size(); ++i) {
        freed = freed || entries[i]->keys.Held();
        entries[i]->keys.Release();
    }
#ifdef __GLIBC__
    // The keys were made together, after the texts: whole pages came free.
    // (A walk over the whole heap: not for nothing.)
    if (freed)
        malloc_trim(0);
#else
    (void)freed;
#endif
}

bool PositionKeysReleased(const TIndexEntries& entries)
{
    // Derived positions always hold the starting one.
    return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e->keys.Fingerprints().empty(); });
}

std::uint64_t IndexPositionsDigest(const TIndexEntries& entries)
{
    TWordHash hash;
    hash.Add(std::uint32_t(entries.size()));
    for (const auto& e : entries) {
        hash.AddBytes(e->initial.data(), e->initial.size());
        const auto lines = e->lines.Bytes();
        hash.Add(std::uint32_t(e->lines.Raw()));
        hash.AddBytes(lines.data(), lines.size());
    }
    return hash.Value();
}

} // namespace dv
