/*
 * Reads and writes the posting-list cache file: a 24-byte header, the positions' lists, the
 * material's lists, then a 64-bit checksum. Every byte before the checksum goes into TWordHash as
 * 32-bit words in file order. Load and save therefore hash the same sequence, and a list's ragged
 * tail is hashed as one zero-padded word. Loading checks the header against the expected version,
 * digest and entry count. It bounds each list's sizes by what is left of the file before
 * allocating, and the caller's postings receive the lists only when everything matched.
 */
#include "SearchPostingsFile.h"

#include "LargeBuffers.h"
#include "WordHash.h"

#include "core/FileReplace.h"
#include "formats/LittleEndian.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cstring>

namespace dv {

// The lists are read into and written from memory as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr char Magic[4] = {'D', 'V', 'P', 'L'};
// Six words: magic, version, the 64-bit digest, the entry count and a zero word.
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

// Bytes (whole words of them) added to the checksum as the words they make.
void addBytesAsWords(TWordHash& hash, const std::uint8_t* bytes, size_t words)
{
    for (size_t i = 0; i < words; ++i) {
        std::uint32_t w;
        std::memcpy(&w, bytes + 4 * i, 4);
        hash.Add(w);
    }
}

// Rounds up to whole words: 5 gives 8, and 8 stays 8.
size_t paddedSize(size_t bytes)
{
    return (bytes + 3) / 4 * 4;
}

bool readList(QFile& file, std::uint32_t entryCount, TPositionPostings& list, TWordHash& hash)
{
    std::vector<std::uint32_t> head(4);
    if (!readWords(file, head, hash))
        return false;
    // The list's head words: bucket bits, byte count of the lists, and the low and high halves of
    // the posting count the table was sized for.
    const int bits = int(head[0]);
    if (bits < 1 || bits > TPositionPostings::MaxBucketBits)
        return false;
    // 2^bits + 1 offsets: 10 bits give 1025 offsets, 4100 bytes.
    const qint64 offsetCount = (qint64(1) << bits) + 1, byteCount = head[1];
    // In the size test that follows, the + 8 keeps room for the checksum that must still come
    // after the lists.
    const std::uint64_t sizedFor = head[2] | std::uint64_t(head[3]) << 32;
    // Sizes beyond what is left of the file are damage, not a reason to allocate.
    if (offsetCount * 4 + qint64(paddedSize(size_t(byteCount))) + 8 > file.size() - file.pos())
        return false;
    std::vector<std::uint32_t> offsets;
    AssignLarge(offsets, size_t(offsetCount));
    if (!readWords(file, offsets, hash))
        return false;
    // The lists in one read, as whole words.
    std::vector<std::uint8_t> bytes;
    AssignLarge(bytes, paddedSize(size_t(byteCount)), std::uint8_t(0));
    if (file.read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return false;
    addBytesAsWords(hash, bytes.data(), bytes.size() / 4);
    // The padding must be the zeros writeList writes; any other byte is taken as damage.
    if (std::any_of(bytes.begin() + byteCount, bytes.end(), [](std::uint8_t b) { return b != 0; }))
        return false;
    // Trimmed to the real length; Assign's own result then decides whether the list is kept.
    bytes.resize(size_t(byteCount));
    return list.Assign(bits, entryCount, sizedFor, std::move(offsets), std::move(bytes));
}

bool writeWords(QIODevice& out, const std::vector<std::uint32_t>& words, TWordHash& hash)
{
    hash.Add(words.data(), words.size());
    const qint64 bytes = qint64(words.size()) * 4;
    return out.write(reinterpret_cast<const char*>(words.data()), bytes) == bytes;
}

bool writeList(QIODevice& out, const TPositionPostings& list, TWordHash& hash)
{
    const std::vector<std::uint8_t>& bytes = list.Bytes();
    // The sized-for count is split low word first, matching how readList joins it.
    const std::vector<std::uint32_t> head{std::uint32_t(list.BucketBits()), std::uint32_t(bytes.size()),
                                          std::uint32_t(list.SizedFor()), std::uint32_t(list.SizedFor() >> 32)};
    if (!writeWords(out, head, hash) || !writeWords(out, list.Offsets(), hash))
        return false;
    // Whole words are written directly; 1 to 3 leftover bytes go into one zeroed word. For
    // example, 10 bytes become 8 bytes plus a word holding 2 bytes and two zeros.
    const size_t whole = bytes.size() / 4 * 4;
    addBytesAsWords(hash, bytes.data(), whole / 4);
    if (out.write(reinterpret_cast<const char*>(bytes.data()), qint64(whole)) != qint64(whole))
        return false;
    if (bytes.size() == whole)
        return true;
    std::uint32_t tail = 0;
    std::memcpy(&tail, bytes.data() + whole, bytes.size() - whole);
    return writeWords(out, {tail}, hash);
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
    // A wrong magic, version, digest or entry count marks the file as stale or foreign before any
    // list is read.
    if (!std::equal(Magic, Magic + 4, h) || std::uint32_t(GetI32(h + 4)) != SearchPostingsVersion ||
        std::uint64_t(GetI64(h + 8)) != digest || std::uint32_t(GetI32(h + 16)) != entryCount)
        return false;
    TSearchPostings read;
    // Nine bytes asked for and eight there: nothing follows the checksum.
    QByteArray checksum;
    // The lists are read in the order SaveSearchPostings writes them: positions, then material.
    const bool ok = readList(file, entryCount, read.positions, hash) && readList(file, entryCount, read.material, hash) &&
                    (checksum = file.read(9)).size() == 8 &&
                    std::uint64_t(GetI64(checksum.constData())) == hash.Value();
    if (!ok)
        return false;
    // On any failure above, `postings` stays as cleared at the start; only a complete read
    // replaces it.
    read.entries = entryCount;
    postings = std::move(read);
    return true;
}

bool SaveSearchPostings(const QString& path, std::uint64_t digest, const TSearchPostings& postings)
{
    // Empty lists are never written.
    if (postings.Empty())
        return false;
    // The lambda returns false on any short write, so WriteFileAtomically can reject the whole
    // file.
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
        if (!writeList(file, postings.positions, hash) || !writeList(file, postings.material, hash))
            return false;
        char checksum[8];
        PutI64(checksum, std::int64_t(hash.Value()));
        // The checksum is written outside the hash, so it covers exactly the words before it.
        return file.write(checksum, 8) == 8;
    });
}

} // namespace dv
