#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

class TFileCtrlManage;
class TTransferProgress;
class TXQFile;

enum class TOverwriteAnswer { Yes, No, Cancel };

struct TRecordExportResult {
    bool opened = false;
    QStringList written; // the files made, in order
    int skipped = 0;     // records that did not read or check out, or whose file was declined or failed
    bool cancelled = false;
};

// Writes the records at `indexes` of the library as files of `format` into
// `folder`: title + extension, or title + " " + GUID + extension when that
// is taken; when that is taken too, `askOverwrite` decides (no answer given:
// the record is skipped). Titles become file names inside the folder (see
// ValidFileName): no title writes outside it, and a name that is taken is
// written only after a Yes. DVR files are the stored bytes unchanged;
// other formats are written from the checked record without its
// navigation state through `registry`.
TRecordExportResult ExportRecordFiles(const QString& library, const QList<int>& indexes, const QString& folder,
                                      TXQFile& format, TFileCtrlManage& registry,
                                      const std::function<TOverwriteAnswer(const QString& file)>& askOverwrite = {},
                                      TTransferProgress* progress = nullptr);

// The extension a format writes (".pgn" for "*.pgn"), from its first mask.
QString FormatExtension(const TXQFile& format);

} // namespace dv
