#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dv {

class TTransferProgress;

// Records moved between libraries as their stored bytes, and deleted.

struct TRecordTransferResult {
    bool opened = false;   // both libraries opened (false too for a library copied onto itself)
    bool sameLibrary = false;
    int copied = 0;        // records the target took
    int failed = 0;        // records that did not read or were not taken; they stay where they were
    int deleted = 0;       // records a move removed from the source
    bool cancelled = false;
};

// Copies the records at `indexes` of the source into the target (which must
// exist); a record whose GUID the target holds takes that record's place.
TRecordTransferResult CopyRecords(const QString& source, const QList<int>& indexes, const QString& target,
                                  TTransferProgress* progress = nullptr);

// The same, then removes from the source every record the target took, by
// its GUID, marking the source for compaction. The target holds each record
// before the source lets it go, so a move stopped at any moment loses
// nothing.
TRecordTransferResult MoveRecords(const QString& source, const QList<int>& indexes, const QString& target,
                                  TTransferProgress* progress = nullptr);

// Deletes the records with these GUIDs, marking the library for
// compaction; answers how many went (-1 when the library did not open).
int DeleteRecords(const QString& library, const QStringList& guids);

} // namespace dv
