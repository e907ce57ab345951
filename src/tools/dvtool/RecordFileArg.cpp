/*
 * Loads the first game of a record file through a newly made format registry. It fills
 * LoadedRecord with the format's description, the game count and the node counts before and after
 * the tree check. It also supplies the texts for dropped moves and for format failures.
 */
#include "RecordFileArg.h"

#include "Registry.h"
#include "formats/FileCtrlManage.h"

#include <QFileInfo>

namespace dv::tool {

bool loadRecordFile(const QString& path, TMoveManage& record, LoadedRecord& loaded, QString& error)
{
    const auto registryOwner = makeRegistry();
    TFileCtrlManage& registry = *registryOwner;
    registry.SetFileName(path);
    TXQFile* format = registry.FindFormat(true);
    if (format)
        loaded.formatDescription = format->GetFilterText(lgSimplified);

    record.KeepsUndo = false;
    record.NewRecord();
    if (!registry.LoadRecord(record.header, record.rootmovenode(), error)) {
        // An empty error from LoadRecord is taken to mean no format read the file. Otherwise the
        // found format's detail, if any, is appended after a space.
        if (error.isEmpty())
            error = QStringLiteral("no record format reads '%1' files").arg(QFileInfo(path).suffix());
        else if (format && !format->LastErrorDetail().isEmpty())
            error += QLatin1Char(' ') + format->LastErrorDetail();
        return false;
    }
    // Without a found format, the game count comes from the registry instead.
    loaded.games = format ? format->GameCount(path) : registry.RecordCount();
    loaded.nodesRead = record.NodeCount();
    // Checking the moves also recomputes values a saving program sets (the
    // opening code, the no-capture counter); a tool shows and keeps the
    // file's own.
    const TXQDataHeader asRead = record.header;
    record.ValidateTree();
    record.header = asRead;
    // A nodesKept below nodesRead shows that ValidateTree removed moves.
    loaded.nodesKept = record.NodeCount();
    return true;
}

QString droppedMovesMessage() { return QStringLiteral("棋谱文件解析发现错误，出错的行棋已被丢弃。"); }

QString formatFailureMessage(const TXQFile& format, TXQFileResult result)
{
    const QString detail = format.LastErrorDetail();
    const QString text = GetXQFileErrorText(result, lgSimplified);
    return detail.isEmpty() ? text : text + QLatin1Char(' ') + detail;
}

} // namespace dv::tool
