/*
 * Reads and writes the binary record format by building or decoding the whole record in memory:
 * preamble, a header block whose size depends on the version, then the move tree. LoadFromBytes is
 * the one decoding path; readPreamble stores the version in m_version, which then sizes the header
 * block and steers the tree reader, so one object should not run two loads at once. File and
 * stream loads read all bytes first and pass them to LoadFromBytes; saves build the bytes with
 * SaveToBytes and write them at once. ReadHeader and RewriteHeader work on the stream directly and
 * touch only the preamble and header block.
 */
#include "XQDVRFile.h"

#include "ByteReader.h"
#include "DvrHeaderBlock.h"
#include "DvrMoveTree.h"
#include "RecordFileIO.h"

#include <QIODevice>

namespace dv {

namespace {

const TXQFileTraits DvrTraits{
    u"*.dvr",
    {u"Dorvanta棋谱文件 (*.dvr)", u"Dorvanta棋谱檔案 (*.dvr)", u"Dorvanta Record Files (*.dvr)"},
    true, true, true, true, true,
};

TXQFileResult writeAll(QIODevice& stream, const QByteArray& bytes)
{
    // A short write is failure; the caller is not told how many bytes did land.
    return stream.write(bytes) == bytes.size() ? xrOK : xrFileWriteError;
}

} // namespace

TXQDVRFile::TXQDVRFile() : TXQFile(DvrTraits) {}

TXQFileResult TXQDVRFile::readPreamble(QByteArrayView preamble)
{
    std::int32_t version = 0;
    const TXQFileResult result = CheckDvrPreamble(preamble, version);
    // m_version changes only for a full-length preamble that did not answer xrFormatError, so a
    // version result such as xrVersionTooNew still leaves the found version readable through
    // Version().
    if (preamble.size() >= DvrPreambleSize && result != xrFormatError)
        m_version = version;
    return result;
}

TXQFileResult TXQDVRFile::LoadFromBytes(QByteArrayView data, TXQDataHeader& header, TMoveNode& root,
                                        qsizetype* used)
{
    TByteReader reader(data);
    QByteArrayView preamble, block;
    if (!reader.readBytes(DvrPreambleSize, preamble))
        return xrFormatError;
    if (const TXQFileResult result = readPreamble(preamble); result != xrOK)
        return result;
    InitHeader(header);
    // The block size comes from the version just stored; a block cut short by the end of the data
    // counts as a format error.
    if (!reader.readBytes(DvrHeaderBlockSize(m_version), block) || !DecodeDvrHeaderBlock(block, m_version, header))
        return xrFormatError;

    // The old subtree is cleared before the tree is read, so a failed read leaves whatever the
    // tree reader built, never the previous moves.
    deleteall(root);
    // The last argument tells the tree reader whether the decoded header has a non-negative
    // lastpos.
    const bool complete = ReadDvrTree(reader, root, m_version, header.lastpos >= 0);
    // Set even when the tree is incomplete, to where the reader stopped; the early returns above
    // leave `used` untouched.
    if (used)
        *used = reader.pos();
    return complete ? xrOK : xrFormatError;
}

QByteArray TXQDVRFile::SaveToBytes(const TXQDataHeader& header, const TMoveNode& root) const
{
    QByteArray out = DvrPreamble();
    // Always version 2, whatever version the record was loaded from.
    out += EncodeDvrHeaderBlock(header, DvrVersion2);
    WriteDvrTree(out, root);
    return out;
}

TXQFileResult TXQDVRFile::LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root)
{
    const qint64 start = stream.pos();
    // Everything left in the stream is read, then the position is put back right after the record:
    // start 100 with a record of 250 bytes seeks to 350. When LoadFromBytes fails before the tree,
    // `used` keeps data.size() and the stream ends up at its end.
    const QByteArray data = stream.readAll();
    qsizetype used = data.size();
    const TXQFileResult result = LoadFromBytes(data, header, root, &used);
    if (!stream.isSequential())
        stream.seek(start + used);
    return result;
}

TXQFileResult TXQDVRFile::SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root)
{
    return writeAll(stream, SaveToBytes(header, root));
}

TXQFileResult TXQDVRFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray data;
    if (const TXQFileResult result = ReadWholeFile(fileName, data); result != xrOK)
        return result;
    return LoadFromBytes(data, header, root);
}

TXQFileResult TXQDVRFile::SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root)
{
    const QByteArray bytes = SaveToBytes(header, root);
    return WriteFileSafely(fileName, [&](QIODevice& file) { return writeAll(file, bytes); });
}

TXQFileResult TXQDVRFile::ReadHeader(QIODevice& stream, TXQDataHeader& header)
{
    // A short read is handed on as it is; m_version then stays unchanged.
    if (const TXQFileResult result = readPreamble(stream.read(DvrPreambleSize)); result != xrOK)
        return result;
    InitHeader(header);
    const int size = DvrHeaderBlockSize(m_version);
    const QByteArray block = stream.read(size);
    if (block.size() < size || !DecodeDvrHeaderBlock(block, m_version, header))
        return xrFormatError;
    return xrOK;
}

TXQFileResult TXQDVRFile::RewriteHeader(QIODevice& stream, const TXQDataHeader& header)
{
    // The version is kept in a local, not in m_version, and the new block is encoded in that
    // version and written right after the preamble; the stream must be both readable and writable.
    const QByteArray preamble = stream.read(DvrPreambleSize);
    if (preamble.size() < DvrPreambleSize)
        return xrFileReadError;
    std::int32_t version = 0;
    if (const TXQFileResult result = CheckDvrPreamble(preamble, version); result != xrOK)
        return result;
    return writeAll(stream, EncodeDvrHeaderBlock(header, version));
}

} // namespace dv
