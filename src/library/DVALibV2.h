#pragma once

#include "LegacyBlocks.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace dv {

// A library file of the older generation: "Dorvanta", version 21, a
// compression level, the body's size and the body (library block and record
// blocks), stored or zlib-compressed. The whole body is held in memory.
//
// Everything in such a file is untrusted: sizes, counts and lengths are
// checked against the bytes really there, a body is never inflated beyond
// MaxLegacyBodySize, and a record block that does not fit ends the list of
// records.
class TDVALib {
public:
    QString LibName;
    // Level used when saving: 0 stored; 1, 2, 3 zlib at level 1, the default
    // level and level 9; any other value is saved as 1.
    int CompressLevel = 0;
    bool AutoSave = false; // save the file after every appended record

    TLibraryHeader Header;

    // Reads an existing file; false (and nothing open) when it is missing,
    // is not an older library of version 21 or its body does not read.
    bool Open();
    // Starts a new, empty library; refused when the file exists unless
    // `replacing`, in which case the old file gives way only when Save
    // succeeds.
    bool Create(bool replacing = false);
    void Close();
    bool Active() const { return m_active; }

    // The record blocks found in the body (at most Header.count).
    int RecordCount() const { return int(m_blocks.size()); }
    // Record i, counted from 1.
    bool ReadRecord(int i, TChessGameInfo& game) const;
    // Appends a record with its dates set to now and, unless its record type
    // is 1 or 3, without a date; the library block's count and modification
    // date follow.
    bool AppendRecord(const TChessGameInfo& game);
    // Puts Header (its modification date now, when `stamp`) in front of the
    // record blocks.
    void RewriteHeader(bool stamp = true);
    // Writes the file through a temporary file that takes its name at the end.
    bool Save();

private:
    struct Block {
        qsizetype offset;
        qsizetype size;
    };

    bool m_active = false;
    QByteArray m_body;
    qsizetype m_recordsStart = 0;
    std::vector<Block> m_blocks;
};

// The largest body an older library may declare: far beyond any real one,
// small enough to hold in memory.
constexpr std::int64_t MaxLegacyBodySize = 256 * 1024 * 1024;

constexpr std::int32_t LegacyVersion = 21;

// The level stored in the file header for a requested level and file name:
// a name holding "UNC.DVL" (without regard to case) is always stored.
int LegacyStoredLevel(int requested, const QString& fileName);

} // namespace dv
