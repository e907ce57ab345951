#pragma once

#include "XQFile.h"

#include <QByteArray>
#include <QByteArrayView>

namespace dv {

// The record format of XQStudio (.xqf): a 1024-byte header with the start
// position and a few header texts, then the move tree with variations and
// comments. Every version is read, including versions 11 and later whose
// content is obscured with keys kept in the header; writing always gives
// version 10, which is not obscured. Texts are legacy Chinese multibyte
// text.
class TXQXQFFile : public TXQFile {
public:
    TXQXQFFile();

    // The encoding of texts when reading: 0 GBK, 1 Big5; other values read
    // as 0. Writing always uses GBK, the system code page; a text with a
    // character GBK lacks is not written as "?": the save fails and
    // LastErrorDetail names the characters.
    int ReadCode = 0;

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    // The same on memory.
    TXQFileResult LoadFromBytes(QByteArrayView data, TXQDataHeader& header, TMoveNode& root) const;
    // Empty when a text holds characters GBK lacks; `missing` gets them.
    QByteArray SaveToBytes(const TXQDataHeader& header, const TMoveNode& root, QString* missing = nullptr) const;
};

} // namespace dv
