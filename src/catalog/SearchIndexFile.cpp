/*
 * Reads and writes the search index file. The file holds a version number, then for each library a
 * fixed head (path, GUID, entry count) followed by that many entries. Loading stops at the first
 * head or entry that is not there whole, or that does not parse to exactly its measured size. Each
 * entry reaches the reader with its library number set. Saving cuts each library's run of entries
 * into pieces, builds the pieces on several threads through MakeInOrder and writes them in order
 * inside an atomic file replacement.
 */
#include "SearchIndexFile.h"

#include "FileBlockReader.h"
#include "MakeInOrder.h"

#include "formats/FixedText.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"

#include "core/FileReplace.h"

#include <QFile>

#include <algorithm>


namespace dv {

namespace {

constexpr int PathUnits = SearchIndexPathChars + 1;
// 256 UTF-16 units take 512 bytes, followed by the GUID and a 4-byte entry count.
constexpr int GroupHeaderSize = PathUnits * 2 + GuidSize + 4;

QUuid guidFromBytes(const char* bytes) { return QUuid(GuidBytesToText(QByteArrayView(bytes, GuidSize))); }

void guidToBytes(const QUuid& guid, char* out)
{
    // A GUID that does not convert to bytes is written as zero bytes.
    if (!GuidTextToBytes(guid.toString(QUuid::WithBraces).toUpper(), out))
        std::fill(out, out + GuidSize, 0);
}

} // namespace

namespace {

// Bytes of the entry at the reader's place, from its sizes; 0 when the file
// ends first or the sizes are impossible.
qint64 entrySize(TFileBlockReader& in)
{
    // An entry is its fixed part, a 4-byte lines length, the lines, a 4-byte text length and the
    // text.
    const qint64 linesAt = IndexEntryFixedSize + 4;
    if (!in.Need(linesAt))
        return 0;
    const qint64 lines = GetI32(in.At() + IndexEntryFixedSize);
    if (lines < 0 || !in.Need(linesAt + lines + 4))
        return 0;
    // The text length counts UTF-16 units, two bytes each.
    const qint64 text = qint64(GetI32(in.At() + linesAt + lines)) * 2;
    const qint64 size = linesAt + lines + 4 + text;
    // A negative length, or one reaching past the end of the file, gives 0.
    return text >= 0 && in.Need(size) ? size : 0;
}

} // namespace

void LoadSearchIndex(const QString& path, const TSearchIndexReader& reader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    TFileBlockReader in(file);
    if (!in.Need(4) || GetI32(in.At()) != SearchIndexVersion)
        return;
    in.Skip(4);
    // done runs across all groups, so betweenEntries fires on every 256th entry overall, not per
    // group.
    for (int done = 0; in.Need(1);) {
        if (!in.Need(GroupHeaderSize))
            return;
        const char* header = in.At();
        const QString library = Utf16LeToText(QByteArrayView(header, PathUnits * 2));
        const int number = reader.group(library, guidFromBytes(header + PathUnits * 2));
        const std::int32_t count = GetI32(header + PathUnits * 2 + GuidSize);
        in.Skip(GroupHeaderSize);
        for (std::int32_t i = 0; i < count; ++i) {
            const qint64 size = entrySize(in);
            auto entry = std::make_unique<TRecordIndexEntry>();
            // A parse that consumes more or fewer bytes than the measured size also ends the
            // loading; the entries already handed over stay with the reader.
            if (size == 0 || ParseIndexEntry(QByteArrayView(in.At(), size), *entry) != size)
                return;
            in.Skip(size);
            entry->library = number;
            reader.entry(std::move(entry));
            // Often enough for the window, seldom enough to cost nothing.
            if (reader.betweenEntries && ++done % 256 == 0)
                reader.betweenEntries();
        }
    }
}

bool SaveSearchIndex(const QString& path, const TIndexEntries& entries, const std::vector<QString>& libraries,
                     const std::vector<QUuid>& guids, int threads)
{
    // With no entry, the file is removed rather than written, and that counts as success.
    if (entries.empty()) {
        QFile::remove(path);
        return true;
    }
    // The file in pieces of a few hundred entries, a library's head before
    // its first piece, made on several threads and written in order.
    struct Piece {
        size_t first = 0, last = 0;
        std::int32_t groupSize = -1; // with the library's head: its entry count
    };
    constexpr size_t PieceEntries = 256;
    std::vector<Piece> pieces;
    // Example: a library of 600 entries at positions 0 to 599 gives pieces 0–256 (carrying the
    // head, group size 600), 256–512 and 512–600, each piece ending before its last index.
    for (size_t first = 0; first < entries.size();) {
        const std::int32_t library = entries[first]->library;
        size_t last = first;
        while (last < entries.size() && entries[last]->library == library)
            ++last;
        for (size_t at = first; at < last; at += PieceEntries)
            pieces.push_back({at, std::min(last, at + PieceEntries), at == first ? std::int32_t(last - first) : -1});
        first = last;
    }
    auto make = [&](size_t p, QByteArray& out) {
        const Piece& piece = pieces[p];
        // Only a library's first piece carries the head, so the concatenated pieces put each head
        // right before its entries.
        if (piece.groupSize >= 0) {
            const auto library = size_t(entries[piece.first]->library);
            out.resize(GroupHeaderSize, '\0');
            WriteFixedText(out.data(), PathUnits, libraries[library]);
            guidToBytes(guids[library], out.data() + PathUnits * 2);
            PutI32(out.data() + PathUnits * 2 + GuidSize, piece.groupSize);
        }
        for (size_t i = piece.first; i < piece.last; ++i)
            AppendIndexEntry(out, *entries[i]);
    };
    const bool ok = WriteFileAtomically(path, [&](QIODevice& file) {
        QByteArray version;
        AppendI32(version, SearchIndexVersion);
        if (file.write(version) != version.size())
            return false;
        // The pieces are written in piece order whichever thread made them, so the bytes do not
        // depend on the thread count.
        return MakeInOrder(pieces.size(), threads, make,
                           [&file](size_t, const QByteArray& bytes) { return file.write(bytes) == bytes.size(); });
    });
    // A failed write removes the file, so no partial index is left for the next load.
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace dv
