// dvtool lib header: the texts of a stored record's header, shown and
// changed, the fields a user sets in the record header editor.

#include "Command.h"
#include "LibCommand.h"

#include "app/shell/HeaderEditFields.h"
#include "core/RecordScriptName.h"
#include "library/RecordHeaderEdit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dv::tool {

namespace {

const THeaderEditField* fieldOfOption(const QString& option)
{
    if (!option.startsWith(QLatin1String("--")))
        return nullptr;
    const int index = HeaderEditFieldIndex(QStringView(option).mid(2));
    return index < 0 ? nullptr : &HeaderEditFields()[size_t(index)];
}

// Why the value cannot go into the field; empty when it can.
QString refusal(const THeaderEditField& field, const QString& value)
{
    if (value.size() > field.maxLength)
        return QStringLiteral("--%1 holds at most %2 characters").arg(QLatin1String(field.scriptName)).arg(field.maxLength);
    // The record's script runs from beside the record or from its library:
    // a path would make the record reach for a file elsewhere.
    if (field.member == &TXQDataHeader::script && !value.isEmpty() && !IsBareScriptName(value))
        return QStringLiteral("--script takes a bare file name (a file beside the record or a resource of "
                              "its library), not '%1'")
            .arg(value);
    return {};
}

} // namespace

int runLibHeader(const QStringList& args)
{
    if (args.size() < 2 || args.size() % 2 != 0)
        return libUsage();
    std::vector<std::pair<const THeaderEditField*, QString>> changes;
    for (qsizetype i = 2; i < args.size(); i += 2) {
        const THeaderEditField* field = fieldOfOption(args[i]);
        if (!field) {
            libError(QStringLiteral("no header field %1").arg(args[i]));
            return ExitBadInput;
        }
        const QString value = field->member == &TXQDataHeader::script ? args[i + 1].trimmed() : args[i + 1];
        if (const QString why = refusal(*field, value); !why.isEmpty()) {
            libError(why);
            return ExitBadInput;
        }
        changes.emplace_back(field, value);
    }

    int index = -1;
    {
        TDVL library;
        if (!openLibrary(library, args[0], true))
            return ExitFailure;
        index = recordArg(library, args[1]);
        if (index < 0)
            return ExitBadInput;
    }
    if (!changes.empty()) {
        // As the library page's "属性" does it: the changed record gets a new
        // GUID, so that copies elsewhere are told apart from it.
        const TRecordHeaderEditResult edited = EditRecordHeaders(args[0], {index}, [&](TXQDataHeader& header) {
            for (const auto& [field, value] : changes)
                header.*(field->member) = value;
        });
        if (!edited.opened) {
            libError(QStringLiteral("%1: cannot be opened for writing").arg(args[0]));
            return ExitFailure;
        }
        if (edited.renamed.isEmpty()) {
            libError(QStringLiteral("%1: record %2 cannot be rewritten; it is unchanged").arg(args[0]).arg(index));
            return ExitFailure;
        }
    }

    TDVL library;
    if (!openLibrary(library, args[0], true))
        return ExitFailure;
    TXQDataHeader header;
    if (!library.ReadRecordHeader(index, header)) {
        libError(QStringLiteral("%1: the header of record %2 cannot be read").arg(args[0]).arg(index));
        return ExitFailure;
    }
    // An older record keeps no script: say so instead of reporting it set.
    for (const auto& [field, value] : changes)
        if (header.*(field->member) != value) {
            libError(QStringLiteral("%1: record %2 cannot keep --%3 (a record of an older version)")
                         .arg(args[0])
                         .arg(index)
                         .arg(QLatin1String(field->scriptName)));
            return ExitFailure;
        }
    out(QStringLiteral("guid: %1").arg(header.guid));
    for (const THeaderEditField& field : HeaderEditFields())
        out(QStringLiteral("%1: %2").arg(QLatin1String(field.scriptName), header.*(field.member)));
    return ExitOk;
}

} // namespace dv::tool
