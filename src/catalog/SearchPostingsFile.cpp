#include "SearchPostingsFile.h"

#include "WordHash.h"

#include "core/FileReplace.h"
#include "formats/LittleEndian.h"

#include <QDir>
#include <QFile>

#include <bit>

namespace dv {

// The lists are read into and written from memory as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr char Magic[4] = {'D', 'V', 'P', 'L'};
constexpr int HeaderSize = 24;

// Reads whole words into `words`, adding them to the checksum.
bool readWords(QIODevice& in, std::vector<std::uint32_t>& words, TWordHash& hash)
{
    const qint64 bytes = qint64(words.size()) * 4;
    if (in.read(reinterpret_cast<char*>(words.data()), bytes) != bytes)
        return false;
    hash.Add(words.data(), words.size());
    return true;
}

bool readList(QFile& file, std::uint32_t entryCount, TPositionPostings& list, TWordHash& hash)
{
    std::vector<std::uint32_t> head(2);
    if (!readWords(file, head, hash))
        return false;
    const int bits = int(head[0]);
    if (bits < 1 || bits > TPositionPostings::MaxBucketBits)
        return false;
    const qint64 offsetCount = (qint64(1) << bits) + 1, postingCount = head[1];
    // Sizes beyond what is left of the file are damage, not a reason to allocate.
    if ((offsetCount + postingCount) * 4 + 8 > file.size() - file.pos())
        return false;
    std::vector<std::uint32_t> offsets(static_cast<size_t>(offsetCount)), postings(static_cast<size_t>(postingCount));
    return readWords(file, offsets, hash) && readWords(file, postings, hash) &&
           list.Assign(bits, std::move(offsets), std::move(postings), entryCount);
}

bool writeWords(QIODevice& out, const std::vector<std::uint32_t>& words, TWordHash& hash)
{
    hash.Add(words.data(), words.size());
    const qint64 bytes = qint64(words.size()) * 4;
    return out.write(reinterpret_cast<const char*>(words.data()), bytes) == bytes;
}

} // namespace

QString SearchPostingsPath(const QString& rootFolder)
{
    return QDir(rootFolder).filePath(QStringLiteral("DVARecordPositions.cache"));
}

bool LoadSearchPostings(const QString& path, std::uint64_t digest, std::uint32_t entryCount,
                        TSearchPostings& postings)
{
    postings.Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<std::uint32_t> header(HeaderSize / 4);
    TWordHash hash;
    if (!readWords(file, header, hash))
        return false;
    const char* h = reinterpret_cast<const char*>(header.data());
    if (!std::equal(Magic, Magic + 4, h) || std::uint32_t(GetI32(h + 4)) != SearchPostingsVersion ||
        std::uint64_t(GetI64(h + 8)) != digest || std::uint32_t(GetI32(h + 16)) != entryCount)
        return false;
    TSearchPostings read;
    // Nine bytes asked for and eight there: nothing follows the checksum.
    QByteArray checksum;
    const bool ok = readList(file, entryCount, read.positions, hash) && readList(file, entryCount, read.material, hash) &&
                    (checksum = file.read(9)).size() == 8 &&
                    std::uint64_t(GetI64(checksum.constData())) == hash.Value();
    if (!ok)
        return false;
    read.entries = entryCount;
    postings = std::move(read);
    return true;
}

bool SaveSearchPostings(const QString& path, std::uint64_t digest, const TSearchPostings& postings)
{
    if (postings.Empty())
        return false;
    return WriteFileAtomically(path, [&](QIODevice& file) {
        std::vector<std::uint32_t> header(HeaderSize / 4, 0);
        char* h = reinterpret_cast<char*>(header.data());
        std::copy(Magic, Magic + 4, h);
        PutI32(h + 4, std::int32_t(SearchPostingsVersion));
        PutI64(h + 8, std::int64_t(digest));
        PutI32(h + 16, std::int32_t(postings.entries));
        TWordHash hash;
        if (!writeWords(file, header, hash))
            return false;
        for (const TPositionPostings* list : {&postings.positions, &postings.material}) {
            const std::vector<std::uint32_t> head{std::uint32_t(list->BucketBits()),
                                                  std::uint32_t(list->Postings().size())};
            if (!writeWords(file, head, hash) || !writeWords(file, list->Offsets(), hash) ||
                !writeWords(file, list->Postings(), hash))
                return false;
        }
        char checksum[8];
        PutI64(checksum, std::int64_t(hash.Value()));
        return file.write(checksum, 8) == 8;
    });
}

} // namespace dv
