/*
 * Helpers the transfer commands share: telling whether two paths name one library, starting a
 * many-to-one copy with the target left out of the sources, and collecting library files from a
 * folder tree.
 */
#include "LibraryPaths.h"

#include "TransferProgress.h"

#include "core/SameFile.h"

#include <QDir>
#include <QFileInfo>

namespace dv {

bool SameLibrary(const QString& a, const QString& b)
{
    // The case-insensitive path comparison matches equal spellings even before the file exists;
    // NamesSameFile catches links and other spellings of one existing file.
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0
           || NamesSameFile(a, b);
}

QStringList BeginCopyInto(TTransferProgress& progress, const QString& caption, const QStringList& sources,
                          const QString& target)
{
    progress.SetCaption(caption);
    progress.SetInfo(QStringLiteral("为复制操作准备数据中..."));
    progress.SetPosition(0);
    QStringList others;
    for (const QString& source : sources)
        if (!SameLibrary(source, target))
            others << source;
    return others;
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
        // The subfolders are put in front in name order, so each subtree is finished before its
        // next sibling: pending [b] with subfolders [a1, a2] of a becomes [a1, a2, b].
        pending = subfolders + pending; // depth first
    }
    return found;
}

} // namespace dv
