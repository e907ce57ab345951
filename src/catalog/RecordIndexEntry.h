#pragma once

#include "PackedPosition.h"

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// Everything the search needs of one record, so that a search never opens a
// library. The fields up to `maxDepth` are the 388 fixed bytes of the index
// file; the line list and the text follow them there.
struct TRecordIndexEntry {
    std::int32_t library = 0;
    char guid[16] = {};
    TPackedPosition initial{};
    QString title; // at most 63 characters
    QString red;   // at most 31
    QString black; // at most 31
    std::int32_t recordtype = 0;
    std::int32_t result = 0;
    std::int32_t ecco = 0;
    std::int32_t maxDepth = 0;
    // For every leaf in depth-first order: a 16-bit move count, then per move
    // the from- and to-square indexes, one byte each.
    QByteArray lines;
    QString text; // the searchable text, without its terminator

    // Derived when the entry is made or loaded, memory only.
    bool found = false;   // in some worker's result list
    int occupied = 0;     // pieces of the starting position
    QString redScript, blackScript, textScript; // in the interface script
    // Of every position of every line, sorted, unique; released (empty) once
    // the search's posting lists hold them.
    std::vector<std::uint32_t> fingerprints;
    std::vector<std::uint32_t> signatures; // their material signatures, likewise
};

// The loaded index: every record, libraries grouped, in the order of the file.
using TIndexEntries = std::vector<std::unique_ptr<TRecordIndexEntry>>;

inline constexpr int IndexEntryFixedSize = 388;
inline constexpr int IndexMaxDepth = 2047;

// The entry of a record (its header and move tree) for a library number.
TRecordIndexEntry MakeIndexEntry(const TXQDataHeader& header, const TMoveNode& root, std::int32_t library);

// The 388 fixed bytes, then the line list and the text with their sizes.
void AppendIndexEntry(QByteArray& out, const TRecordIndexEntry& entry);
// Reads one entry; false when it is not there whole.
bool ReadIndexEntry(QIODevice& in, TRecordIndexEntry& entry);

// Fills the derived fields; `toInterfaceScript` converts names and text.
template <class Convert>
void DeriveIndexEntry(TRecordIndexEntry& entry, const Convert& toInterfaceScript);
// The texts alone, and the positions alone (which touch nothing but the
// entry, so that entries can be done on several threads).
template <class Convert>
void DeriveIndexTexts(TRecordIndexEntry& entry, const Convert& toInterfaceScript);
// The keys: for posting lists that do not hold them yet.
void DerivePositions(TRecordIndexEntry& entry);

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
    // A text the conversion leaves alone shares the original's storage.
    auto converted = [&](const QString& text) {
        QString c = toInterfaceScript(text);
        return c == text ? text : c;
    };
    entry.redScript = converted(entry.red);
    entry.blackScript = converted(entry.black);
    entry.textScript = converted(entry.text);
}

// Walks the line list: `visit(count, moves)` with moves as from, to bytes.
template <class Visit>
void ForEachIndexLine(const QByteArray& lines, Visit visit)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(lines.constData());
    const auto* end = p + lines.size();
    while (end - p >= 2) {
        const int n = p[0] | p[1] << 8;
        p += 2;
        if (end - p < 2 * n)
            return;
        visit(n, p);
        p += 2 * n;
    }
}

} // namespace dv
