#pragma once

#include "record/MoveManage.h"

#include <QString>

namespace dv::tool {

// A record file read through the format registry into a record manager.
struct LoadedRecord {
    QString formatDescription;
    int nodesRead = 0; // the tree as the file held it, root included
    int nodesKept = 0; // after the moves the rules refuse were dropped
};

// Loads the file and checks its moves; the header stays as the file gave it.
// On failure `error` holds the message to print.
bool loadRecordFile(const QString& path, TMoveManage& record, LoadedRecord& loaded, QString& error);

// The message the program shows when moves were dropped.
QString droppedMovesMessage();

} // namespace dv::tool
