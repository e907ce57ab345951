/*
 * Walks a folder tree: for each folder it lists the files that match each mask, then descends into
 * the subfolders. The walk reports each file to a callback as the folder path plus the file name.
 * FilesBelow gathers those reports into full paths.
 */
#include "FolderFiles.h"

#include <QDir>

namespace dv {

void VisitFilesBelow(const QString& folder, const QStringList& masks,
                     const std::function<void(const QString& folder, const QString& name)>& visit)
{
    // Ensures the folder passed to the visit ends in '/', so `base + name` is a full path.
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QDir dir(base);
    for (const QString& mask : masks)
        for (const QString& name : dir.entryList({mask}, QDir::Files, QDir::Name))
            visit(base, name);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
        VisitFilesBelow(base + sub, masks, visit);
}

QStringList FilesBelow(const QString& folder, const QStringList& masks)
{
    QStringList files;
    VisitFilesBelow(folder, masks, [&](const QString& base, const QString& name) { files << base + name; });
    return files;
}

} // namespace dv
