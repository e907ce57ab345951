#pragma once

#include <QStringList>

namespace dv::tool {

// Library arguments of the bulk commands: a library file stands for itself,
// a folder for every library below it.
QStringList librarySources(const QStringList& args);

} // namespace dv::tool
