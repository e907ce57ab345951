#pragma once

#include "SearchWorker.h"

#include <QUuid>

#include <functional>

namespace dv {

// DVARecord.idx: version 2, then per library its path (256 UTF-16 units),
// its identity GUID when it was indexed and its entries.
inline constexpr std::int32_t SearchIndexVersion = 2;
// The longest library name the path field holds (with its terminator).
inline constexpr int SearchIndexPathChars = 255;

struct TSearchIndexReader {
    std::function<int(const QString& path, const QUuid& guid)> group; // returns the library number
    std::function<void(std::unique_ptr<TRecordIndexEntry>)> entry;
    std::function<void()> betweenEntries; // every few hundred entries
};

// Reads what is readable: a file of another version reads as empty; a group
// or entry that is not there whole ends the reading, keeping what came before.
void LoadSearchIndex(const QString& path, const TSearchIndexReader& reader);

// Writes the entries grouped by library (entries of one library are
// contiguous), each group under the library's name in `libraries` (see
// LibraryIndexName); with no entry the file is deleted. A failed write deletes the
// file, so that the next load rebuilds it from the libraries. The bytes are
// made on `threads` threads; the file is the same on any number.
bool SaveSearchIndex(const QString& path, const TIndexEntries& entries, const std::vector<QString>& libraries,
                     const std::vector<QUuid>& guids, int threads = 1);

} // namespace dv
