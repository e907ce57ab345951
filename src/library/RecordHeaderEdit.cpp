#include "RecordHeaderEdit.h"

#include "DVLrw.h"

#include "core/HeaderFields.h"

#include <algorithm>

namespace dv {

namespace {

// Every field but the identity, the title (handled apart), the timestamps,
// the opening code and the starting position.
const char* const ManyRecordFields[] = {
    "script",    "url",       "from",        "contesttype", "contest",   "round",        "group",
    "table",     "date",      "site",        "timerule",    "red",       "redteam",      "redtime",
    "redrating", "black",     "blackteam",   "blacktime",   "blackrating", "referee",    "recorder",
    "commentator", "commentatorurl", "creator", "creatorurl", "recordtype", "recordkind", "recordresult",
    "resulttype",
};

} // namespace

bool IsEditableForManyRecords(const QString& scriptName)
{
    return std::any_of(std::begin(ManyRecordFields), std::end(ManyRecordFields),
                       [&](const char* name) { return scriptName == QLatin1String(name); });
}

TRecordHeaderEditResult EditRecordHeaders(const QString& libraryPath, const QList<int>& indexes,
                                          const TXQDataHeader& edited, const QSet<QString>& marked,
                                          const TScriptConversion& toScript)
{
    TRecordHeaderEditResult result;
    TDVL library;
    library.FileName = libraryPath;
    if (library.Open(false) != lsOK)
        return result;
    result.opened = true;
    std::vector<const THeaderField*> fields;
    for (const THeaderField& field : HeaderFields())
        if (marked.contains(QLatin1String(field.scriptName)) && IsEditableForManyRecords(QLatin1String(field.scriptName)))
            fields.push_back(&field);
    const bool retitle = marked.contains(QStringLiteral("name")) && !edited.name.isEmpty();
    for (const int index : indexes) {
        TXQDataHeader header;
        // A header that does not read is left alone: it must never take
        // another record's values.
        if (!library.ReadRecordHeader(index, header)) {
            ++result.failed;
            continue;
        }
        const QString oldGuid = header.guid;
        newguid(header);
        for (const THeaderField* field : fields) {
            if (field->text)
                header.*field->text = edited.*field->text;
            else if (field->number)
                header.*field->number = edited.*field->number;
        }
        if (retitle)
            header.name = ExpandHeaderMacros(edited.name, header, toScript);
        if (library.UpdateRecordHeader(index, header, oldGuid))
            result.renamed.append({oldGuid, header.guid});
        else
            ++result.failed;
    }
    return result;
}

bool SaveRecordOrder(const QString& libraryPath, const QList<int>& indexes)
{
    TDVL library;
    library.FileName = libraryPath;
    return library.Open(false) == lsOK && library.ReorderRecords(indexes);
}

} // namespace dv
