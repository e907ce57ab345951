#pragma once

#include <QString>
#include <QUuid>

namespace dv {

// How the index file names a library. Its path field holds at most
// SearchIndexPathChars characters, and a library whose name was cut short
// would not be recognised at the next start and be read again on every run.
// So a library is named by its full path when that fits, else by its path
// below the library folder, else by its identity GUID as braced text; the
// file's layout stays the same.
QString LibraryIndexName(const QString& path, const QString& root, const QUuid& guid);

// The full path back from a library's name in the index file (`guid` is the
// one stored beside it), or an empty text when the name is the GUID: then the
// library is the one on disk that still carries that GUID.
QString LibraryPathFromIndexName(const QString& name, const QString& root, const QUuid& guid);

} // namespace dv
