#pragma once

#include "core/HeaderMacros.h"
#include "core/XQDataHeader.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

namespace dv {

// Changes to many records of a library at once.

// The fields a header edit may set for many records, by script name.
bool IsEditableForManyRecords(const QString& scriptName);

struct TRecordHeaderEditResult {
    bool opened = false;
    // Old and new GUID of every record changed, for lists that name records
    // by their GUID.
    QList<QPair<QString, QString>> renamed;
    int failed = 0; // records whose stored header did not read or could not be rewritten: left unchanged
};

// Gives each record at `indexes` the fields of `edited` that are `marked`
// (script names; see IsEditableForManyRecords) and a new GUID. A marked,
// non-empty title is expanded against each record's own header, so that
// "{REDNAME} 红先{RESULT} {BLACKNAME}" gives every record its own title.
TRecordHeaderEditResult EditRecordHeaders(const QString& library, const QList<int>& indexes,
                                          const TXQDataHeader& edited, const QSet<QString>& marked,
                                          const TScriptConversion& toScript = {});

// Stores the order a list shows: the record at indexes[i] becomes record i
// when the library is next opened. False when the list does not name every
// record once or the library does not open.
bool SaveRecordOrder(const QString& library, const QList<int>& indexes);

} // namespace dv
