#include "RecordFileIO.h"

#include "core/FileReplace.h"

#include <QFile>
#include <QFileInfo>

namespace dv {

TXQFileResult ReadWholeFile(const QString& fileName, QByteArray& bytes)
{
    bytes.clear();
    if (fileName.isEmpty() || QFileInfo(fileName).isDir())
        return xrFileReadError;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return xrFileReadError;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return xrFileReadError;
    return xrOK;
}

TXQFileResult WriteFileSafely(const QString& fileName, const std::function<TXQFileResult(QIODevice&)>& write)
{
    TXQFileResult result = xrOK;
    const bool written = WriteFileAtomically(fileName, [&](QIODevice& file) {
        result = write(file);
        // A stream writer's own code for lines it could not write (xrUnknown
        // in DVF) is, for a file, the file's write error.
        const auto* device = qobject_cast<QFileDevice*>(&file);
        if (result != xrOK && device && device->error() != QFileDevice::NoError)
            result = xrFileWriteError;
        return result == xrOK;
    });
    if (written)
        return xrOK;
    return result == xrOK ? xrFileWriteError : result;
}

} // namespace dv
