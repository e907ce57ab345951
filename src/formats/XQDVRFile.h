#pragma once

#include "XQFile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace dv {

// The program's own binary record format (.dvr): a preamble, a header block
// of fixed size and the move tree, numbers little-endian and texts
// UTF-16LE. It is also the stored form of every record in a library and of
// the whole-record clipboard data. Writes always produce version 2; reads
// accept versions 1 and 2.
class TXQDVRFile : public TXQFile {
public:
    TXQDVRFile();

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    // Reads one record from the stream's position; afterwards the stream
    // stands right after the record when it can seek.
    TXQFileResult LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root) override;
    // Writes one record at the stream's position; xrFileWriteError when the
    // stream takes fewer bytes.
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    // Only the preamble and the header block; the stream is left at the
    // move tree.
    TXQFileResult ReadHeader(QIODevice& stream, TXQDataHeader& header);
    // Replaces, in the record's own version, the header block of the record
    // that starts at the stream's position; the move tree is not touched.
    TXQFileResult RewriteHeader(QIODevice& stream, const TXQDataHeader& header);

    // The same on memory, for libraries and the clipboard. `used`, when
    // given, receives the number of bytes the record took.
    TXQFileResult LoadFromBytes(QByteArrayView data, TXQDataHeader& header, TMoveNode& root,
                                qsizetype* used = nullptr);
    QByteArray SaveToBytes(const TXQDataHeader& header, const TMoveNode& root) const;

    // The version found in the last preamble read.
    std::int32_t Version() const { return m_version; }

private:
    TXQFileResult readPreamble(QByteArrayView preamble);

    std::int32_t m_version = 0;
};

} // namespace dv
