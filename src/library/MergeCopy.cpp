/*
 * Copies the stored bytes of every record of several source libraries into one target library,
 * which is opened or created once. Counts copies, failed records and sources that did not open.
 * The bar advances per source, and cancelling is checked for each source and each record.
 */
#include "MergeCopy.h"

#include "DVLrw.h"
#include "LibraryPaths.h"
#include "TransferProgress.h"

namespace dv {

TMergeCopyResult MergeCopy(const QStringList& sourceList, const QString& target, TTransferProgress* shown)
{
    // Without a window NoProgress() is used, so the code below calls the progress without null
    // checks.
    TTransferProgress& progress = shown ? *shown : NoProgress();
    TMergeCopyResult result;
    const QStringList sources = BeginCopyInto(progress, QStringLiteral("合并复制棋谱"), sourceList, target);
    progress.SetMaximum(int(sources.size()));

    TDVL to;
    to.FileName = target;
    if (to.Open(true) != lsOK)
        return result;
    result.targetOpened = true;
    TProgressThrottle throttle;
    for (qsizetype k = 0; k < sources.size() && !result.cancelled; ++k) {
        progress.SetPosition(int(k + 1));
        TDVL from;
        from.FileName = sources[k];
        from.ReadOnly = true;
        if (from.Open(false) != lsOK) {
            ++result.sourcesMissed;
            // A source that does not open still gives the user a chance to cancel before the next
            // one.
            result.cancelled = progress.Cancelled();
            continue;
        }
        for (int i = 0; i < from.RecordCount(); ++i) {
            if (progress.Cancelled()) {
                result.cancelled = true;
                break;
            }
            QByteArray bytes;
            if (from.ReadRecordBytes(i, bytes) && to.AddRecordBytes(bytes))
                ++result.copied;
            else
                ++result.failed;
            if (throttle.Due())
                progress.SetInfo(QStringLiteral("复制进行中 - [ 棋库总计:%1 / 已复制棋库:%2 / 已复制棋谱:%3 ]")
                                     .arg(sources.size())
                                     .arg(k)
                                     .arg(result.copied));
        }
    }
    return result;
}

} // namespace dv
