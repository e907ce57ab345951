#pragma once

#include <QString>
#include <QStringList>

namespace dv {

class TTransferProgress;

// Library files as the transfer commands find and compare them.

// Whether two names stand for one library: the same full path without
// regard to case (as the libraries' own program compares them), or two
// names of one existing file (a link, another spelling of the path).
// Commands never copy a library onto itself or read and write one library
// as two.
bool SameLibrary(const QString& a, const QString& b);

// The start of a copy of many libraries into `target`: the progress shows
// `caption` and the preparing line at nought, and the sources come back
// without the target, which is never read while it is written.
QStringList BeginCopyInto(TTransferProgress& progress, const QString& caption, const QStringList& sources,
                          const QString& target);

// Every "*.dvl" file below the folder: a folder's own files in name order,
// then each subfolder in name order, depth first. Linked folders are not
// entered, so a loop of links ends.
QStringList ListLibraryFiles(const QString& folder);

} // namespace dv
