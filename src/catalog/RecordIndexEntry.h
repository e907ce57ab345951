#pragma once

#include "EntryTexts.h"
#include "IndexLines.h"
#include "InitialPosition.h"
#include "PackedPosition.h"

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// One bit per square and piece (14 pieces x 90 squares): the pieces that
// stand on a square in some position of a record.
struct TSquarePieceSet {
    std::array<std::uint64_t, 20> bits{};
    bool unusual = false; // a square held a code outside the 14 pieces

    static int bit(int square, std::uint8_t code)
    {
        const int colour = code >> 4, kind = code & 15;
        if (colour < 1 || colour > 2 || kind < 1 || kind > 7)
            return -1;
        return square * 14 + (colour - 1) * 7 + kind - 1;
    }
    void add(int square, std::uint8_t code)
    {
        const int b = bit(square, code);
        if (b < 0)
            unusual = unusual || code != 0;
        else
            bits[size_t(b / 64)] |= std::uint64_t(1) << (b % 64);
    }
    bool has(int square, std::uint8_t code) const
    {
        const int b = bit(square, code);
        return b < 0 ? unusual : (bits[size_t(b / 64)] >> (b % 64) & 1) != 0;
    }
};

// Everything the search needs of one record, so that a search never opens a
// library. What the index file holds is the 388 fixed bytes (the library,
// the GUID, the starting position, the title and names at most 63, 31 and 31
// characters, the type, result, ECCO code and depth), then the line list and
// the text; in memory the lines and texts are packed (see TIndexLines,
// TEntryTexts), since a million records must fit beside each other.
struct TRecordIndexEntry {
    std::int32_t library = 0;
    char guid[16] = {};
    TInitialPosition initial;
    std::int32_t recordtype = 0;
    std::int32_t result = 0;
    std::int32_t ecco = 0;
    std::int32_t maxDepth = 0;
    TIndexLines lines;
    // The title, names and searchable text (without its terminator), and,
    // derived when the entry is made or loaded, the last three in the
    // interface script.
    TEntryTexts texts;

    QString Title() const { return texts.Get(TEntryTexts::Title); }
    QString Red() const { return texts.Get(TEntryTexts::Red); }
    QString Black() const { return texts.Get(TEntryTexts::Black); }
    QString Text() const { return texts.Get(TEntryTexts::Text); }
    QString RedScript() const { return texts.Get(TEntryTexts::RedScript); }
    QString BlackScript() const { return texts.Get(TEntryTexts::BlackScript); }
    QString TextScript() const { return texts.Get(TEntryTexts::TextScript); }

    // Derived when the entry is made or loaded, memory only.
    bool found = false;   // in some worker's result list
    int occupied = 0;     // pieces of the starting position
    // Of every position of every line, sorted, unique; released (empty) once
    // the search's posting lists hold them.
    std::vector<std::uint32_t> fingerprints;
    std::vector<std::uint32_t> signatures; // their material signatures, likewise
    TSquarePieceSet squarePieces;               // which piece stood on which square at some point
};

// The loaded index: every record, libraries grouped, in the order of the file.
using TIndexEntries = std::vector<std::unique_ptr<TRecordIndexEntry>>;

inline constexpr int IndexEntryFixedSize = 388;
inline constexpr int IndexMaxDepth = 2047;

// The entry of a record (its header and move tree) for a library number.
TRecordIndexEntry MakeIndexEntry(const TXQDataHeader& header, const TMoveNode& root, std::int32_t library);

// The 388 fixed bytes, then the line list and the text with their sizes.
void AppendIndexEntry(QByteArray& out, const TRecordIndexEntry& entry);
// Reads one entry from `bytes`: the number of bytes it takes, 0 when it is
// not there whole (or its sizes are impossible).
qsizetype ParseIndexEntry(QByteArrayView bytes, TRecordIndexEntry& entry);

// Fills the derived fields; `toInterfaceScript` converts names and text.
template <class Convert>
void DeriveIndexEntry(TRecordIndexEntry& entry, const Convert& toInterfaceScript);
// The texts alone, and the positions alone (which touch nothing but the
// entry, so that entries can be done on several threads).
template <class Convert>
void DeriveIndexTexts(TRecordIndexEntry& entry, const Convert& toInterfaceScript);
// Without keys, the square-piece set alone: for posting lists that hold them already.
void DerivePositions(TRecordIndexEntry& entry, bool withKeys = true);

template <class Convert>
void DeriveIndexEntry(TRecordIndexEntry& entry, const Convert& toInterfaceScript)
{
    DeriveIndexTexts(entry, toInterfaceScript);
    DerivePositions(entry);
}

template <class Convert>
void DeriveIndexTexts(TRecordIndexEntry& entry, const Convert& toInterfaceScript)
{
    entry.occupied = occupiedCount(entry.initial);
    entry.texts.SetScripts(toInterfaceScript(entry.Red()), toInterfaceScript(entry.Black()),
                           toInterfaceScript(entry.Text()));
}

} // namespace dv
