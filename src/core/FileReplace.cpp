#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dv {

#if defined(Q_OS_WIN)

bool FlushFileToDisk(QFileDevice& file)
{
    return file.flush() && FlushFileBuffers(HANDLE(_get_osfhandle(file.handle())));
}

bool ReplaceFileAtomically(const QString& from, const QString& to)
{
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

#else

bool FlushFileToDisk(QFileDevice& file) { return file.flush() && ::fsync(file.handle()) == 0; }

bool ReplaceFileAtomically(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

#endif

bool WriteFileAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& write)
{
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile::commit() does not report a failure of the last flush of its
    // write buffer, so a file small enough to stay in the buffer would take
    // the name truncated or empty. The buffer is pushed to the disk here
    // first, and any error left on the file cancels the replacement.
    if (!write(file) || !FlushFileToDisk(file) || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    return WriteFileAtomically(fileName, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

bool WriteNewFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    file.close();
    file.remove();
    return false;
}

} // namespace dv
