#include "LibraryLock.h"

#include <QFile>

#include <cerrno>

#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <sys/stat.h>
#endif

namespace dv {

#if defined(Q_OS_WIN)

bool TryLockFile(QFileDevice& file, TFileLockMode mode)
{
    // Byte-range locks on Windows also stop reads of the locked range; one
    // byte far past any real data keeps the data readable.
    const HANDLE h = HANDLE(_get_osfhandle(file.handle()));
    if (h == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED where{};
    where.Offset = 0;
    where.OffsetHigh = 0x7FFFFFFF;
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (mode == TFileLockMode::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    return LockFileEx(h, flags, 0, 1, 0, &where);
}

// An open file cannot be renamed over on Windows, so the name always holds.
bool IsSameFile(QFileDevice&, const QString&) { return true; }

#else

bool TryLockFile(QFileDevice& file, TFileLockMode mode)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    const int operation = (mode == TFileLockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool IsSameFile(QFileDevice& file, const QString& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

#endif

} // namespace dv
