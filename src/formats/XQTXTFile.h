#pragma once

#include "XQFile.h"

#include <functional>

namespace dv {

// A record as plain text for people (.txt), written only: a head made from
// a template with header fields, the start position drawn when it is not
// the standard one, and the selected line of moves in columns with the
// comments between them. Files are UTF-8 after a byte-order mark; the
// stream form is UTF-16LE text. The diagram uses the language of the last
// GetFilterText call.
class TXQTXTFile : public TXQFile {
public:
    using THeadFiller = std::function<QString(const QString& head, const TXQDataHeader& header)>;

    TXQTXTFile();

    QString Head;     // the head template, header fields in braces
    int Cols = 2;     // moves of both sides per line; below 1 counts as 1
    // Expands the head template; when unset the fields are filled with their
    // plain values.
    THeadFiller FillHead;

    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    QString SaveToText(const TXQDataHeader& header, const TMoveNode& root) const;
};

} // namespace dv
