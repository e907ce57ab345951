#pragma once

#include "library/RecordImport.h"

#include "formats/GameTextFile.h"

#include <QStringList>

namespace dv {

class TXQImport;

// The files a folder import reads, below the folder: its ".txt", then
// ".htm", then ".html" files (without regard to case), then each
// subfolder's the same way, depth first.
QStringList ImportFolderFiles(const QString& folder);

// The text of a file of another program or a web page: a byte-order mark
// decides, else well-formed UTF-8, else GBK or Big5, whichever the text
// reads as (the PGN reader's detection).
QString DecodeImportText(const QByteArray& bytes);

// The games of text files through an importer, for the import into a
// library: each file is decoded once and cut into the importer's games;
// each game is imported into a record with a cleared header and the
// standard starting position. A game the importer refuses fails with
// xrFormatError and the importer's message as the detail; a file that
// holds no text fails as unreadable.
class TImportFileSource final : public TRecordFileSource {
public:
    explicit TImportFileSource(TXQImport& importer);

    bool Reads(const QString& file) const override;
    int GameCount(const QString& file) override;
    TXQFileResult LoadGame(const QString& file, int game, TXQDataHeader& header, TMoveNode& root) override;
    QString LastErrorDetail() const override { return m_detail; }

private:
    TXQImport& m_importer;
    TGameTextFile m_file;
    QString m_detail;
};

} // namespace dv
