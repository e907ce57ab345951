#pragma once

#include "GameTextFile.h"
#include "XQFile.h"

namespace dv {

// Chinese-chess PGN (.pgn): tag lines, then the moves in Chinese or
// coordinate (ICCS) notation with comments in braces and variations in
// parentheses. Files from the web often hold many games and often lack the
// [Game "Chinese Chess"] tag; both are read (see ReadPgnGame). Writing keeps
// the main line and part of the header. Files are read in UTF-8, UTF-16,
// GBK or Big5, whichever they are in; the stream form is UTF-16LE text of
// one game.
class TXQPGNFile : public TXQFile {
public:
    TXQPGNFile();

    bool WriteICCS = false; // moves written as H2-E2 with a Format tag
    int SaveCode = 0;       // see PgnSaveCodec

    TXQFileResult LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root) override;
    TXQFileResult SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root) override;
    // The stream holds UTF-16LE text without a byte-order mark, read from
    // its start up to its end or the first zero character.
    TXQFileResult LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root) override;
    TXQFileResult SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root) override;

    int GameCount(const QString& fileName) override;
    TXQFileResult LoadGameFromFile(const QString& fileName, int index, TXQDataHeader& header,
                                   TMoveNode& root) override;

    // The same on text; reading takes its first game.
    TXQFileResult LoadFromText(const QString& text, TXQDataHeader& header, TMoveNode& root);
    QString SaveToText(const TXQDataHeader& header, const TMoveNode& root) const;

private:
    TXQFileResult readGame(QStringView text, TXQDataHeader& header, TMoveNode& root);

    TGameTextFile m_file;
};

} // namespace dv
