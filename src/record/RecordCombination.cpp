#include "RecordCombination.h"

#include "RecordSource.h"

#include "core/InternalError.h"
#include "formats/FileCtrlManage.h"

namespace dv {

TCombineOutcome CombineRecordFiles(TMoveManage& record, const QStringList& files, const TCombineOptions& options,
                                   const TCombineProgress& progress)
{
    TCombineOutcome outcome;
    record.EditAsOneStep([&] {
        const int total = int(files.size());
        for (int i = 0; i < total; ++i) {
            if (progress && !progress(i, total, outcome.failures())) {
                outcome.cancelled = true;
                break;
            }
            const QString& file = files[i];
            try {
                auto source = ReadRecordFile(file, record.language);
                if (!source)
                    outcome.unreadable << file;
                else if (record.CombineFrom(*source, std::clamp(options.limit, 0, 99), options.annotate, file))
                    ++outcome.combined;
                else
                    outcome.refused << file;
            } catch (const EInternalError&) {
                // One damaged file does not end a run over thousands.
                outcome.unreadable << file;
            }
        }
        record.header.recordresult = 4;
    });
    return outcome;
}

QStringList RecordFilesBelow(const QString& folder)
{
    QStringList files;
    TFileCtrlManage().ListRecordFiles(folder, files, true);
    return files;
}

} // namespace dv
