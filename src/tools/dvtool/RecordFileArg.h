#pragma once

#include "formats/XQFile.h"
#include "record/MoveManage.h"

#include <QString>

namespace dv::tool {

// A record file read through the format registry into a record manager.
struct LoadedRecord {
    QString formatDescription;
    int nodesRead = 0; // the tree as the file held it, root included
    int nodesKept = 0; // after the moves the rules refuse were dropped
    int games = 1;     // games the file holds; the first was loaded
};

// Loads the file (its first game) and checks its moves; the header stays as
// the file gave it. On failure `error` holds the message to print, with the
// format's detail when it gives one.
bool loadRecordFile(const QString& path, TMoveManage& record, LoadedRecord& loaded, QString& error);

// The message the program shows when moves were dropped.
QString droppedMovesMessage();

// The message for a failed load or save by `format`: the result's text,
// then what the format adds (LastErrorDetail).
QString formatFailureMessage(const TXQFile& format, TXQFileResult result);

} // namespace dv::tool
