/*
 * Opens an existing library for writing and runs the record import into it, wiring an optional
 * progress window to the import's progress and cancel callbacks.
 */
#include "LibraryRecordImport.h"

#include "TransferProgress.h"

#include <algorithm>
#include <memory>

namespace dv {

TLibraryRecordImport ImportRecordFilesToLibrary(const QString& libraryPath, const TFileCtrlManage& registry,
                                                const QStringList& files, TTransferProgress* progress,
                                                const QString& caption, const QString& info)
{
    TLibraryRecordImport result;
    if (libraryPath.isEmpty())
        return result;
    TDVL library;
    library.FileName = libraryPath;
    if (library.Open(false) != lsOK)
        return result;
    result.opened = true;
    TRecordImportOptions options;
    if (progress) {
        // The throttle is held by shared pointer, so every copy of the lambda shares one timer;
        // calls between its due times are dropped.
        auto throttle = std::make_shared<TProgressThrottle>();
        options.progress = [=](int done, int total) {
            if (!throttle->Due())
                return;
            progress->SetPosition(done);
            // std::max keeps an empty list from dividing by zero: 3 done of 12 shows 25%, and a
            // total of 0 divides by 1.
            progress->SetCaption(caption + QStringLiteral(" - %1%").arg(qint64(done) * 100 / std::max(total, 1)));
            progress->SetInfo(info + QStringLiteral("%1 / %2").arg(done).arg(total));
        };
        options.cancelled = [progress] { return progress->Cancelled(); };
    }
    result.counts = ImportRecordFiles(library, registry, files, options);
    return result;
}

} // namespace dv
