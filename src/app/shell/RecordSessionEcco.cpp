// Opening codes of a whole library worked out anew from the library page.

#include "RecordSession.h"

#include "library/LibraryOpenWait.h"

namespace dv {

// Opens the library without creating it, and opens the progress dialog at the first progress
// callback. Once Step returns false, cancelled stays true because of the or with its old value.
// The library is closed before it is announced as changed.
TLibraryEccoCounts TRecordSession::ClassifyLibrary(const QString& library)
{
    const QString caption = text(u"重新计算开局编码", u"重新計算開局編碼");
    TDVL target;
    if (!openImportTarget(target, library, caption, false))
        return {};
    std::unique_ptr<TMainFormDialogs::TProgress> progress;
    bool cancelled = false;
    TLibraryEccoOptions options;
    options.progress = [&](int done, int total) {
        if (!progress)
            progress = m_dialogs.StartProgress(caption, text(u"正在计算开局编码,请稍候...", u"正在計算開局編碼,請稍候..."), total);
        cancelled = !progress->Step(done) || cancelled;
    };
    options.cancelled = [&] { return cancelled; };
    const TLibraryEccoCounts counts = ClassifyLibraryRecords(target, options);
    target.Close();
    progress.reset();
    if (counts.changed > 0)
        AnnounceLibraryChanged(library);
    QString report = text(u"棋库 %1 的 %2 局棋谱中，%3 局的开局编码已更新。", u"棋庫 %1 的 %2 局棋譜中，%3 局的開局編碼已更新。")
                         .arg(library)
                         .arg(counts.records)
                         .arg(counts.changed);
    if (counts.failed > 0)
        report += text(u"\r\n%1 局无法读取或写入，未更新。", u"\r\n%1 局無法讀取或寫入，未更新。").arg(counts.failed);
    if (counts.cancelled)
        report += text(u"\r\n已取消。", u"\r\n已取消。");
    // The warning icon is used only when some records failed; a cancelled run with no failures
    // still gets the information icon.
    message(caption, report, counts.failed > 0 ? TMainFormDialogs::TIcon::Warning : TMainFormDialogs::TIcon::Information);
    return counts;
}

} // namespace dv
