// The record session's import and export: text into the open record,
// folders of text files into libraries, and the open record or library
// records as text.

#include "RecordSession.h"

#include "app/InterfaceLanguage.h"
#include "importexport/ImportFiles.h"
#include "library/LibraryOpenWait.h"

#include <QFileInfo>

namespace dv {

// Returns NothingDone for an unknown or textless importer, for empty input (with a warning) and
// for a read-only record. Only the first span that SplitGames returns is imported. When there are
// more games, the message at the end gives their count.
TRecordSession::TImportResult TRecordSession::ImportText(int number, const QString& input)
{
    TXQImport* importer = m_importers.Importer(number);
    if (!importer || importer->IsTextless())
        return TImportResult::NothingDone;
    const QString caption = text(u"导入", u"匯入");
    if (input.isEmpty()) {
        message(caption, text(u"剪贴板中没有合适的数据。", u"剪貼簿中沒有合適的資料。"), TMainFormDialogs::TIcon::Warning);
        return TImportResult::NothingDone;
    }
    if (!m_record.IsEditable())
        return TImportResult::NothingDone;
    const std::vector<TGameSpan> games = importer->SplitGames(input);
    const QString game = input.mid(games.front().start, games.front().length);

    // The game is read into a separate record without undo. A failed read returns Refused and
    // leaves the open record untouched. If the user declines to discard the open record, the
    // result is NothingDone.
    if (importer->ReplacesRecord()) {
        // Read aside: a text that does not read leaves the open record as it
        // was, and the user is asked only about a game that is there.
        TMoveManage imported;
        imported.KeepsUndo = false;
        imported.language = m_language;
        imported.NewRecord();
        if (!importer->Import(game, imported)) {
            message(caption, importer->LastError(), TMainFormDialogs::TIcon::Warning);
            return TImportResult::Refused;
        }
        if (!ConfirmDiscard(caption))
            return TImportResult::NothingDone;
        replaceRecord(imported);
    } else {
        bool imported = false;
        // EditAsOneStep makes the import a single undo step. recordImported is emitted whether or
        // not the import succeeded.
        m_record.EditAsOneStep([&] { imported = importer->Import(game, m_record); });
        emit recordImported();
        if (!imported) {
            // The record keeps what was read; undo takes it back.
            message(caption, importer->LastError(), TMainFormDialogs::TIcon::Warning);
            return TImportResult::Refused;
        }
    }
    if (games.size() > 1)
        message(caption,
                text(u"文本中共有 %1 局棋谱，已导入第一局。", u"文字中共有 %1 局棋譜，已匯入第一局。").arg(games.size()),
                TMainFormDialogs::TIcon::Information);
    return TImportResult::Imported;
}

// Ends engine play and keeps the old header in m_previousHeader. It then drops the file state and
// the search result position, makes the record writable, and copies in the header and the tree
// before validating it. SetModified marks the record as unsaved.
void TRecordSession::replaceRecord(TMoveManage& imported)
{
    m_enginePlay.EndPlay();
    m_previousHeader = m_record.header;
    // Saving asks where: the record must never take the place of the file
    // or library record that was open before.
    m_files.SetState({});
    m_searchResultPosition = -1;
    m_record.ReadOnly = false;
    m_record.header = imported.header;
    CopyTree(m_record.rootmovenode(), imported.rootmovenode());
    m_record.ValidateTree();
    m_record.SetModified(true);
    emit recordLoaded();
    emit fileStateChanged();
}

// Runs in this order: importer check, folder dialog (an empty answer cancels), opening the library
// without creating it, listing the files, and then the import. The progress dialog opens at the
// first callback, and the library is closed before finishImport announces the change.
TRecordImportCounts TRecordSession::ImportFolder(int number, const QString& library)
{
    TXQImport* importer = m_importers.Importer(number);
    if (!importer || importer->IsTextless())
        return {};
    const QString folder = m_dialogs.FolderName(text(u"请选择文件夹", u"請選擇資料夾"), DialogFolder());
    if (folder.isEmpty())
        return {};
    const QString caption = text(u"导入", u"匯入") + importer->GetName();
    TDVL target;
    if (!openImportTarget(target, library, caption, false))
        return {};
    const QStringList files = ImportFolderFiles(folder);
    std::unique_ptr<TMainFormDialogs::TProgress> progress;
    bool cancelled = false;
    TRecordImportOptions options;
    options.titleWithExtension = true;
    options.progress = [&](int done, int total) {
        if (!progress)
            progress = m_dialogs.StartProgress(caption, text(u"棋谱正在导入中,请稍候...", u"棋譜正在匯入中,請稍候..."), total);
        // Once Step returns false, cancelled stays true.
        cancelled = !progress->Step(done) || cancelled;
    };
    options.cancelled = [&] { return cancelled; };
    TImportFileSource source(*importer);
    const TRecordImportCounts counts = ImportRecordFiles(target, source, files, options);
    target.Close();
    progress.reset();
    finishImport(caption, counts, library);
    return counts;
}

// Waits up to LibraryWaitMs. A library held by another program gets a different warning from one
// that cannot be opened or is damaged.
bool TRecordSession::openImportTarget(TDVL& target, const QString& library, const QString& caption, bool create)
{
    target.FileName = library;
    if (OpenLibraryWaiting(target, create, LibraryWaitMs) == lsOK)
        return true;
    message(caption,
            target.HeldByAnother()
                ? text(u"另一个程序正在使用棋库 %1，请稍后再试。", u"另一個程式正在使用棋庫 %1，請稍後再試。").arg(library)
                : text(u"棋库 %1 无法打开或已损坏。", u"棋庫 %1 無法開啟或已損壞。").arg(library),
            TMainFormDialogs::TIcon::Warning);
    return false;
}

// The library is announced only when records were added or replaced. The report always uses the
// information icon, even when some records failed.
void TRecordSession::finishImport(const QString& caption, const TRecordImportCounts& counts, const QString& library)
{
    if (counts.added + counts.replaced > 0)
        AnnounceLibraryChanged(library);
    QString report = text(u"已将 %1 局棋谱导入棋库 %2。", u"已將 %1 局棋譜匯入棋庫 %2。").arg(counts.added).arg(library);
    if (counts.replaced > 0)
        report += text(u"\r\n%1 局取代了棋库中相同的棋谱。", u"\r\n%1 局取代了棋庫中相同的棋譜。").arg(counts.replaced);
    if (counts.failed > 0)
        report += text(u"\r\n%1 局无法读取，未导入。", u"\r\n%1 局無法讀取，未匯入。").arg(counts.failed);
    if (counts.cancelled)
        report += text(u"\r\n导入已取消。", u"\r\n匯入已取消。");
    message(caption, report, TMainFormDialogs::TIcon::Information);
}

TRecordSession::TExportResult TRecordSession::ExportRecord(int number)
{
    TXQExport* exporter = m_exporters.Exporter(number);
    // An unknown exporter number gives a default-constructed result.
    if (!exporter)
        return {};
    return {exporter->GetOutputKind(), exporter->Export(m_record)};
}

// Opens the library read only and returns an empty string, with no message, when it does not open.
// A record that fails to read or to validate is skipped without notice. Each exported record is
// followed by a blank line made of CRLF pairs.
QString TRecordSession::ExportLibraryRecords(int number, const QString& library, const QList<int>& indexes)
{
    TXQExport* exporter = m_exporters.Exporter(number);
    if (!exporter)
        return QString();
    TDVL source;
    source.FileName = library;
    source.ReadOnly = true;
    if (OpenLibraryWaiting(source, false, LibraryWaitMs) != lsOK)
        return QString();
    QString result;
    for (const int index : indexes) {
        TMoveManage record;
        record.KeepsUndo = false;
        record.language = m_language;
        if (!source.ReadRecord(index, record.header, record.rootmovenode()) || !record.ValidateTree())
            continue;
        result += exporter->Export(record) + QStringLiteral("\r\n\r\n");
    }
    source.Close();
    return result;
}

} // namespace dv
