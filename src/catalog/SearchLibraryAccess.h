#pragma once

#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"
#include "library/RecordsOneByOne.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

namespace dv {

// One library opened for reading by the search's indexer.
class TSearchLibraryReader {
public:
    virtual ~TSearchLibraryReader() = default;
    virtual QString Guid() const = 0; // the identity GUID as braced text
    virtual int RecordCount() const = 0;
    virtual bool ReadRecord(int index, TXQDataHeader& header, TMoveNode& root) = 0;
    // Whether records can be had in their stored DVR form, which the indexer
    // reads without building move trees.
    virtual bool StoresDvr() const { return false; }
    // Record `index` as its stored DVR bytes; false when it cannot be read.
    virtual bool ReadRecordBytes(int index, QByteArray& dvr)
    {
        (void)index;
        dvr.clear();
        return false;
    }
    // Records first .. first + count - 1 so, one after the other in `bytes`:
    // record i is `dvr[i]`, a view of them (`ok[i]` false for one that
    // cannot be read).
    virtual void ReadRecordsBytes(int first, int count, QByteArray& bytes, std::vector<QByteArrayView>& dvr,
                                  std::vector<char>& ok)
    {
        ReadRecordsOneByOne(
            size_t(std::max(count, 0)), [&](size_t i, QByteArray& one) { return ReadRecordBytes(first + int(i), one); },
            bytes, dvr, ok);
    }
};

// What the search needs of library files.
class TSearchLibraryAccess {
public:
    virtual ~TSearchLibraryAccess() = default;
    // Null when the library does not open.
    virtual std::unique_ptr<TSearchLibraryReader> Open(const QString& path) = 0;
    // The identity GUID from the file's header without opening the library;
    // the null GUID when the file is no readable library.
    virtual QUuid ReadGuid(const QString& path) = 0;
};

} // namespace dv
