#include "SearchIndexFile.h"

#include "FileBlockReader.h"

#include "formats/FixedText.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"

#include "core/FileReplace.h"

#include <QFile>


namespace dv {

namespace {

constexpr int PathUnits = SearchIndexPathChars + 1;
constexpr int GroupHeaderSize = PathUnits * 2 + GuidSize + 4;

QUuid guidFromBytes(const char* bytes) { return QUuid(GuidBytesToText(QByteArrayView(bytes, GuidSize))); }

void guidToBytes(const QUuid& guid, char* out)
{
    if (!GuidTextToBytes(guid.toString(QUuid::WithBraces).toUpper(), out))
        std::fill(out, out + GuidSize, 0);
}

} // namespace

namespace {

// Bytes of the entry at the reader's place, from its sizes; 0 when the file
// ends first or the sizes are impossible.
qint64 entrySize(TFileBlockReader& in)
{
    const qint64 linesAt = IndexEntryFixedSize + 4;
    if (!in.Need(linesAt))
        return 0;
    const qint64 lines = GetI32(in.At() + IndexEntryFixedSize);
    if (lines < 0 || !in.Need(linesAt + lines + 4))
        return 0;
    const qint64 text = qint64(GetI32(in.At() + linesAt + lines)) * 2;
    const qint64 size = linesAt + lines + 4 + text;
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
                     const std::vector<QUuid>& guids)
{
    if (entries.empty()) {
        QFile::remove(path);
        return true;
    }
    const bool ok = WriteFileAtomically(path, [&](QIODevice& file) {
        QByteArray out;
        AppendI32(out, SearchIndexVersion);
        for (size_t first = 0; first < entries.size();) {
            const std::int32_t library = entries[first]->library;
            size_t last = first;
            while (last < entries.size() && entries[last]->library == library)
                ++last;
            const qsizetype at = out.size();
            out.resize(at + GroupHeaderSize, '\0');
            WriteFixedText(out.data() + at, PathUnits, libraries[size_t(library)]);
            guidToBytes(guids[size_t(library)], out.data() + at + PathUnits * 2);
            PutI32(out.data() + at + PathUnits * 2 + GuidSize, std::int32_t(last - first));
            for (size_t i = first; i < last; ++i) {
                AppendIndexEntry(out, *entries[i]);
                if (out.size() > (1 << 20)) {
                    if (file.write(out) != out.size())
                        return false;
                    out.clear();
                }
            }
            first = last;
        }
        return file.write(out) == out.size();
    });
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace dv
