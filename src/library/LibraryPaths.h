#pragma once

#include <QString>
#include <QStringList>

namespace dv {

// Library files as the transfer commands find and compare them.

// Whether two names stand for one library: the same full path without
// regard to case (as the libraries' own program compares them), or two
// names of one existing file (a link, another spelling of the path).
// Commands never copy a library onto itself or read and write one library
// as two.
bool SameLibrary(const QString& a, const QString& b);

// Every "*.dvl" file below the folder: a folder's own files in name order,
// then each subfolder in name order, depth first. Linked folders are not
// entered, so a loop of links ends.
QStringList ListLibraryFiles(const QString& folder);

} // namespace dv
