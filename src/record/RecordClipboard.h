#pragma once

#include "MoveManage.h"

#include <QString>

#include <memory>

class QMimeData;

namespace dv {

// The whole-record clipboard data: the record as a DVR stream under the
// program's private format, and beside it plain text (the FEN of the current
// position and the selected line's moves) for other programs. Built and read
// here without the window system; the window puts it on the clipboard.

// The private format's MIME type; on Windows it is the named clipboard
// format "CF_DORVANTA".
QString RecordMimeType();

// The record's data; its `lastpos` becomes the current move number first,
// so that a reader stands where the copier stood.
std::unique_ptr<QMimeData> RecordMimeData(TMoveManage& record);

bool HasRecordData(const QMimeData* data);

// The record in the data, validated, or null with the reason in `error`
// (data from any process: damaged bytes are a message, never a crash).
std::unique_ptr<TMoveManage> ReadRecordMimeData(const QMimeData* data, TLanguage language, QString& error);

} // namespace dv
