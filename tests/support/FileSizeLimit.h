#pragma once

// Writes that fail the way they fail on a full disk: in a child process whose
// files may not grow past a size.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dv::test {

// Limits of the file size that every write test goes through: nothing can be
// written, and the first bytes can but not the whole file.
inline constexpr rlim_t FileSizeLimits[] = {0, 512};

// Makes the calling process one whose files may not grow past `limit` bytes.
// SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of
// killing the process. Safe between fork and exec.
inline bool LimitFileSize(rlim_t limit)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit bound{limit, limit};
    return ::setrlimit(RLIMIT_FSIZE, &bound) == 0;
}

// Runs `work` in a forked child under the file-size limit and returns what
// it returned (0 to 255); -1 when the child did not exit normally. The child
// ends with _exit, so `work` reports through its answer, not with test
// assertions.
inline int RunUnderFileSizeLimit(rlim_t limit, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(LimitFileSize(limit) ? (work() & 0xFF) : 255);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The names in a folder, hidden ones included: a failed write must leave no
// temporary file behind.
inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace dv::test
