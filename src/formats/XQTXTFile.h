#pragma once

#include "XQFile.h"

namespace dv {

// A record as plain text for people (.txt), written only: a head made from
// a template with header fields, the start position drawn when it is not
// the standard one, and the selected line of moves in columns with the
// comments between them. Files are UTF-8 after a byte-order mark; the
// stream form is UTF-16LE text. The diagram and the names in the head use
// the language of the last GetFilterText call.
class TXQTXTFile : public TXQFile {
public:
    TXQTXTFile();

    QString Head; // the head template, header macros in braces
    int Cols = 2; // moves of both sides per line; below 1 counts as 1

    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    QString SaveToText(const TXQDataHeader& header, const TMoveNode& root) const;
};

} // namespace dv
