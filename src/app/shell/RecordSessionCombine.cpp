// The record session's clipboard, combination and split commands: what the
// record manager does, with the messages, sounds, progress and reports
// around it.

#include "RecordSession.h"

#include "library/LibraryCombination.h"
#include "record/RecordClipboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMimeData>

namespace dv {

// Builds the clipboard data from the whole open record and always plays the success sound. The
// record is left unchanged, and a read-only record can still be copied.
std::unique_ptr<QMimeData> TRecordSession::CopyRecord()
{
    auto data = RecordMimeData(m_record);
    emit commandSound(true);
    return data;
}

// Returns null with no sound when the record cannot be cut or is read only. The mime data is built
// from the record before CutContinuations runs, so it is taken from the record as it stood before
// the cut.
std::unique_ptr<QMimeData> TRecordSession::CutRecord()
{
    if (!m_record.CanCut() || !m_record.IsEditable())
        return nullptr;
    auto data = RecordMimeData(m_record);
    m_record.CutContinuations();
    return data;
}

// A read-only record refuses every paste at once, with no sound and no message. A paste of moves
// that carries plain text and no record data goes to PasteMoveList. Any other paste first reads a
// record from the data, and on a failed read the reader's error becomes LastError so that the
// warning below can show it. Every kind except All warns on failure, under a caption that names
// the kind.
bool TRecordSession::PasteRecord(TPasteKind kind, const QMimeData* data)
{
    if (!m_record.IsEditable())
        return false;
    // Without a record, a paste of moves takes the text: a move list
    // copied from a page or another program.
    const bool moveText = kind == TPasteKind::Moves && data && !HasRecordData(data) && data->hasText();
    QString error;
    // For move text nothing is read and source stays null. Otherwise a failed read leaves source
    // null and fills error.
    const auto source = moveText ? nullptr : ReadRecordMimeData(data, m_language, error);
    bool done = false;
    if (moveText) {
        done = m_record.PasteMoveList(data->text());
    } else if (!source) {
        m_record.LastError = error;
    } else {
        // Cleared so that a stale error from an earlier command is not shown when the paste below
        // fails.
        m_record.LastError.clear();
        switch (kind) {
        case TPasteKind::Moves: done = m_record.PasteMovesFrom(*source); break;
        case TPasteKind::Combination: done = m_record.PasteCombinationFrom(*source); break;
        case TPasteKind::Property: done = m_record.PastePropertyFrom(*source); break;
        case TPasteKind::Override: done = m_record.PasteOverrideFrom(*source); break;
        case TPasteKind::All: done = m_record.PasteAllFrom(*source); break;
        }
    }
    emit commandSound(done);
    // A failed paste of All returns here, so it gets only the failure sound and no message.
    if (done || kind == TPasteKind::All)
        return done;
    QString caption;
    switch (kind) {
    case TPasteKind::Moves: caption = text(u"粘贴失败", u"貼上失敗"); break;
    case TPasteKind::Combination: caption = text(u"合并失败", u"合併失敗"); break;
    case TPasteKind::Property: caption = text(u"属性粘贴失败", u"內容貼上失敗"); break;
    case TPasteKind::Override: caption = text(u"覆盖粘贴失败", u"覆蓋貼上失敗"); break;
    case TPasteKind::All: break;
    }
    message(caption, m_record.LastError, TMainFormDialogs::TIcon::Warning);
    return false;
}

bool TRecordSession::PasteFENText(const QString& fen)
{
    const bool done = m_record.PasteFEN(fen);
    emit commandSound(done);
    return done;
}

bool TRecordSession::GatherSameBoardNodes(bool move)
{
    // When move is true the nodes that share a board are moved; otherwise they are copied.
    const bool done = move ? m_record.MoveSameBoardNodes() : m_record.CopySameBoardNodes();
    emit commandSound(done);
    return done;
}

void TRecordSession::MergeSymmetricMoves() { m_record.MergeSymmetricMoves(); }

// Every combination command passes through this check. On a read-only record it plays the failure
// sound, and the caller then returns an empty outcome.
bool TRecordSession::combinationAllowed()
{
    if (m_record.IsEditable())
        return true;
    emit commandSound(false);
    return false;
}

// Used by the library combinations. The callback handed to run opens the progress dialog at its
// first call, sized by that call's count, and then returns Step's answer to run. The third
// argument, the failure count, is ignored. The dialog is closed before the report is shown.
TCombineOutcome TRecordSession::runCombination(const QString& caption, int total,
                                               const std::function<TCombineOutcome(const TCombineProgress&)>& run)
{
    if (!combinationAllowed())
        return {};
    // Checked after combinationAllowed, so a read-only record still plays the failure sound when
    // the list is empty. An empty list opens no dialog and shows no report.
    if (total == 0)
        return {};
    // Started at the first source, when the number of sources (records of
    // libraries, games of files) is known.
    std::unique_ptr<TMainFormDialogs::TProgress> progress;
    const TCombineOutcome outcome = run([&](int index, int count, int) {
        if (!progress)
            progress = m_dialogs.StartProgress(caption, text(u"棋谱正在合并中,请稍候...", u"棋譜正在合併中,請稍候..."), count);
        return progress->Step(index);
    });
    progress.reset();
    reportCombination(caption, outcome);
    return outcome;
}

void TRecordSession::reportCombination(const QString& caption, const TCombineOutcome& outcome)
{
    // Nothing is reported for a cancelled combination or for one with no failures. Otherwise the
    // refused names and the unreadable names each form a section, joined by CRLF line breaks, with
    // a blank line between the sections.
    if (outcome.cancelled || outcome.failures() == 0)
        return;
    QString report;
    if (!outcome.refused.isEmpty())
        report += text(u"下列棋谱合并失败，可能是初始盘面不同造成的：", u"下列棋譜合併失敗，可能是初始盤面不同造成的：") +
                  QStringLiteral("\r\n\r\n") + outcome.refused.join(QStringLiteral("\r\n"));
    if (!outcome.unreadable.isEmpty()) {
        if (!report.isEmpty())
            report += QStringLiteral("\r\n\r\n");
        report += text(u"下列棋谱无法读取或含有错误的行棋，已跳过：", u"下列棋譜無法讀取或含有錯誤的行棋，已跳過：") +
                  QStringLiteral("\r\n\r\n") + outcome.unreadable.join(QStringLiteral("\r\n"));
    }
    m_dialogs.ShowOutput(caption, report);
}

// Opens no progress dialog. Its callback always returns true, so nothing here stops the run. The
// window caption is cleared afterwards, and the report follows.
TCombineOutcome TRecordSession::CombineFiles(const QStringList& files, const TCombineOptions& options)
{
    if (!combinationAllowed())
        return {};
    if (files.isEmpty())
        return {};
    // The window's caption tells the progress, at the first file and every
    // thousandth, and the window's events run between the files.
    const TCombineOutcome outcome = CombineRecordFiles(m_record, files, options, [&](int index, int total, int failures) {
        // The index is zero-based and the caption counts from one. Index 0 shows "1/total", index
        // 999 shows "1000/total" and index 1999 shows "2000/total".
        if (index == 0 || (index + 1) % 1000 == 0)
            emit combinationCaption(text(u"合并棋谱进行中 - [", u"合併棋譜進行中 - [") +
                                    QStringLiteral("%1/%2/%3] - Dorvanta").arg(index + 1).arg(total).arg(failures));
        QCoreApplication::processEvents();
        return true;
    });
    emit combinationCaption(QString());
    reportCombination(text(u"合并棋谱", u"合併棋譜"), outcome);
    return outcome;
}

TCombineOutcome TRecordSession::CombineFolder(const QString& folder, const TCombineOptions& options)
{
    if (!combinationAllowed())
        return {};
    const QString caption = text(u"合并棋谱", u"合併棋譜");
    // The dialog opens with a total of 0 while the folder is searched. If no files are found, the
    // dialog is destroyed on return and no report is shown.
    auto progress = m_dialogs.StartProgress(caption, text(u"查找待合并的棋谱文件", u"尋找待合併的棋譜檔案"), 0);
    const QStringList files = RecordFilesBelow(folder);
    if (files.isEmpty())
        return {};
    progress->SetTotal(int(files.size()));
    // After the first file at once, then at most once a second.
    QElapsedTimer shown;
    // The product done * 100 is taken in qint64 so that it cannot overflow int. For example, done
    // 250 of total 1000 shows "25%", and done 30,000,000 would give 3,000,000,000, which is past
    // the int limit.
    const auto show = [&](int done, int total, int failures) {
        progress->SetTexts(caption + QStringLiteral(" - %1%").arg(qint64(done) * 100 / total),
                           text(u"合并棋谱进行中 - [ 总计:", u"合併棋譜進行中 - [ 總計:") + QString::number(total) +
                               text(u" / 进度:", u" / 進度:") + QString::number(done) +
                               text(u" / 失败:", u" / 失敗:") + QString::number(failures) + QStringLiteral(" ]"));
        shown.start();
    };
    const TCombineOutcome outcome = CombineRecordFiles(m_record, files, options, [&](int index, int total, int failures) {
        // Index 0 never updates the texts. The next call shows at once because shown is not yet
        // valid, and after that the texts are updated only once more than 1000 ms have passed
        // since the last update. Step still runs for every file.
        if (index > 0 && (!shown.isValid() || shown.elapsed() > 1000))
            show(index, total, failures);
        return progress->Step(index);
    });
    progress.reset();
    reportCombination(caption, outcome);
    return outcome;
}

TCombineOutcome TRecordSession::CombineLibraries(const QStringList& libraries, const TCombineOptions& options)
{
    // The total is the number of libraries, so an empty list returns an empty outcome with no
    // dialog.
    return runCombination(text(u"合并棋谱", u"合併棋譜"), int(libraries.size()), [&](const TCombineProgress& progress) {
        return dv::CombineLibraryRecords(m_record, libraries, options, progress);
    });
}

TCombineOutcome TRecordSession::CombineLibraryRecords(const QString& library, const std::vector<int>& indexes,
                                                      const TCombineOptions& options)
{
    // The total is the number of selected indexes, so an empty selection returns an empty outcome.
    return runCombination(text(u"合并棋谱", u"合併棋譜"), int(indexes.size()), [&](const TCombineProgress& progress) {
        return CombineLibraryEntries(m_record, library, indexes, options, progress);
    });
}

// If the library does not open, the user is warned and nothing else happens. Otherwise the library
// is announced as changed only when records were added. Any failure gives an error message whose
// total is added plus failed; with no failures the user gets a completion message.
TSplitResult TRecordSession::SplitRecord(const QString& library)
{
    const QString caption = text(u"拆分", u"拆分");
    const TSplitResult result = SplitIntoLibrary(m_record, library, m_language);
    if (!result.opened) {
        message(caption, text(u"DVL棋库文件打开失败.", u"DVL棋庫檔案開啟失敗."), TMainFormDialogs::TIcon::Warning);
        return result;
    }
    if (result.added > 0)
        AnnounceLibraryChanged(library);
    if (result.failed > 0)
        message(caption,
                text(u"拆分棋谱时有 %1 局未能写入棋库 %2（共 %3 局）。", u"拆分棋譜時有 %1 局未能寫入棋庫 %2（共 %3 局）。")
                    .arg(result.failed)
                    .arg(library)
                    .arg(result.added + result.failed),
                TMainFormDialogs::TIcon::Error);
    else
        message(caption, text(u"拆分棋谱操作完成.", u"拆分棋譜操作完成."), TMainFormDialogs::TIcon::Information);
    return result;
}

} // namespace dv
