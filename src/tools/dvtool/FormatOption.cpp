/*
 * Splits the arguments in one pass into a "--format NAME" value and the remaining words, kept in
 * order. NAME's index in names becomes number, which is -1 if NAME is not listed. A later --format
 * replaces an earlier one, and a --format with nothing after it stays among the rest.
 */
#include "FormatOption.h"

namespace dv::tool {

FormatOption takeFormatOption(const QStringList& args, const QStringList& names)
{
    FormatOption option;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--format") && i + 1 < args.size()) {
            option.name = args[++i];
            option.number = int(names.indexOf(option.name));
        } else {
            option.rest << args[i];
        }
    }
    return option;
}

} // namespace dv::tool
