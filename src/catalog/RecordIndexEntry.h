#pragma once

#include "EntryMemory.h"
#include "EntryTexts.h"
#include "IndexLines.h"
#include "InitialPosition.h"
#include "PackedPosition.h"
#include "PositionKeys.h"
#include "ScriptConverter.h"

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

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

    // Derived when the entry is made or loaded, memory only; released once
    // the search's posting lists hold them.
    TPositionKeys keys;

    // A million entries are made at a load, several threads at once.
    static void* operator new(size_t size) { return AllocateEntryMemory(size); }
    static void operator delete(void* entry) noexcept { FreeEntryMemory(entry); }
};

// The loaded index: every record, libraries grouped, in the order of the file.
using TIndexEntries = std::vector<std::unique_ptr<TRecordIndexEntry>>;

inline constexpr int IndexEntryFixedSize = 388;
inline constexpr int IndexMaxDepth = 2047;

// The entry of a record (its header and move tree) for a library number;
// with `toInterfaceScript`, its texts' script forms too, as DeriveIndexTexts
// would give them.
TRecordIndexEntry MakeIndexEntry(const TXQDataHeader& header, const TMoveNode& root, std::int32_t library,
                                 const TScriptConverter* toInterfaceScript = nullptr);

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
// The keys: for posting lists that do not hold them yet. A thread that
// derives many entries keeps their keys together in its own `store`.
void DerivePositions(TRecordIndexEntry& entry, TPositionKeyStore* store = nullptr);

template <class Convert>
void DeriveIndexEntry(TRecordIndexEntry& entry, const Convert& toInterfaceScript)
{
    DeriveIndexTexts(entry, toInterfaceScript);
    DerivePositions(entry);
}

template <class Convert>
void DeriveIndexTexts(TRecordIndexEntry& entry, const Convert& toInterfaceScript)
{
    const QString red = entry.Red(), black = entry.Black(), text = entry.Text();
    const QString redScript = toInterfaceScript(red), blackScript = toInterfaceScript(black),
                  textScript = toInterfaceScript(text);
    // Texts already in the interface script pack as they are packed now.
    if (redScript == red && blackScript == black && textScript == text && !entry.texts.HasScripts())
        return;
    entry.texts.Set(entry.Title(), red, black, text, redScript, blackScript, textScript);
}

} // namespace dv
