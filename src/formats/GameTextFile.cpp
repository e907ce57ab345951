/*
 * Caches one decoded multi-game file. Read returns at once while `holds` finds the same path,
 * size, modification time and metadata-change time. Otherwise it decodes the whole file again,
 * re-splits it into game spans, and records the file's stats. Game returns a view into the cached
 * text.
 */
#include "GameTextFile.h"

#include "RecordFileIO.h"

#include "core/InternalError.h"

#include <QFileInfo>

namespace dv {

bool TGameTextFile::holds(const QString& fileName) const
{
    // An empty path means nothing is held, which is the state a failed Read leaves behind.
    if (m_path.isEmpty() || fileName != m_path)
        return false;
    const QFileInfo info(fileName);
    // A file that no longer exists, or that differs in size or either time, is read again.
    return info.exists() && info.size() == m_size && info.lastModified() == m_modified &&
           info.metadataChangeTime() == m_changed;
}

TXQFileResult TGameTextFile::Read(const QString& fileName, const TDecode& decode)
{
    if (holds(fileName))
        return xrOK;
    // Cleared first, so any early return below leaves nothing held.
    m_path.clear();
    m_text.clear();
    m_games.clear();
    // The file as it is before reading: a change while it is read shows at
    // the next look.
    const QFileInfo info(fileName);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime changed = info.metadataChangeTime();
    QByteArray bytes;
    if (const TXQFileResult result = ReadWholeFile(fileName, bytes); result != xrOK)
        return result;
    m_text = decode(bytes);
    m_games = m_split(m_text);
    // The path is set only after decoding and splitting have succeeded, so `holds` never matches a
    // half-read file.
    m_path = fileName;
    m_size = size;
    m_modified = modified;
    m_changed = changed;
    return xrOK;
}

QStringView TGameTextFile::Game(int index) const
{
    DV_ASSERT(index >= 0 && index < Count());
    const TGameSpan& span = m_games[std::size_t(index)];
    // The view points into `m_text`, so it is valid only until a later Read replaces or clears
    // that text.
    return QStringView(m_text).sliced(span.start, span.length);
}

} // namespace dv
