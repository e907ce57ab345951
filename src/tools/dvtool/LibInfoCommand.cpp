// dvtool lib info: a library's information block and display order, shown
// and changed.

#include "Command.h"
#include "LibCommand.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace dv::tool {

namespace {

// Ties each command-line option to the label printed for it and the TDVLInfo member it reads and
// writes through a pointer to member.
struct InfoField {
    const char* option;
    const char* label;
    QString TDVLInfo::*member;
};

const InfoField Fields[] = {
    {"--name", "name", &TDVLInfo::Name},
    {"--from", "from", &TDVLInfo::DataFrom},
    {"--creator", "creator", &TDVLInfo::Creator},
    {"--email", "email", &TDVLInfo::CreatorEmail},
    {"--memo", "memo", &TDVLInfo::Memo},
};

} // namespace

int runLibInfo(const QStringList& args)
{
    // LIB then option/value pairs, so the count is odd: "LIB --name X" is 3 arguments; "LIB
    // --name" is 2 and gives usage.
    if (args.isEmpty() || args.size() % 2 != 1)
        return libUsage();
    std::vector<std::pair<QString TDVLInfo::*, QString>> changes;
    std::optional<std::int32_t> order;
    // Every option is checked before the library opens, so bad input never touches the file.
    // Changes apply in order, so a repeated option's last value wins; the same holds for --order.
    for (int i = 1; i < args.size(); i += 2) {
        const QString& option = args[i];
        const QString& value = args[i + 1];
        if (option == QLatin1String("--order")) {
            bool number = false;
            const int n = value.toInt(&number);
            if (!number) {
                libError(QStringLiteral("--order takes a number, not '%1'").arg(value));
                return ExitBadInput;
            }
            order = n;
            continue;
        }
        const auto field = std::find_if(std::begin(Fields), std::end(Fields),
                                        [&](const InfoField& f) { return option == QLatin1String(f.option); });
        if (field == std::end(Fields))
            return libUsage();
        changes.emplace_back(field->member, value);
    }

    const bool changing = !changes.empty() || order;
    TDVL library;
    // The library opens writable only when something will change; a plain show opens read-only.
    if (!openLibrary(library, args[0], !changing))
        return ExitFailure;
    TDVLInfo info;
    library.ReadInfo(info);
    if (!changes.empty()) {
        for (const auto& [member, value] : changes)
            info.*member = value;
        if (!library.WriteInfo(info)) {
            libError(QStringLiteral("%1: the information cannot be written").arg(args[0]));
            return ExitFailure;
        }
        // Read again after writing, so the printed block is what the library now holds, not the
        // local copy.
        library.ReadInfo(info);
    }
    // The order is written after the information, so if it fails, the information written just
    // before stays changed.
    if (order && !library.SetDisplayOrder(*order)) {
        libError(QStringLiteral("%1: the display order cannot be written").arg(args[0]));
        return ExitFailure;
    }
    for (const InfoField& field : Fields)
        out(QStringLiteral("%1: %2").arg(QLatin1String(field.label), info.*field.member));
    out(QStringLiteral("created: %1").arg(info.DateCreated));
    out(QStringLiteral("modified: %1").arg(info.DateModified));
    out(QStringLiteral("order: %1").arg(library.DisplayOrder()));
    out(QStringLiteral("records: %1, resources: %2").arg(library.RecordCount()).arg(library.ResourceCount()));
    return ExitOk;
}

} // namespace dv::tool
