/*
 * Maps a library path to the name the index file stores and back: the full path while it fits in
 * SearchIndexPathChars characters, then the path relative to the library folder, then the
 * upper-case braced GUID. Reading back turns a relative name into a path under the root and a GUID
 * name into an empty text.
 */
#include "LibraryIndexName.h"

#include "SearchIndexFile.h"

#include <QDir>

namespace dv {

namespace {

QString guidName(const QUuid& guid) { return guid.toString(QUuid::WithBraces).toUpper(); }

} // namespace

QString LibraryIndexName(const QString& path, const QString& root, const QUuid& guid)
{
    if (path.size() <= SearchIndexPathChars)
        return path;
    // A result that is absolute, is "..", or starts with "../" has no path below `root`, so it
    // falls through to the GUID.
    const QString below = QDir(root).relativeFilePath(path);
    const bool insideRoot = !QDir::isAbsolutePath(below) && below != QLatin1String("..") &&
                            !below.startsWith(QLatin1String("../"));
    if (insideRoot && below.size() <= SearchIndexPathChars)
        return below;
    return guidName(guid);
}

QString LibraryPathFromIndexName(const QString& name, const QString& root, const QUuid& guid)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    // Compared without regard to case, since guidName writes upper case.
    if (!guid.isNull() && name.compare(guidName(guid), Qt::CaseInsensitive) == 0)
        return QString();
    return QDir::cleanPath(QDir(root).filePath(name));
}

} // namespace dv
