/*
 * Walks the folder tree with a stack instead of recursion and gathers the ".dvl" files.
 */
#include "LibraryScan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace dv {

QStringList FindLibraryFiles(const QString& root)
{
    QStringList found;
    QSet<QString> visited;
    QStringList folders{root};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeLast();
        // Folders are told apart by canonical path. A link back to an ancestor resolves to a path
        // already visited and is skipped. A path that cannot be resolved comes back empty and is
        // skipped too.
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || visited.contains(real))
            continue;
        visited.insert(real);
        const QFileInfoList items =
            QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& item : items) {
            if (item.isDir())
                folders << item.filePath();
            else if (item.isFile() && item.suffix().compare(QLatin1String("dvl"), Qt::CaseInsensitive) == 0)
                found << QDir::cleanPath(item.filePath());
        }
    }
    // The order of the stack walk depends on the disk, so the result is sorted here.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return found;
}

} // namespace dv
