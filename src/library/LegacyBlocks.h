#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace dv {

// The blocks of a library of the older generation ("Dorvanta", version 21):
// the library block at the front of the body and one block per record.
// Texts are GBK on disk and UTF-16 here; "||" inside them stands for a line
// break, as the older programs wrote it.

struct TLibraryHeader {
    QString name;
    QString resources; // shown as a library's data source, or a "DVA30Comments" description list
    QString third;     // written empty
    QString creator;
    QString email;
    QString created;  // at most 19 characters, as the writer formatted them
    QString modified;
    std::int32_t count = 0;
    QString comment;
};

// One move entry with its comment line.
struct TLegacyMove {
    std::uint16_t no = 0;   // depth in the tree
    std::uint8_t from = 0;  // x * 16 + y
    std::uint8_t to = 0;
    std::uint8_t names12 = 0; // name characters 1 and 2: table indexes as high and low nibble
    std::uint8_t names34 = 0; // characters 3 and 4
    QString comment;          // "||" for line breaks
    friend bool operator==(const TLegacyMove&, const TLegacyMove&) = default;
};

// One record block.
struct TChessGameInfo {
    std::array<std::uint8_t, 32> pieceSquares{}; // per piece slot: (x + 1) * 16 + (y + 1), 0 off the board
    std::int32_t recordtype = 1;
    QString contest;
    std::int32_t bout = 1;
    QString name;
    QString url; // read back as the source; may carry the extension block
    QString field8;
    QString site;
    QString date;
    QString red;
    QString black;
    std::int32_t recordresult = 4; // 4 for unknown
    QString commentator;
    QString commentatorurl;
    QString creator;
    QString creatorurl;
    QString startcomment;
    std::uint8_t redfirst = 1;
    QString created;
    QString modified;
    std::vector<TLegacyMove> moves; // preorder
};

// The library block's bytes, and the block read from the front of a body:
// false when the body is too short for it. `end` is where the first record
// block starts.
QByteArray WriteLibraryBlock(const TLibraryHeader& header);
bool ParseLibraryBlock(QByteArrayView body, TLibraryHeader& header, qsizetype& end);

// A record block's bytes, its size field included, and the block read back:
// false when its fields do not fit inside it.
QByteArray WriteGameBlock(const TChessGameInfo& game);
bool ParseGameBlock(QByteArrayView block, TChessGameInfo& game);

// The fewest bytes a record block can have: every field present and empty.
constexpr int MinGameBlockSize = 5 * 4 + 13 * 4 + 32 + 1 + 2 * 19; // numbers, texts, pieceSquares, side, dates

} // namespace dv
