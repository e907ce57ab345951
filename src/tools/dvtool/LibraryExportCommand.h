#pragma once

#include <QStringList>

namespace dv::tool {

// `dvtool export LIB --format pgn|xqf|dvr|dvf|txt DIR`: the form of export
// that writes a library's records as record files. `export` hands over the
// arguments whose format is a record file format.
bool isLibraryExport(const QStringList& args);
int runLibraryExport(const QStringList& args);

} // namespace dv::tool
