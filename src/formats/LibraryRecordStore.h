#pragma once

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"

#include <QList>
#include <QString>

class QIODevice;

namespace dv {

// What the format registry needs from a library file to load and save the
// record being edited; the library layer provides it. Record indexes are
// positions in the library's record order. Every operation but Open needs
// an open library.
class TLibraryRecordStore {
public:
    virtual ~TLibraryRecordStore() = default;

    // Opens an existing library, never creating one; false when it cannot be
    // opened in that mode.
    virtual bool Open(const QString& fileName, bool readOnly) = 0;
    virtual void Close() = 0;

    virtual int RecordCount() = 0;
    // Writes the record's stored DVR bytes to the stream at its position.
    virtual bool ReadRecordStream(int index, QIODevice& stream) = 0;
    virtual bool ReadRecordHeader(int index, TXQDataHeader& header) = 0;
    // The index of the record with this GUID, or -1.
    virtual int IndexOfGuid(const QString& guid) = 0;

    // `mark` asks for the library to be compacted later.
    virtual bool DeleteRecord(int index, bool mark) = 0;
    // Appends the record as the last one.
    virtual bool AddRecord(const TXQDataHeader& header, const TMoveNode& root) = 0;
    // Moves each listed record by `offset` places.
    virtual bool MoveRecords(const QList<int>& indexes, int offset) = 0;
};

} // namespace dv
