#pragma once

#include <QString>

namespace dv {

// Whether two names reach one existing file: the same path written another
// way ("./a.dvr", "x/../a.dvr"), a symbolic link to it, or another hard link
// of it. False when either name does not exist. A command that reads one
// file and writes another asks this first, so that it never replaces its
// own input with what it made of it.
bool NamesSameFile(const QString& a, const QString& b);

} // namespace dv
