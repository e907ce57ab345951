/*
 * Decides whether two names reach one existing file by comparing canonical paths, which resolve
 * symbolic links and "." and ".." segments; outside Windows it also compares device and inode, so
 * that hard links match.
 */
#include "SameFile.h"

#include <QFile>
#include <QFileInfo>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#endif

namespace dv {

bool NamesSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a name that does not exist, so a missing file never matches
    // anything.
    if (canonicalA.isEmpty() || canonicalB.isEmpty())
        return false;
    if (canonicalA == canonicalB)
        return true;
#if defined(Q_OS_WIN)
    return false;
#else
    // Hard links share no path; they share the device and the inode.
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(canonicalA).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(canonicalB).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
#endif
}

} // namespace dv
