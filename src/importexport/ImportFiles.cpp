/*
 * Lists the text files a folder import reads and reads each one's games through an importer.
 * TImportFileSource reads a file through m_file, which cuts it with the importer's SplitGames;
 * LoadGame then imports the requested game into a fresh record and copies its header and tree out.
 */
#include "ImportFiles.h"

#include "XQImport.h"

#include "formats/FolderFiles.h"
#include "formats/PgnEncoding.h"
#include "record/MoveManage.h"

namespace dv {

QStringList ImportFolderFiles(const QString& folder)
{
    return FilesBelow(folder, {QStringLiteral("*.txt"), QStringLiteral("*.htm"), QStringLiteral("*.html")});
}

QString DecodeImportText(const QByteArray& bytes) { return DecodePgnBytes(bytes); }

TImportFileSource::TImportFileSource(TXQImport& importer)
    : m_importer(importer)
    , m_file([&importer](QStringView text) { return importer.SplitGames(text); })
{
}

// Any file name is accepted unless the importer reads no text.
bool TImportFileSource::Reads(const QString&) const { return !m_importer.IsTextless(); }

int TImportFileSource::GameCount(const QString& file)
{
    // A file that cannot be read counts as holding no games.
    return m_file.Read(file, DecodeImportText) == xrOK ? m_file.Count() : 0;
}

TXQFileResult TImportFileSource::LoadGame(const QString& file, int game, TXQDataHeader& header, TMoveNode& root)
{
    m_detail.clear();
    if (const TXQFileResult read = m_file.Read(file, DecodeImportText); read != xrOK)
        return read;
    // A game number outside the file's games gets the no-text message.
    if (game < 0 || game >= m_file.Count()) {
        m_detail = QStringLiteral("文件中没有文字。");
        return xrFormatError;
    }
    TMoveManage record;
    // The record is discarded after copying, so no undo is kept.
    record.KeepsUndo = false;
    InitHeader(record.header);
    record.header.board = InitialBoard;
    record.RevalidateTree();
    if (!m_importer.Import(m_file.Game(game).toString(), record)) {
        m_detail = m_importer.LastError();
        return xrFormatError;
    }
    header = record.header;
    // The tree is copied because the record is local to this call.
    CopyTree(root, record.rootmovenode());
    return xrOK;
}

} // namespace dv
