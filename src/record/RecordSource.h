#pragma once

#include "MoveManage.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace dv {

// Records that lines are taken from (the clipboard, a file, a library
// entry's stream), each read into a temporary manager without undo and
// validated: a record with a move the rules refuse is no source at all.
// The source stands at its stored position (`lastpos`).

// Null unless the DVR bytes give a whole, legal record.
std::unique_ptr<TMoveManage> ReadRecordFromBytes(QByteArrayView dvr, TLanguage language);
std::unique_ptr<TMoveManage> ReadRecordFromStream(QIODevice& stream, TLanguage language);
// Any readable record format by the name's extension; libraries are not
// record files here.
std::unique_ptr<TMoveManage> ReadRecordFile(const QString& fileName, TLanguage language);

} // namespace dv
