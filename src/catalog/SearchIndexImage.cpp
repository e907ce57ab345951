/*
 * Writes and reads an image of the loaded index entries beside the index file, tied to that file's
 * current state. The image head records the index file's size, modification time and a digest of
 * its first and last 64 KiB. It also records the positions digest and a script name. Groups
 * follow, one per run of a library's entries, each prefixed by its 64-bit size. A closing checksum
 * covers the head and each group's own hash. Loading refuses an image whose recorded identity
 * differs from the index file now. It parses groups on worker threads in bounded batches and gives
 * entries to the reader only after every group and the checksum have passed.
 */
#include "SearchIndexImage.h"

#include "FileBlockReader.h"
#include "MakeInOrder.h"
#include "SearchPostings.h"
#include "WordHash.h"

#include "core/FileReplace.h"
#include "formats/GuidBytes.h"
#include "formats/LittleEndian.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <thread>

namespace dv {

namespace {

constexpr char Magic[4] = {'D', 'V', 'I', 'E'};
// 64 KiB is the span hashed at each end of the index file.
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
    // The tail starts no earlier than where the head ended, so no byte is hashed twice: a 100 KiB
    // file hashes 0–64 KiB and then 64–100 KiB, and a file of at most 64 KiB hashes only its head.
    if (file.size() > DigestSpan && file.seek(std::max(file.size() - DigestSpan, DigestSpan))) {
        const QByteArray tail = file.readAll();
        hash.AddBytes(tail.constData(), size_t(tail.size()));
    }
    id.digest = hash.Value();
    return true;
}

void appendU8(QByteArray& out, std::uint8_t v) { out.append(char(v)); }
// Written as the low 32 bits, then the high 32 bits.
void appendU64(QByteArray& out, std::uint64_t v)
{
    AppendI32(out, std::int32_t(v & 0xFFFFFFFFu));
    AppendI32(out, std::int32_t(v >> 32));
}
std::uint32_t getU32(const char* p) { return std::uint32_t(GetI32(p)); }
std::uint64_t getU64(const char* p) { return std::uint64_t(GetI64(p)); }

// A count of UTF-16 units, then the units' bytes as they lie in memory; TGroupParser::Text reads
// them back the same way.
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

// The layout is the 16-byte GUID, four 32-bit numbers and a start-kind byte: 0 for none, 1 for the
// usual start, 2 followed by BoardCells square bytes. Then come the lines' file-form size, the raw
// flag, the lines with their length and the texts with their length.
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

// Reads what a group's bytes hold at `p`: false when something is not there
// whole or not what it must be.
class TGroupParser {
public:
    // Every read first checks the bytes left and moves forward only when it succeeds.
    TGroupParser(const char* bytes, size_t size) : m_p(bytes), m_end(bytes + size) {}

    bool Text(QString& text)
    {
        std::uint32_t units = 0;
        // Compares left() / 2 with the unit count rather than doubling the count, so a huge count
        // cannot wrap around.
        if (!U32(units) || left() / 2 < units)
            return false;
        text = QString(reinterpret_cast<const QChar*>(m_p), qsizetype(units));
        m_p += 2 * size_t(units);
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        if (left() < 4)
            return false;
        value = getU32(m_p);
        m_p += 4;
        return true;
    }
    bool Bytes(size_t n, const char*& at)
    {
        if (left() < n)
            return false;
        at = m_p;
        m_p += n;
        return true;
    }
    bool Entry(TRecordIndexEntry& e)
    {
        const char* head = nullptr;
        if (!Bytes(EntryHeadSize, head))
            return false;
        std::copy(head, head + 16, e.guid);
        e.recordtype = GetI32(head + 16);
        e.result = GetI32(head + 20);
        e.ecco = GetI32(head + 24);
        e.maxDepth = GetI32(head + 28);
        // Start kind 0 leaves the entry's initial position as default-constructed; any kind other
        // than 0, 1 or 2 fails the entry.
        const int start = std::uint8_t(head[32]);
        if (start == 1) {
            e.initial = TInitialPosition::UsualStart();
        } else if (start == 2) {
            const char* squares = nullptr;
            if (!Bytes(BoardCells, squares))
                return false;
            TPackedPosition initial{};
            std::copy(squares, squares + BoardCells, reinterpret_cast<char*>(initial.data()));
            e.initial = initial;
        } else if (start != 0) {
            return false;
        }
        std::uint32_t fileSize = 0, linesSize = 0, textsSize = 0;
        const char *raw = nullptr, *lines = nullptr, *texts = nullptr;
        if (!U32(fileSize) || !Bytes(1, raw) || *raw > 1 || !U32(linesSize) || !Bytes(linesSize, lines) ||
            !U32(textsSize) || !Bytes(textsSize, texts))
            return false;
        // The lines get back both their packed bytes and the file-form size that appendEntry
        // recorded.
        return e.lines.AssignPacked({reinterpret_cast<const std::uint8_t*>(lines), linesSize}, *raw == 1, fileSize) &&
               e.texts.AssignPacked({reinterpret_cast<const std::uint8_t*>(texts), textsSize});
    }
    bool AtEnd() const { return m_p == m_end; }

private:
    size_t left() const { return size_t(m_end - m_p); }

    const char* m_p;
    const char* m_end;
};

// Holds one group's raw bytes until parsing, then what parsing yields; ok is set only when every
// entry parsed and no byte was left over.
struct TImageGroup {
    QByteArray bytes;
    QString name;
    QUuid guid;
    TIndexEntries entries;
    std::uint64_t hash = 0;
    bool ok = false;
};

void parseGroup(TImageGroup& group)
{
    // The hash is taken over the bytes as read, before parsing, because the load checksum is built
    // from these hashes.
    TWordHash hash;
    hash.AddBytes(group.bytes.constData(), size_t(group.bytes.size()));
    group.hash = hash.Value();
    TGroupParser in(group.bytes.constData(), size_t(group.bytes.size()));
    const char* guid = nullptr;
    std::uint32_t count = 0;
    // Every entry takes at least EntryHeadSize bytes, so a count above bytes / 33 cannot be true;
    // refusing it keeps reserve bounded.
    if (!in.Text(group.name) || !in.Bytes(GuidSize, guid) || !in.U32(count) ||
        count > size_t(group.bytes.size()) / EntryHeadSize)
        return;
    group.guid = QUuid(GuidBytesToText(QByteArrayView(guid, GuidSize)));
    group.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<TRecordIndexEntry>();
        // On failure, ok stays false and the load is refused.
        if (!in.Entry(*entry))
            return;
        group.entries.push_back(std::move(entry));
    }
    group.bytes = QByteArray(); // read: the memory goes back before the next group comes
    group.ok = in.AtEnd();
}

} // namespace

QString SearchIndexImagePath(const QString& indexPath)
{
    // The image always sits in the index file's directory under a fixed name.
    return QFileInfo(indexPath).dir().filePath(QStringLiteral("DVARecordEntries.cache"));
}

bool SaveSearchIndexImage(const QString& indexPath, const QString& scriptName, const TIndexEntries& entries,
                          const std::vector<QString>& names, const std::vector<QUuid>& guids, int threads)
{
    const QString path = SearchIndexImagePath(indexPath);
    // Any old image is removed first, so a refused or failed save leaves no image behind.
    QFile::remove(path);
    TIndexIdentity id;
    // The image records the index file's identity, so an index file that cannot be read gives no
    // image.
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
        appendU64(out, IndexPositionsDigest(entries));
        appendText(out, scriptName);
        std::vector<std::pair<size_t, size_t>> groups; // first and end entry
        for (size_t first = 0; first < entries.size();) {
            size_t last = first;
            while (last < entries.size() && entries[last]->library == entries[first]->library)
                ++last;
            groups.emplace_back(first, last);
            first = last;
        }
        // The group count ends the head, so it is covered by the head bytes hashed next.
        AppendI32(out, std::int32_t(groups.size()));
        // Each group is hashed on its own, so that groups can be read on
        // several threads; the checksum is the hash of the head and those
        // hashes. Groups are made on several threads and written in order.
        TWordHash checksum;
        checksum.AddBytes(out.constData(), size_t(out.size()));
        if (file.write(out) != out.size())
            return false;
        out.clear();
        std::vector<std::uint64_t> hashes(groups.size());
        auto make = [&](size_t g, QByteArray& group) {
            const auto [first, last] = groups[g];
            const auto library = size_t(entries[first]->library);
            // Reserves 8 bytes for the group's size, filled in once the group is complete; the
            // size excludes those 8 bytes.
            group.resize(8); // its size, once known
            appendText(group, names[library]);
            group.resize(group.size() + GuidSize);
            GuidTextToBytes(guids[library].toString(QUuid::WithBraces).toUpper(), group.data() + group.size() - GuidSize);
            AppendI32(group, std::int32_t(last - first));
            for (size_t i = first; i < last; ++i)
                appendEntry(group, *entries[i]);
            const auto size = std::uint64_t(group.size() - 8);
            PutI32(group.data(), std::int32_t(size & 0xFFFFFFFFu));
            PutI32(group.data() + 4, std::int32_t(size >> 32));
            TWordHash hash;
            // The group's hash covers its bytes without the size prefix, matching what parseGroup
            // hashes on load.
            hash.AddBytes(group.constData() + 8, size_t(size));
            hashes[g] = hash.Value();
        };
        auto take = [&](size_t g, const QByteArray& bytes) {
            // Hashes join the checksum as MakeInOrder hands groups over in order, so the checksum
            // does not depend on the thread count.
            checksum.Add(std::uint32_t(hashes[g]));
            checksum.Add(std::uint32_t(hashes[g] >> 32));
            return file.write(bytes) == bytes.size();
        };
        if (!MakeInOrder(groups.size(), threads, make, take))
            return false;
        // The checksum closes the file; nothing may follow it.
        appendU64(out, checksum.Value());
        return file.write(out) == out.size();
    });
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool LoadSearchIndexImage(const QString& indexPath, const QString& scriptName, int threads,
                          const TSearchIndexReader& reader, bool& scriptsKept, std::uint64_t& positionsDigest)
{
    QFile file(SearchIndexImagePath(indexPath));
    TIndexIdentity id;
    if (!identify(indexPath, id) || !file.open(QIODevice::ReadOnly))
        return false;
    TFileBlockReader in(file);
    // Magic, version, index size, time, digest, positions digest and the script name's unit count:
    // 44 bytes.
    constexpr int HeadSize = 4 + 4 + 8 + 8 + 8 + 8 + 4;
    if (!in.Need(HeadSize) || std::memcmp(in.At(), Magic, 4) != 0 ||
        getU32(in.At() + 4) != SearchIndexImageVersion)
        return false;
    const TIndexIdentity made = {getU64(in.At() + 8), std::int64_t(getU64(in.At() + 16)), getU64(in.At() + 24)};
    const std::uint64_t digest = getU64(in.At() + 32);
    const qint64 scriptUnits = getU32(in.At() + 40);
    // An image made for another state of the index file is refused.
    if (made != id || !in.Need(HeadSize + 2 * scriptUnits + 4))
        return false;
    const QString script(reinterpret_cast<const QChar*>(in.At() + HeadSize), scriptUnits);
    TWordHash checksum;
    // Hashes the same head bytes as the save did, including the 4-byte group count after the
    // script name.
    checksum.AddBytes(in.At(), size_t(HeadSize + 2 * scriptUnits + 4));
    in.Skip(HeadSize + 2 * scriptUnits);
    const std::uint32_t groupCount = getU32(in.At());
    in.Skip(4);

    // Groups are read here and parsed on the threads, a few at a time, so
    // that reading and parsing overlap and memory stays bounded; nothing is
    // given to the reader before every group and the checksum are checked.
    std::vector<TImageGroup> groups(groupCount <= size_t(file.size() / 8) ? groupCount : 0);
    if (groups.size() != groupCount)
        return false;
    const size_t workers = size_t(std::clamp(threads, 1, 16));
    std::vector<std::thread> running;
    bool whole = true;
    size_t next = 0;
    auto finish = [&] {
        for (std::thread& t : running)
            t.join();
        running.clear();
    };
    while (next < groups.size() && whole) {
        // Up to four groups per worker per batch: with 4 workers a batch is 16 groups, and worker
        // 1 parses groups next+1, next+5, next+9 and next+13.
        const size_t batch = std::min(groups.size() - next, workers * 4);
        for (size_t g = next; g < next + batch; ++g) {
            // A group that is not there whole stops the reading, and the load then fails.
            if (!in.Need(8)) {
                whole = false;
                break;
            }
            const qint64 size = qint64(getU64(in.At()));
            if (size < 0 || !in.Need(8 + size)) {
                whole = false;
                break;
            }
            groups[g].bytes = QByteArray(in.At() + 8, size);
            in.Skip(8 + size);
        }
        finish(); // the batch before this one
        if (!whole)
            break;
        // next and batch are captured by value because the loop changes them while the threads
        // run; groups is shared by reference, and its size no longer changes.
        for (size_t t = 0; t < workers; ++t)
            running.emplace_back([&groups, next, batch, t, workers] {
                for (size_t g = next + t; g < next + batch; g += workers)
                    parseGroup(groups[g]);
            });
        next += batch;
        // Called once per batch, while that batch is being parsed.
        if (reader.betweenEntries)
            reader.betweenEntries();
    }
    // Waits for the last batch before any result is looked at.
    finish();
    if (!whole)
        return false;
    for (const TImageGroup& group : groups) {
        if (!group.ok)
            return false;
        // Group hashes join the checksum in group order, as they did when the image was saved.
        checksum.Add(std::uint32_t(group.hash));
        checksum.Add(std::uint32_t(group.hash >> 32));
    }
    if (!in.Need(8) || getU64(in.At()) != checksum.Value())
        return false;
    in.Skip(8);
    // Bytes after the checksum also refuse the image.
    if (in.Need(1))
        return false; // more than the image holds

    // The scripts count as kept only when a non-empty name matches the one recorded at save.
    scriptsKept = !scriptName.isEmpty() && script == scriptName;
    positionsDigest = digest;
    // Libraries are registered and their entries handed over in the image's group order, each
    // entry carrying the number reader.group returns.
    for (TImageGroup& group : groups) {
        const int number = reader.group(group.name, group.guid);
        for (auto& entry : group.entries) {
            entry->library = number;
            reader.entry(std::move(entry));
        }
    }
    return true;
}

} // namespace dv
