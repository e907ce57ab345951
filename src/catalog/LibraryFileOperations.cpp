/*
 * Carries out the file-system side of the library commands with Qt's file classes. Each public
 * operation first cleans its paths with withoutTrailingSeparator. CopyIntoFolder and
 * MoveIntoFolder call CheckTransfer before changing anything, and CheckTransfer compares real
 * paths from CanonicalLibraryPath, so links and different spellings of one place are caught. A
 * move tries a plain rename and otherwise falls back to CopyIntoFolder followed by removeForGood
 * of the source; a deletion goes either to MoveToTrash or to removeForGood.
 */
#include "LibraryFileOperations.h"

#include "core/DesktopTrash.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

// QDir::cleanPath turns native separators into "/", collapses doubled ones and drops a trailing
// one, so "C:\Lib\A\" becomes "C:/Lib/A" and QFileInfo::fileName then yields "A" rather than an
// empty name.
QString withoutTrailingSeparator(const QString& path)
{
    QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    return cleaned;
}

QString nameOf(const QString& path) { return QFileInfo(withoutTrailingSeparator(path)).fileName(); }

// A copy of a folder, entry by entry; links are copied as links, so a link
// to an ancestor cannot make the copy endless.
bool copyFolder(const QString& source, const QString& target)
{
    // mkdir fails when the target already exists, so an existing folder is never merged into.
    if (!QDir().mkdir(target))
        return false;
    // Hidden and System are included so that dot-files and other special entries are copied with
    // the rest.
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        const QString to = target + u'/' + entry.fileName();
        if (entry.isSymLink()) {
            if (!QFile::link(entry.symLinkTarget(), to))
                return false;
        } else if (entry.isDir()) {
            if (!copyFolder(entry.filePath(), to))
                return false;
        } else if (!QFile::copy(entry.filePath(), to)) {
            return false;
        }
    }
    return true;
}

bool removeForGood(const QString& path)
{
    const QFileInfo info(path);
    // A link to a folder is removed as a link; only a real folder is removed together with its
    // contents.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

QString CanonicalLibraryPath(const QString& path)
{
    const QString cleaned = withoutTrailingSeparator(path);
    const QFileInfo info(cleaned);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    // The path does not exist yet (a copy's target, say), so its name is joined to the parent's
    // real path; if the parent is missing too, the plain absolute path is the best available.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? info.absoluteFilePath() : QDir(parent).filePath(info.fileName());
}

bool PathIsWithin(const QString& path, const QString& folder)
{
    const QString p = CanonicalLibraryPath(path);
    const QString f = CanonicalLibraryPath(folder);
    // Appending "/" keeps "/lib/Ab" from counting as inside "/lib/A"; only the root "/" already
    // ends in one.
    return p == f || p.startsWith(f.endsWith(u'/') ? f : f + u'/');
}

TTransferCheck CheckTransfer(const QString& source, const QString& targetFolder)
{
    const QFileInfo from(withoutTrailingSeparator(source));
    if (!from.exists() && !from.isSymLink())
        return TTransferCheck::SourceMissing;
    // Refuses, for example, moving /lib/A into /lib/A itself or into /lib/A/sub.
    if (PathIsWithin(targetFolder, source))
        return TTransferCheck::OntoItself;
    const QString target = QDir(withoutTrailingSeparator(targetFolder)).filePath(from.fileName());
    // The result is the source when the target folder is the source's own parent, as with /lib/A
    // into /lib/.
    if (CanonicalLibraryPath(target) == CanonicalLibraryPath(source))
        return TTransferCheck::OntoItself;
    // QFileInfo::exists follows links and reports false for a dangling one, so a link is checked
    // separately and also counts as taken.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return TTransferCheck::TargetExists;
    return TTransferCheck::Ok;
}

bool CopyIntoFolder(const QString& source, const QString& targetFolder)
{
    if (CheckTransfer(source, targetFolder) != TTransferCheck::Ok)
        return false;
    const QString from = withoutTrailingSeparator(source);
    const QString target = QDir(withoutTrailingSeparator(targetFolder)).filePath(nameOf(source));
    const QFileInfo info(from);
    if (info.isDir() && !info.isSymLink()) {
        if (copyFolder(from, target))
            return true;
        // The check found the target absent, so whatever stands there now is this partial copy and
        // is removed.
        removeForGood(target);
        return false;
    }
    // QFile::copy writes a temporary file and renames it: a failed copy
    // leaves nothing under the target's name.
    return QFile::copy(from, target);
}

bool MoveIntoFolder(const QString& source, const QString& targetFolder)
{
    if (CheckTransfer(source, targetFolder) != TTransferCheck::Ok)
        return false;
    const QString from = withoutTrailingSeparator(source);
    const QString target = QDir(withoutTrailingSeparator(targetFolder)).filePath(nameOf(source));
    if (QDir().rename(from, target))
        return true;
    // Another file system: the source goes only once its copy is complete.
    if (!CopyIntoFolder(source, targetFolder))
        return false;
    // Reached only with a complete copy in place; if the removal fails, the copy stays and false
    // is returned.
    return removeForGood(from);
}

bool RenamePath(const QString& source, const QString& target)
{
    const QString from = withoutTrailingSeparator(source);
    const QString to = withoutTrailingSeparator(target);
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink() || !QFileInfo::exists(from))
        return false;
    return QDir().rename(from, to);
}

bool DeletePath(const QString& path, bool forGood)
{
    const QString target = withoutTrailingSeparator(path);
    // A dangling link can still be deleted, so it counts as present here.
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink())
        return false;
    return forGood ? removeForGood(target) : MoveToTrash(target);
}

} // namespace dv
