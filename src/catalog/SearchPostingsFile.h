#pragma once

#include "SearchPostings.h"

#include <QString>

namespace dv {

// The posting lists kept beside DVARecord.idx so that a load need not make
// them again: "DVARecordPositions.cache", ours alone. It names the version
// of its layout, the digest of the entries it was made for (see
// IndexPositionsDigest) and ends with a checksum of all its bytes; lists
// read back are checked again before use. Little-endian:
//   "DVPL", u32 version, u64 digest, u32 entries, u32 zero,
//   per list set (positions, then material): u32 bucket bits, u32 bytes,
//   u64 postings the table was sized for, (2^bits + 1) u32 offsets into the
//   bytes, the bytes of the lists (see PostingListCoding.h) padded with
//   zeros to whole words;
//   u64 checksum (of all words before it).
// Files of another version are made again.
inline constexpr std::uint32_t SearchPostingsVersion = 2;

QString SearchPostingsPath(const QString& rootFolder);

// True with the lists when the file holds lists of this version made for
// `digest` and `entryCount`, whole and undamaged; false (lists empty) when
// it is missing, stale, damaged or truncated.
bool LoadSearchPostings(const QString& path, std::uint64_t digest, std::uint32_t entryCount,
                        TSearchPostings& postings);
// Replaces the file in one step; false (and the old file left) on failure.
bool SaveSearchPostings(const QString& path, std::uint64_t digest, const TSearchPostings& postings);

} // namespace dv
