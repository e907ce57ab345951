#include "DVALibV2.h"

#include "core/FileReplace.h"
#include "core/Timestamp.h"
#include "formats/LittleEndian.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>

namespace dv {

namespace {

const QByteArray Magic = QByteArrayLiteral("Dorvanta");
constexpr int FileHeaderSize = 20;

int zlibLevel(int stored)
{
    switch (stored) {
    case 2:
        return Z_DEFAULT_COMPRESSION;
    case 3:
        return 9;
    default:
        return 1;
    }
}

// Inflates a zlib stream whose uncompressed size is said to be `size`. The
// output grows with what really comes out, so a false size costs nothing,
// and it stops at `size` bytes, so a stream that expands without end
// (a "zlib bomb") costs no more than the size allowed.
bool inflateBody(QByteArrayView packed, qsizetype size, QByteArray& body)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    body.clear();
    constexpr qsizetype Chunk = 1 << 16;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(std::min<qsizetype>(packed.size(), 0x7FFFFFFF));
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype room = std::min(Chunk, size - body.size());
        if (room <= 0) {
            // Full: the stream must end here and nothing may follow.
            char probe;
            z.next_out = reinterpret_cast<Bytef*>(&probe);
            z.avail_out = 1;
            status = inflate(&z, Z_NO_FLUSH);
            if (status == Z_OK && z.avail_out == 1 && z.avail_in == 0)
                status = Z_BUF_ERROR; // truncated stream
            if (z.avail_out == 0)
                status = Z_DATA_ERROR; // more than said
            break;
        }
        const qsizetype before = body.size();
        body.resize(before + room);
        z.next_out = reinterpret_cast<Bytef*>(body.data() + before);
        z.avail_out = uInt(room);
        status = inflate(&z, Z_NO_FLUSH);
        body.resize(before + room - qsizetype(z.avail_out));
        if (status == Z_OK && z.avail_out == uInt(room) && z.avail_in == 0)
            status = Z_BUF_ERROR; // no progress: the stream is cut short
    }
    inflateEnd(&z);
    return status == Z_STREAM_END && body.size() == size;
}

bool deflateBody(const QByteArray& body, int level, QByteArray& packed)
{
    uLongf size = compressBound(uLong(body.size()));
    packed.resize(qsizetype(size));
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
                  uLong(body.size()), level)
        != Z_OK)
        return false;
    packed.resize(qsizetype(size));
    return true;
}

} // namespace

int LegacyStoredLevel(int requested, const QString& fileName)
{
    if (fileName.toUpper().contains(QLatin1String("UNC.DVL")))
        return 0;
    return requested >= 0 && requested <= 3 ? requested : 1;
}

bool TDVALib::Open()
{
    Close();
    if (LibName.isEmpty())
        return false;
    QFile file(LibName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(FileHeaderSize);
    if (head.size() != FileHeaderSize || !head.startsWith(Magic) || GetI32(head.constData() + 8) != LegacyVersion)
        return false;
    const std::int32_t level = GetI32(head.constData() + 12);
    const std::int32_t size = GetI32(head.constData() + 16);
    if (size < 0 || size > MaxLegacyBodySize)
        return false;
    // The stored part can be no longer than the file, and a compressed one
    // no longer than zlib's worst case for the body it claims.
    const qint64 stored = file.size() - FileHeaderSize;
    const qint64 limit = level == 0 ? qint64(size) : qint64(compressBound(uLong(size))) + 64;
    if (stored < 0 || (level == 0 && stored < size))
        return false;
    const QByteArray packed = file.read(std::min(stored, limit));
    QByteArray body;
    if (level == 0)
        body = packed.left(size);
    else if (!inflateBody(packed, size, body))
        return false;

    qsizetype at = 0;
    if (!ParseLibraryBlock(body, Header, at))
        return false;
    m_body = std::move(body);
    m_recordsStart = at;
    // Each block says its own size; the walk ends at the first that does not
    // fit, and never takes more than the count the library block states.
    for (std::int32_t i = 0; i < Header.count && at + 4 <= m_body.size(); ++i) {
        const std::int32_t blockSize = GetI32(m_body.constData() + at);
        if (blockSize < MinGameBlockSize || blockSize > m_body.size() - at)
            break;
        m_blocks.push_back({at, blockSize});
        at += blockSize;
    }
    m_active = true;
    return true;
}

bool TDVALib::Create(bool replacing)
{
    Close();
    if (LibName.isEmpty() || (!replacing && (QFileInfo::exists(LibName) || QFileInfo(LibName).isSymLink())))
        return false;
    Header = TLibraryHeader();
    Header.created = Header.modified = FormatTimestamp();
    m_body = WriteLibraryBlock(Header);
    m_recordsStart = m_body.size();
    m_active = true;
    return !AutoSave || Save();
}

void TDVALib::Close()
{
    m_active = false;
    m_body.clear();
    m_blocks.clear();
    m_recordsStart = 0;
}

bool TDVALib::ReadRecord(int i, TChessGameInfo& game) const
{
    if (!m_active || i < 1 || i > RecordCount())
        return false;
    const Block& block = m_blocks[std::size_t(i - 1)];
    return ParseGameBlock(QByteArrayView(m_body).sliced(block.offset, block.size), game);
}

bool TDVALib::AppendRecord(const TChessGameInfo& game)
{
    if (!m_active)
        return false;
    TChessGameInfo stamped = game;
    stamped.created = stamped.modified = FormatTimestamp();
    if (stamped.recordtype != 1 && stamped.recordtype != 3)
        stamped.date.clear();
    stamped.field8.clear();
    const QByteArray block = WriteGameBlock(stamped);
    if (m_body.size() + block.size() > MaxLegacyBodySize)
        return false;
    m_blocks.push_back({m_body.size(), block.size()});
    m_body.append(block);
    Header.count = RecordCount();
    RewriteHeader();
    return !AutoSave || Save();
}

void TDVALib::RewriteHeader(bool stamp)
{
    if (!m_active)
        return;
    if (stamp)
        Header.modified = FormatTimestamp();
    const QByteArray block = WriteLibraryBlock(Header);
    const qsizetype shift = block.size() - m_recordsStart;
    m_body.replace(0, m_recordsStart, block);
    m_recordsStart = block.size();
    for (Block& b : m_blocks)
        b.offset += shift;
}

bool TDVALib::Save()
{
    if (!m_active)
        return false;
    const int level = LegacyStoredLevel(CompressLevel, LibName);
    QByteArray packed;
    if (level != 0 && !deflateBody(m_body, zlibLevel(level), packed))
        return false;
    QByteArray out = Magic;
    AppendI32(out, LegacyVersion);
    AppendI32(out, level);
    AppendI32(out, std::int32_t(m_body.size()));
    out.append(level == 0 ? m_body : packed);
    return WriteFileAtomically(LibName, out);
}

} // namespace dv
