#include "SearchIndexFile.h"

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

void LoadSearchIndex(const QString& path, const TSearchIndexReader& reader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray version = file.read(4);
    if (version.size() != 4 || GetI32(version.constData()) != SearchIndexVersion)
        return;
    while (!file.atEnd()) {
        const QByteArray header = file.read(GroupHeaderSize);
        if (header.size() != GroupHeaderSize)
            return;
        const QString library = Utf16LeToText(QByteArrayView(header.constData(), PathUnits * 2));
        const int number = reader.group(library, guidFromBytes(header.constData() + PathUnits * 2));
        const std::int32_t count = GetI32(header.constData() + PathUnits * 2 + GuidSize);
        for (std::int32_t i = 0; i < count; ++i) {
            auto entry = std::make_unique<TRecordIndexEntry>();
            if (!ReadIndexEntry(file, *entry))
                return;
            entry->library = number;
            reader.entry(std::move(entry));
            if (reader.betweenEntries)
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
