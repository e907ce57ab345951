#include "LibraryPaths.h"

#include "core/SameFile.h"

#include <QDir>
#include <QFileInfo>

namespace dv {

bool SameLibrary(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0
           || NamesSameFile(a, b);
}

QStringList ListLibraryFiles(const QString& folder)
{
    QStringList found;
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeFirst());
        for (const QFileInfo& file :
             dir.entryInfoList({QStringLiteral("*.dvl")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
            found << file.filePath();
        QStringList subfolders;
        for (const QFileInfo& sub :
             dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase))
            subfolders << sub.filePath();
        pending = subfolders + pending; // depth first
    }
    return found;
}

} // namespace dv
