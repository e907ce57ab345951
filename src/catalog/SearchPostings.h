#pragma once

#include "PositionPostings.h"
#include "RecordIndexEntry.h"

#include <span>

namespace dv {

// The posting lists of the loaded index: which entries may reach a position
// (by the fingerprints of their positions) and which may reach a material
// (by the signatures). Entries are numbered by their place in the index, so
// the lists hold for that list of entries only and are made again whenever
// it changes.
struct TSearchPostings {
    std::uint32_t entries = 0;
    TPositionPostings positions;
    TPositionPostings material;

    bool Empty() const { return positions.Empty() || material.Empty(); }
    void Clear()
    {
        entries = 0;
        positions.Clear();
        material.Clear();
    }
};

// From the derived fingerprints and signatures of the entries: the
// positions' lists on `threads` threads, the material's on one more beside
// them (the same lists on any number). An index too large to number its
// entries in 32 bits gets none.
void BuildSearchPostings(const TIndexEntries& entries, TSearchPostings& postings, int threads = 2);

// The lists patched after the entries changed (see TPositionPostings::Patch):
// only the new entries' keys are read. False when they cannot be patched and
// must be built anew.
bool PatchSearchPostings(const TIndexEntries& entries, std::uint32_t oldCount, std::span<const std::uint32_t> kept,
                         TSearchPostings& postings);

// Once the lists hold them, the entries' own keys (fingerprints and
// signatures) are needed no more: the record test takes entries without them
// as ones that may hold any position. Frees those of the entries from
// `first` on and gives the freed memory back to the system.
void ReleasePositionKeys(TIndexEntries& entries, size_t first = 0);
// True when some entry's keys were released (lists made anew need them again).
bool PositionKeysReleased(const TIndexEntries& entries);

// A digest of everything the positions of the entries are derived from (the
// starting positions and the lines, in index order): lists made for the same
// digest hold for these entries.
std::uint64_t IndexPositionsDigest(const TIndexEntries& entries);

} // namespace dv
