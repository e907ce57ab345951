/*
 * Expands bulk-command arguments: a folder becomes the library files found below it; anything else
 * passes through as given.
 */
#include "LibrarySources.h"

#include "library/LibraryPaths.h"

#include <QFileInfo>

namespace dv::tool {

QStringList librarySources(const QStringList& args)
{
    QStringList sources;
    for (const QString& arg : args)
        sources << (QFileInfo(arg).isDir() ? ListLibraryFiles(arg) : QStringList{arg});
    return sources;
}

} // namespace dv::tool
