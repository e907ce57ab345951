#pragma once

#include <QString>
#include <QStringList>

namespace dv {

// Libraries announced as changed that the index file does not reflect yet,
// kept in a small file beside it while the program is not running. Some
// changes keep a library's identity GUID (plain deletes, header updates),
// so without this list an index loaded at the next start would go on
// showing what those libraries held before. The index file itself keeps its
// fixed layout.

// "DVARecord.pending" in the library root folder.
QString PendingLibrariesPath(const QString& rootFolder);

// The listed library paths; none when the file is missing or unreadable.
QStringList ReadPendingLibraries(const QString& fileName);

// Replaces the list; an empty list removes the file. False when it could
// not be written (the old list stays).
bool WritePendingLibraries(const QString& fileName, const QStringList& libraries);

} // namespace dv
