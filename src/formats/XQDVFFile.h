#pragma once

#include "XQFile.h"

#include <QByteArray>

namespace dv {

struct TDvfDocument;

// The program's own XML record format (.dvf): the header as named elements
// and the move tree as a flat pre-order list of Move elements, UTF-8 with
// CR LF line ends in one fixed layout. It carries no `guid` and no
// `script`; the start position is a FEN.
class TXQDVFFile : public TXQFile {
public:
    TXQDVFFile();

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
    // The file starts with the UTF-8 byte-order mark.
    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    // The rest of the stream is the document, in UTF-8 (as written) or UTF-16.
    TXQFileResult LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root) override;
    // The lines without a byte-order mark; xrUnknown when a line could not
    // be written (the others are still tried).
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    TXQFileResult LoadFromBytes(const QByteArray& data, TXQDataHeader& header, TMoveNode& root);

private:
    static TXQFileResult readDocument(const TDvfDocument& document, TXQDataHeader& header, TMoveNode& root);
};

} // namespace dv
