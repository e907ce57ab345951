#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace dv {

class TTransferProgress;
struct TMoveNode;
struct TXQDataHeader;

// One candidate of the copy without duplicates: where the record is and
// how its selected line ends.
struct TCopySameItem {
    std::int32_t source = 0;               // position of its library in the source list
    QString title;
    std::array<std::uint8_t, 90> position{}; // piece code per square index x + 9y at the line's end
    std::array<std::uint8_t, 20> lastMoves{}; // from and to square indexes of the last ten moves, the final one first
    std::int32_t ply = 0;                    // number of the line's last move
    std::int32_t record = 0;                 // index in its library
    std::int32_t textAmount = 0;             // characters of the header texts and the line's comments
    bool pending = true;

    // Two records are duplicates when their lines end alike.
    bool SameEnd(const TCopySameItem& other) const
    {
        return ply == other.ply && lastMoves == other.lastMoves && position == other.position;
    }
};

// The ending and text amount of a checked record without variations.
TCopySameItem DescribeRecordEnd(const TXQDataHeader& header, const TMoveNode& root);

struct TCopyWithoutDuplicatesResult {
    bool targetOpened = false; // false: nothing was copied, and the command must say so
    QString report;            // empty when every record was copied
    int copied = 0;
    int rejected = 0; // duplicates left out
    int prefiltered = 0;
    bool cancelled = false;
};

// Copies into the target (created when missing) one record of every group
// of records of the sources whose lines end alike: the one with the most
// text, the first on ties. Records that do not read, do not check out or
// hold variations are left out and named in the report; so are the
// duplicates. Sources that are the target are left out.
TCopyWithoutDuplicatesResult CopyWithoutDuplicates(const QStringList& sources, const QString& target,
                                                   TTransferProgress* progress = nullptr);

} // namespace dv
