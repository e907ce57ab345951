// TDVL: rewriting the whole file to grow the entry table or to compact it.
// The new file is built beside the library and renamed over it in one step,
// so a crash at any moment leaves the old library or the new one under the
// library's name, never neither.

#include "DVLrw.h"

#include "LibraryLock.h"

#include "core/FileReplace.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <limits>

namespace dv {

namespace {

constexpr std::int64_t CopyChunk = 1 << 20;

bool writeZeros(QFile& out, std::int64_t count)
{
    const QByteArray zeros(std::min(count, CopyChunk), '\0');
    for (; count > 0; count -= zeros.size()) {
        const std::int64_t n = std::min<std::int64_t>(count, zeros.size());
        if (out.write(zeros.constData(), n) != n)
            return false;
    }
    return true;
}

// x.dvl gives x.tmp.
QString growthTempName(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? fileName + QStringLiteral(".tmp")
                            : fileName.left(fileName.size() - suffix.size()) + QStringLiteral("tmp");
}

// x.dvl at 9:07:02 gives x.dvl.90702.tmp.
QString compactTempName(const QString& fileName)
{
    return fileName + u'.' + QTime::currentTime().toString(QStringLiteral("Hmmss")) + QStringLiteral(".tmp");
}

// The file the name stands for: a rewritten library replaces the file a
// link points to, not the link.
QString realFileName(const QString& fileName)
{
    const QString real = QFileInfo(fileName).canonicalFilePath();
    return real.isEmpty() ? fileName : real;
}

} // namespace

void TDVL::removeStaleTempFiles() const
{
    // Only the holder of the write lock builds these files, so once it is
    // ours any that exist were left by a writer that died.
    const QString fileName = realFileName(FileName);
    QFile::remove(growthTempName(fileName));
    const QFileInfo library(fileName);
    static const QRegularExpression compactTime(QStringLiteral("^\\.\\d{5,6}\\.tmp$"));
    const QString prefix = library.fileName();
    QDir folder = library.absoluteDir();
    for (const QString& name : folder.entryList({prefix + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden)) {
        if (name.startsWith(prefix) && compactTime.match(name.mid(prefix.size())).hasMatch())
            folder.remove(name);
    }
}

bool TDVL::copyRange(QFile& out, std::int64_t offset, std::int64_t size) const
{
    QByteArray chunk;
    for (std::int64_t done = 0; done < size; done += chunk.size()) {
        if (!readAt(offset + done, std::min(size - done, CopyChunk), chunk) ||
            out.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

template <class Write>
bool TDVL::rewriteFile(QString (*tempNameOf)(const QString&), Write write)
{
    const QString fileName = realFileName(FileName);
    const QString tempName = tempNameOf(fileName);
    auto temp = std::make_unique<QFile>(tempName);
    if (!temp->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    // The new file is locked before it takes the name, and the old one stays
    // locked until then, so no other writer can get in between.
    const bool replaced = TryLockFile(*temp, TFileLockMode::Exclusive) && write(*temp) &&
                          FlushFileToDisk(*temp) && ReplaceFileAtomically(tempName, fileName);
    if (!replaced) {
        temp.reset();
        QFile::remove(tempName);
        return false;
    }
    m_file = std::move(temp);
    if (load())
        return true;
    Close();
    return false;
}

bool TDVL::growTable()
{
    const std::int32_t capacity = m_table.capacity();
    if (capacity > std::numeric_limits<std::int32_t>::max() / 2)
        return false;
    TDVLFileHeader header = m_header;
    header.capacity = 2 * capacity;
    const std::int64_t oldData = DVLDataOffset(capacity);
    const std::int64_t oldEnd = m_file->size();
    return rewriteFile(growthTempName, [&](QFile& out) {
        return out.write(DVLHeaderBytes(header)) == DVLHeaderSize && out.write(m_info) == m_info.size() &&
               out.write(m_table.bytes()) == m_table.bytes().size() && writeZeros(out, capacity * DVLEntrySize) &&
               copyRange(out, oldData, oldEnd - oldData);
    });
}

bool TDVL::Compact()
{
    requireWritable();
    if (m_header.compactFlag == 0)
        return true;
    TDVLFileHeader header = m_header;
    header.compactFlag = 0;
    header.capacity = std::max<std::int32_t>(RecordCount() + ResourceCount(), DVLInitialCapacity);
    // Records first, then resources, each in list order.
    std::vector<Item> kept = m_records.items;
    kept.insert(kept.end(), m_resources.items.begin(), m_resources.items.end());
    TDVLEntryTable table;
    table.grow(header.capacity);
    for (std::size_t slot = 0; slot < kept.size(); ++slot) {
        const Item& item = kept[slot];
        const int to = int(slot);
        table.setEntryBytes(to, m_table.entryBytes(item.slot));
        table.setFlags(to, TDVLEntryTable::efAllocated | TDVLEntryTable::efInUse |
                               (m_table.isRecord(item.slot) ? TDVLEntryTable::efRecord : 0));
        table.setBlocks(to, std::int32_t(DVLBlocksFor(item.size)));
    }
    return rewriteFile(compactTempName, [&](QFile& out) {
        if (out.write(DVLHeaderBytes(header)) != DVLHeaderSize || out.write(m_info) != m_info.size() ||
            out.write(table.bytes()) != table.bytes().size())
            return false;
        return std::all_of(kept.begin(), kept.end(), [&](const Item& item) {
            return copyRange(out, item.offset, DVLBlocksFor(item.size) * DVLBlockSize);
        });
    });
}

} // namespace dv
