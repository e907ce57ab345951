#pragma once

#include <QString>
#include <QStringList>

namespace dv::tool {

// "--format NAME" among a command's arguments.
struct FormatOption {
    int number = -1;  // NAME's place in the names given; -1 when missing or unknown
    QString name;     // as given
    QStringList rest; // the other arguments, in order
};

FormatOption takeFormatOption(const QStringList& args, const QStringList& names);

} // namespace dv::tool
