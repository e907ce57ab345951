#pragma once

#include "XQFile.h"

namespace dv {

// Chinese-chess PGN (.pgn): tag lines marked by [Game "Chinese Chess"], then
// the moves of one line in Chinese or coordinate (ICCS) notation, with
// comments in braces. Only the main line and part of the header are kept.
// Files are read in UTF-8, UTF-16, GBK or Big5, whichever they are in; the
// stream form is UTF-16LE text.
class TXQPGNFile : public TXQFile {
public:
    TXQPGNFile();

    bool WriteICCS = false; // moves written as H2-E2 with a Format tag
    int SaveCode = 0;       // see EncodePgnText

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    // The stream holds UTF-16LE text without a byte-order mark, read from
    // its start up to its end or the first zero character.
    TXQFileResult LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root) override;
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    // The same on text.
    TXQFileResult LoadFromText(const QString& text, TXQDataHeader& header, TMoveNode& root) const;
    QString SaveToText(const TXQDataHeader& header, const TMoveNode& root) const;
};

} // namespace dv
