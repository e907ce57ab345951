#pragma once

#include "SearchIndexFile.h"

namespace dv {

// "DVARecordEntries.cache", ours alone, beside DVARecord.idx: the entries of
// the index as memory keeps them (packed lines and texts), so that a load
// takes them as they are instead of reading and packing the index file again.
// It names the size, the modification time and a digest of the head and tail
// of the index file it was made from, and is used only while that file is
// unchanged; it ends with a checksum of all it holds, and every entry is
// checked again as it is taken. The texts' interface-script forms are kept
// under the name of the conversion that made them (none when unnamed).
// Groups (libraries) are read on several threads.
//   "DVIE", u32 version, u64 index size, i64 index time (ms), u64 index digest,
//   u64 the entries' positions digest (see IndexPositionsDigest), u32 script
//   name length, its UTF-16 units, u32 group count;
//   per group: u64 its bytes, then u32 name length, its UTF-16 units, 16 GUID
//   bytes, u32 entries, and per entry: 16 GUID bytes, i32 type, result, ECCO,
//   depth, u8 start (0 empty, 1 the usual one, 2 followed by its 90 squares),
//   u32 file-form line bytes, u8 raw, u32 bytes + the packed lines, u32 bytes
//   + the packed texts;
//   u64 checksum: the hash of everything before the groups, then of the
//   groups' hashes in order.
inline constexpr std::uint32_t SearchIndexImageVersion = 3;

QString SearchIndexImagePath(const QString& indexPath);

// Writes the image of `entries` (grouped as SaveSearchIndex groups them,
// under `names`) for the index file as it is now; the old image is removed
// first, so that a failed write leaves none. False on failure. The groups
// are made on `threads` threads; the file is the same on any number.
bool SaveSearchIndexImage(const QString& indexPath, const QString& scriptName, const TIndexEntries& entries,
                          const std::vector<QString>& names, const std::vector<QUuid>& guids, int threads = 1);

// Gives the groups and entries to `reader` as LoadSearchIndex would when the
// image is whole, undamaged and made for the index file as it is now; false,
// giving nothing, otherwise. `scriptsKept` says whether the entries hold the
// script forms of `scriptName` (otherwise they must be derived again);
// `positionsDigest` is IndexPositionsDigest of the entries given.
bool LoadSearchIndexImage(const QString& indexPath, const QString& scriptName, int threads,
                          const TSearchIndexReader& reader, bool& scriptsKept, std::uint64_t& positionsDigest);

} // namespace dv
