/*
 * Runs the search page's commands that work on selected results one record at a time.
 * ResultBatchTexts gives each kind's texts in the chosen script. RunResultBatch keeps the rows
 * that are valid result indices, copies their results, and sorts them by library and GUID. It then
 * walks them with one TDVL, reopening only when the library name changes (ignoring case), and
 * hands each step the open library or null. The walk stops at cancellation or at the first
 * exception a step raises.
 */
#include "SearchResultBatch.h"

#include "CatalogText.h"

#include "core/InternalError.h"
#include "library/DVLrw.h"
#include "library/TransferProgress.h"

#include <algorithm>
#include <exception>

namespace dv {

TResultBatchTexts ResultBatchTexts(TResultBatchKind kind, TLanguage language)
{
    // CatalogText picks the simplified or traditional form by `language`.
    const auto t = [language](const char16_t* simplified, const char16_t* traditional) {
        return CatalogText(language, simplified, traditional);
    };
    switch (kind) {
    case TResultBatchKind::Combine:
        return {t(u"合并棋谱", u"合並棋譜"), t(u"处理待合并的棋谱", u"處理待合並的棋譜"),
                t(u"排序待合并的棋谱", u"排序待合並的棋譜"), t(u"合并棋谱 - ", u"合並棋譜 - "),
                t(u"正在合并棋谱 - [ 总计:", u"正在合並棋譜 - [ 總計:")};
    case TResultBatchKind::Copy:
        return {t(u"复制棋谱", u"復制棋譜"), t(u"处理待复制的棋谱", u"處理待復制的棋譜"),
                t(u"排序待复制的棋谱", u"排序待復制的棋譜"), t(u"复制棋谱 - ", u"復制棋譜 - "),
                t(u"正在复制棋谱 - [ 总计:", u"正在復制棋譜 - [ 總計:")};
    // Delete leaves the switch for the return below, which also serves any value outside the
    // enumeration.
    case TResultBatchKind::Delete:
        break;
    }
    return {t(u"删除棋谱", u"刪除棋譜"), t(u"处理待删除的棋谱", u"處理待刪除的棋譜"), t(u"排序待删除的棋谱", u"排序待刪除的棋譜"),
            t(u"删除棋谱 - ", u"刪除棋譜 - "), t(u"正在删除棋谱 - [ 总计:", u"正在刪除棋譜 - [ 總計:")};
}

QString ResultBatchCaption(const TResultBatchTexts& texts, int total, int done)
{
    // done × 100 is computed in 64 bits so large counts cannot overflow: 37 of 200 gives 18%. A
    // total of zero shows 100%.
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
    return texts.captionPrefix + QString::number(percent) + u'%';
}

QString ResultBatchLine(const TResultBatchTexts& texts, TLanguage language, int total, int done, int failed)
{
    return texts.running + QString::number(total) + CatalogText(language, u" / 进度:", u" / 進度:") +
           QString::number(done) + CatalogText(language, u" / 失败:", u" / 失敗:") + QString::number(failed) +
           QStringLiteral(" ]");
}

TResultBatchOutcome RunResultBatch(const TDVASearch& search, const QList<int>& rows, const TResultBatch& batch,
                                   TTransferProgress& progress)
{
    const TResultBatchTexts texts = ResultBatchTexts(batch.kind, batch.language);
    TResultBatchOutcome outcome;
    const int count = search.GetResultCount();
    QList<int> valid;
    // Rows outside the current results are dropped and counted nowhere; duplicate rows are kept
    // and visited twice.
    for (const int row : rows)
        if (row >= 0 && row < count)
            valid << row;
    outcome.total = int(valid.size());
    progress.SetCaption(texts.name);
    progress.SetInfo(texts.processing);
    progress.SetMaximum(outcome.total);
    std::vector<TResultBatchItem> items;
    items.reserve(valid.size());
    for (const int row : valid) {
        TResultBatchItem item;
        item.row = row;
        search.GetResult(row, item.result);
        items.push_back(std::move(item));
    }
    progress.SetInfo(texts.sorting);
    // A stable sort keeps equal items in selection order. Grouping names without regard to case
    // keeps each library's results contiguous, so it opens once.
    std::stable_sort(items.begin(), items.end(), [](const TResultBatchItem& a, const TResultBatchItem& b) {
        const int byLibrary = a.result.library.compare(b.result.library, Qt::CaseInsensitive);
        return byLibrary != 0 ? byLibrary < 0 : a.result.guid < b.result.guid;
    });

    TDVL library;
    bool opened = false;
    // `tried` forces the first open, even when the first result's library name equals the
    // still-empty FileName.
    bool tried = false;
    TProgressThrottle throttle;
    for (const TResultBatchItem& item : items) {
        if (progress.Cancelled()) {
            outcome.cancelled = true;
            break;
        }
        const TDVASearchResult& result = item.result;
        if (!tried || library.FileName.compare(result.library, Qt::CaseInsensitive) != 0) {
            library.Close();
            library.FileName = result.library;
            library.ReadOnly = !batch.writes;
            // A library that fails to open is not tried again for its following results; their
            // steps get null.
            opened = library.Open(false) == lsOK;
            tried = true;
            if (opened) {
                outcome.libraries << result.library;
                if (batch.opened)
                    batch.opened(result.library);
            }
        }
        ++outcome.visited;
        try {
            if (batch.step(opened ? &library : nullptr, result))
                outcome.done.push_back(item.row);
        } catch (const EInternalError& e) {
            outcome.error = e.message();
        } catch (const std::exception& e) {
            outcome.error = QString::fromLocal8Bit(e.what());
        }
        // The loop stops here, before the progress shows this record.
        if (!outcome.error.isEmpty())
            break;
        // The bar follows every record; redrawing the texts after each would
        // cost more than the records.
        if (outcome.visited == 1 || throttle.Due()) {
            progress.SetCaption(ResultBatchCaption(texts, outcome.total, outcome.visited));
            progress.SetInfo(ResultBatchLine(texts, batch.language, outcome.total, outcome.visited, outcome.failed()));
        }
        progress.SetPosition(outcome.visited);
    }
    // Closes the last library opened.
    library.Close();
    return outcome;
}

} // namespace dv
