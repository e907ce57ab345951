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
    if (TXQFile* format = registry.FindFormat(true))
        loaded.formatDescription = format->GetFilterText(lgSimplified);

    record.KeepsUndo = false;
    record.NewRecord();
    if (!registry.LoadRecord(record.header, record.rootmovenode(), error)) {
        if (error.isEmpty())
            error = QStringLiteral("no record format reads '%1' files").arg(QFileInfo(path).suffix());
        return false;
    }
    loaded.nodesRead = record.NodeCount();
    // Checking the moves also recomputes values a saving program sets (the
    // opening code, the no-capture counter); a tool shows and keeps the
    // file's own.
    const TXQDataHeader asRead = record.header;
    record.ValidateTree();
    record.header = asRead;
    loaded.nodesKept = record.NodeCount();
    return true;
}

QString droppedMovesMessage() { return QStringLiteral("棋谱文件解析发现错误，出错的行棋已被丢弃。"); }

} // namespace dv::tool
