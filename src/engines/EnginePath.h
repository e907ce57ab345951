#pragma once

#include <QString>

namespace dv {

// The file a configured engine or book path names: the path as given when a
// file exists there, else the path below the program folder (backslashes of
// a path written on Windows read as "/"), else empty. A path of at most one
// character names nothing. The result is absolute, so starting it never
// searches PATH.
QString ResolveEnginePath(const QString& path, const QString& programFolder);

} // namespace dv
