#pragma once

#include <QString>
#include <QStringList>

namespace dv {

class TTransferProgress;

struct TMergeCopyResult {
    bool targetOpened = false; // false: nothing was copied, and the command must say so
    int copied = 0;
    int failed = 0;         // records that did not read or were not taken
    int sourcesMissed = 0;  // sources that did not open
    bool cancelled = false;
};

// Copies every record of every source library into the target (created
// when missing) as its stored bytes; a record whose GUID the target holds
// takes that record's place. Sources that are the target are left out.
// Progress: caption "合并复制棋谱", the bar per source, the info line at
// most once a second.
TMergeCopyResult MergeCopy(const QStringList& sources, const QString& target, TTransferProgress* progress = nullptr);

} // namespace dv
