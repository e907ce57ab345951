#include "SearchIndexImage.h"

#include "FileBlockReader.h"
#include "WordHash.h"

#include "core/FileReplace.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace dv {

namespace {

constexpr char Magic[4] = {'D', 'V', 'I', 'E'};
constexpr qint64 DigestSpan = 64 << 10;
// The fixed bytes of an entry: GUID, four numbers, the start kind.
constexpr int EntryHeadSize = 16 + 16 + 1;

// The index file as it is now: its size, its time and a digest of its head
// and tail (what a rewrite of the same size within the same millisecond
// would still change).
struct TIndexIdentity {
    std::uint64_t size = 0;
    std::int64_t time = 0;
    std::uint64_t digest = 0;

    bool operator==(const TIndexIdentity&) const = default;
};

bool identify(const QString& indexPath, TIndexIdentity& id)
{
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    id.size = std::uint64_t(file.size());
    id.time = QFileInfo(file).lastModified().toMSecsSinceEpoch();
    TWordHash hash;
    const QByteArray head = file.read(DigestSpan);
    hash.AddBytes(head.constData(), size_t(head.size()));
    if (file.size() > DigestSpan && file.seek(std::max(file.size() - DigestSpan, DigestSpan))) {
        const QByteArray tail = file.readAll();
        hash.AddBytes(tail.constData(), size_t(tail.size()));
    }
    id.digest = hash.Value();
    return true;
}

void appendU8(QByteArray& out, std::uint8_t v) { out.append(char(v)); }
void appendU64(QByteArray& out, std::uint64_t v)
{
    AppendI32(out, std::int32_t(v & 0xFFFFFFFFu));
    AppendI32(out, std::int32_t(v >> 32));
}
std::uint32_t getU32(const char* p) { return std::uint32_t(GetI32(p)); }
std::uint64_t getU64(const char* p) { return std::uint64_t(GetI64(p)); }

void appendText(QByteArray& out, const QString& text)
{
    AppendI32(out, std::int32_t(text.size()));
    out.append(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
}

void appendBytes(QByteArray& out, std::span<const std::uint8_t> bytes)
{
    AppendI32(out, std::int32_t(bytes.size()));
    out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void appendEntry(QByteArray& out, const TRecordIndexEntry& e)
{
    out.append(e.guid, 16);
    AppendI32(out, e.recordtype);
    AppendI32(out, e.result);
    AppendI32(out, e.ecco);
    AppendI32(out, e.maxDepth);
    if (e.initial.Empty()) {
        appendU8(out, 0);
    } else if (e.initial.IsUsual()) {
        appendU8(out, 1);
    } else {
        appendU8(out, 2);
        out.append(reinterpret_cast<const char*>(e.initial.data()), BoardCells);
    }
    AppendI32(out, std::int32_t(e.lines.FileFormSize()));
    appendU8(out, e.lines.Raw() ? 1 : 0);
    appendBytes(out, e.lines.Bytes());
    appendBytes(out, e.texts.Bytes());
}

// Reads a length-prefixed UTF-16 text at the reader's place.
bool readText(TFileBlockReader& in, TWordHash& hash, QString& text)
{
    if (!in.Need(4))
        return false;
    const qint64 units = getU32(in.At());
    if (!in.Need(4 + 2 * units))
        return false;
    hash.AddBytes(in.At(), size_t(4 + 2 * units));
    text = QString(reinterpret_cast<const QChar*>(in.At() + 4), units);
    in.Skip(4 + 2 * units);
    return true;
}

// One entry at the reader's place, checked; false when it is not whole or
// not an entry.
bool readEntry(TFileBlockReader& in, TWordHash& hash, TRecordIndexEntry& e)
{
    qint64 at = EntryHeadSize;
    if (!in.Need(at))
        return false;
    const int start = std::uint8_t(in.At()[at - 1]);
    if (start > 2)
        return false;
    const qint64 squares = start == 2 ? BoardCells : 0;
    const qint64 linesAt = at + squares + 4 + 1 + 4;
    if (!in.Need(linesAt))
        return false;
    const qint64 linesSize = getU32(in.At() + linesAt - 4);
    const qint64 textsAt = linesAt + linesSize + 4;
    if (!in.Need(textsAt))
        return false;
    const qint64 textsSize = getU32(in.At() + textsAt - 4);
    const qint64 size = textsAt + textsSize;
    if (!in.Need(size))
        return false;
    const char* p = in.At();
    hash.AddBytes(p, size_t(size));
    std::copy(p, p + 16, e.guid);
    e.recordtype = GetI32(p + 16);
    e.result = GetI32(p + 20);
    e.ecco = GetI32(p + 24);
    e.maxDepth = GetI32(p + 28);
    if (start == 1) {
        e.initial = TInitialPosition::UsualStart();
    } else if (start == 2) {
        TPackedPosition initial{};
        std::copy(p + at, p + at + BoardCells, reinterpret_cast<char*>(initial.data()));
        e.initial = initial;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
    const std::uint8_t raw = bytes[at + squares + 4];
    if (raw > 1 || !e.lines.AssignPacked({bytes + linesAt, size_t(linesSize)}, raw == 1, getU32(p + at + squares)) ||
        !e.texts.AssignPacked({bytes + textsAt, size_t(textsSize)}))
        return false;
    in.Skip(size);
    return true;
}

} // namespace

QString SearchIndexImagePath(const QString& indexPath)
{
    return QFileInfo(indexPath).dir().filePath(QStringLiteral("DVARecordEntries.cache"));
}

bool SaveSearchIndexImage(const QString& indexPath, const QString& scriptName, const TIndexEntries& entries,
                          const std::vector<QString>& names, const std::vector<QUuid>& guids)
{
    const QString path = SearchIndexImagePath(indexPath);
    QFile::remove(path);
    TIndexIdentity id;
    if (entries.empty() || !identify(indexPath, id))
        return false;
    // The image must give what the index file gives, which ends each text at
    // its first zero character.
    if (std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e->texts.HoldsZero(); }))
        return false;
    const bool ok = WriteFileAtomically(path, [&](QIODevice& file) {
        QByteArray out(Magic, 4);
        AppendI32(out, std::int32_t(SearchIndexImageVersion));
        appendU64(out, id.size);
        appendU64(out, std::uint64_t(id.time));
        appendU64(out, id.digest);
        appendText(out, scriptName);
        std::vector<std::pair<size_t, size_t>> groups; // first and end entry
        for (size_t first = 0; first < entries.size();) {
            size_t last = first;
            while (last < entries.size() && entries[last]->library == entries[first]->library)
                ++last;
            groups.emplace_back(first, last);
            first = last;
        }
        AppendI32(out, std::int32_t(groups.size()));
        TWordHash hash;
        QByteArray record;
        auto add = [&](const QByteArray& bytes) {
            hash.AddBytes(bytes.constData(), size_t(bytes.size()));
            out += bytes;
            if (out.size() < (1 << 20))
                return true;
            const bool written = file.write(out) == out.size();
            out.clear();
            return written;
        };
        for (const auto& [first, last] : groups) {
            const auto library = size_t(entries[first]->library);
            record.clear();
            appendText(record, names[library]);
            if (!add(record)) // hashed apart from what follows, as it is read
                return false;
            record.clear();
            record.resize(GuidSize);
            GuidTextToBytes(guids[library].toString(QUuid::WithBraces).toUpper(), record.data() + record.size() - GuidSize);
            AppendI32(record, std::int32_t(last - first));
            if (!add(record))
                return false;
            for (size_t i = first; i < last; ++i) {
                record.clear();
                appendEntry(record, *entries[i]);
                if (!add(record))
                    return false;
            }
        }
        appendU64(out, hash.Value());
        return file.write(out) == out.size();
    });
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool LoadSearchIndexImage(const QString& indexPath, const QString& scriptName, const TSearchIndexReader& reader,
                          bool& scriptsKept)
{
    QFile file(SearchIndexImagePath(indexPath));
    TIndexIdentity id, made;
    if (!identify(indexPath, id) || !file.open(QIODevice::ReadOnly))
        return false;
    TFileBlockReader in(file);
    constexpr int HeadSize = 4 + 4 + 8 + 8 + 8;
    if (!in.Need(HeadSize) || std::memcmp(in.At(), Magic, 4) != 0 ||
        getU32(in.At() + 4) != SearchIndexImageVersion)
        return false;
    made = {getU64(in.At() + 8), std::int64_t(getU64(in.At() + 16)), getU64(in.At() + 24)};
    if (made != id)
        return false;
    in.Skip(HeadSize);
    TWordHash unused;
    QString script;
    if (!readText(in, unused, script) || !in.Need(4))
        return false;
    const std::uint32_t groupCount = getU32(in.At());
    in.Skip(4);

    // Everything is read and checked before the reader is given anything.
    struct Group {
        QString name;
        QUuid guid;
        size_t end;
    };
    std::vector<Group> groups;
    TIndexEntries entries;
    TWordHash hash;
    for (std::uint32_t g = 0; g < groupCount; ++g) {
        Group group;
        if (!readText(in, hash, group.name) || !in.Need(GuidSize + 4))
            return false;
        hash.AddBytes(in.At(), GuidSize + 4);
        group.guid = QUuid(GuidBytesToText(QByteArrayView(in.At(), GuidSize)));
        const std::uint32_t count = getU32(in.At() + GuidSize);
        in.Skip(GuidSize + 4);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto entry = std::make_unique<TRecordIndexEntry>();
            if (!readEntry(in, hash, *entry))
                return false;
            entries.push_back(std::move(entry));
            if (reader.betweenEntries && entries.size() % 256 == 0)
                reader.betweenEntries();
        }
        group.end = entries.size();
        groups.push_back(std::move(group));
    }
    if (!in.Need(8) || getU64(in.At()) != hash.Value())
        return false;
    in.Skip(8);
    if (in.Need(1))
        return false; // more than the image holds

    scriptsKept = !scriptName.isEmpty() && script == scriptName;
    size_t next = 0;
    for (const Group& group : groups) {
        const int number = reader.group(group.name, group.guid);
        for (; next < group.end; ++next) {
            entries[next]->library = number;
            reader.entry(std::move(entries[next]));
        }
    }
    return true;
}

} // namespace dv
