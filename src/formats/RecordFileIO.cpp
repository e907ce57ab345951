#include "RecordFileIO.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (fileName.isEmpty())
        return xrFileWriteError;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return xrFileWriteError;
    const TXQFileResult result = write(file);
    if (result != xrOK) {
        file.cancelWriting();
        return result;
    }
    return file.commit() ? xrOK : xrFileWriteError;
}

} // namespace dv
