#pragma once

#include <QString>

namespace dv {

// The batch operations of the library page that run a judgement or filter
// script over records.
enum class TBatchOperation { FolderCopy, Copy, Delete, Filter, Select };

// What an operation shows (simplified characters; the window converts them
// for the traditional interface).
struct TBatchTexts {
    QString title;     // caption prefix, before the script name
    QString preparing; // the info line before the first record
    QString progress;  // the info line's prefix while records are visited
    QString endCaption; // empty: no end message (选择 plays the "ok" sound)
    QString endText;    // after the script name
};

const TBatchTexts& BatchTexts(TBatchOperation operation);

// The info line while records are visited.
QString BatchProgressLine(TBatchOperation operation, int total, int visited, int matched);
// The caption while records are visited.
QString BatchProgressCaption(TBatchOperation operation, const QString& script, int total, int visited);

} // namespace dv
