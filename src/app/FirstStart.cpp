/*
 * Seeds a new main folder from the shipped folder on first start. SeedMainFolder decides whether
 * seeding applies, creates the main folder and hands each existing SeededFolders subfolder to
 * copyTree, which copies file by file without replacing anything already there.
 */
#include "FirstStart.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

// Walks regular and hidden files of all subfolders, skipping symbolic links; an existing target is
// left alone.
bool copyTree(const QString& from, const QString& to)
{
    bool copied = true;
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (QFileInfo::exists(target))
            continue;
        // copied comes last so that one failure does not stop the remaining copies; the result is
        // false if any failed.
        copied = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target) && copied;
        // Shipped files are read-only in an installation; the user's copy is theirs.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return copied;
}

} // namespace

bool SeedMainFolder(const QString& shippedFolder, const QString& mainFolder)
{
    const QString shipped = QDir::cleanPath(shippedFolder);
    const QString main = QDir::cleanPath(mainFolder);
    // cleanPath makes "a/b/" equal "a/b". An existing main folder means this is not the first
    // start: true without copying.
    if (shipped == main || QFileInfo::exists(main))
        return true;
    if (!QDir().mkpath(main))
        return false;
    bool seeded = true;
    for (const QString& folder : SeededFolders) {
        const QString source = shipped + u'/' + folder;
        // A shipped folder that is absent is skipped without counting as a failure.
        if (QFileInfo(source).isDir())
            seeded = copyTree(source, main + u'/' + folder) && seeded;
    }
    return seeded;
}

} // namespace dv
