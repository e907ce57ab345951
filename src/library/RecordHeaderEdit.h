#pragma once

#include "core/XQDataHeader.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace dv {

// Changes to many records of a library at once.

struct TRecordHeaderEditResult {
    bool opened = false;
    // Old and new GUID of every record changed, for lists that name records
    // by their GUID.
    QList<QPair<QString, QString>> renamed;
    int failed = 0; // records whose stored header did not read or could not be rewritten: left unchanged
};

// Rewrites the stored header of each record at `indexes` in place: it gets
// a new GUID, then `change` makes the edit (the header editor's marked
// fields, a title expanded against this record's own header). The moves
// stay as they are.
TRecordHeaderEditResult EditRecordHeaders(const QString& library, const QList<int>& indexes,
                                          const std::function<void(TXQDataHeader& stored)>& change);

// Stores the order a list shows: the record at indexes[i] becomes record i
// when the library is next opened. False when the list does not name every
// record once or the library does not open.
bool SaveRecordOrder(const QString& library, const QList<int>& indexes);

} // namespace dv
