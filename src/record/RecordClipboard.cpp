/*
 * Packs the whole record for the clipboard as DVR bytes under the private MIME type, plus plain
 * text, and reads such data back into a separate validated record. The text starts with the
 * current position's FEN and continues with the move-list rows.
 */
#include "RecordClipboard.h"

#include "RecordSource.h"

#include "formats/XQDVRFile.h"

#include <QMimeData>

namespace dv {

QString RecordMimeType() { return QStringLiteral("application/x-qt-windows-mime;value=\"CF_DORVANTA\""); }

std::unique_ptr<QMimeData> RecordMimeData(TMoveManage& record)
{
    record.header.lastpos = record.no();
    auto data = std::make_unique<QMimeData>();
    data->setData(RecordMimeType(), TXQDVRFile().SaveToBytes(record.header, record.rootmovenode()));
    QStringList lines{record.GetCurrentFEN()};
    const QStringList rows = record.MoveListRows();
    // Row 0 is the start marker, so it is skipped. Each move row is trimmed and loses its comment
    // mark.
    for (qsizetype i = 1; i < rows.size(); ++i)
        lines << rows[i].trimmed().remove(QStringLiteral(" @"));
    data->setText(lines.join(QStringLiteral("\r\n")));
    return data;
}

bool HasRecordData(const QMimeData* data) { return data && data->hasFormat(RecordMimeType()); }

std::unique_ptr<TMoveManage> ReadRecordMimeData(const QMimeData* data, TLanguage language, QString& error)
{
    const bool traditional = language == lgTraditional;
    if (!HasRecordData(data)) {
        error = traditional ? QStringLiteral("剪貼簿中的資料格式有錯誤。") : QStringLiteral("剪贴板中的数据格式有错误。");
        return nullptr;
    }
    const QByteArray bytes = data->data(RecordMimeType());
    // A whole record with only legal moves, or nothing; the two failures
    // are told apart for the user.
    auto source = ReadRecordFromBytes(bytes, language);
    if (source)
        return source;
    // When the full read fails, the bytes are parsed again on their own. If that parse also fails
    // the data is reported as malformed; otherwise the record failed validation.
    TXQDataHeader header;
    auto root = NewRootNode();
    if (TXQDVRFile().LoadFromBytes(bytes, header, *root) != xrOK)
        error = traditional ? QStringLiteral("剪貼簿中的資料格式有錯誤。") : QStringLiteral("剪贴板中的数据格式有错误。");
    else
        error = traditional ? QStringLiteral("剪貼簿中的資料解析失敗。") : QStringLiteral("剪贴板中的数据解析失败。");
    return nullptr;
}

} // namespace dv
