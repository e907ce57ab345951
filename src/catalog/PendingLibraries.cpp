/*
 * Keeps the pending library paths as UTF-8 text in one small file, one path per line with a
 * newline after each.
 */
#include "PendingLibraries.h"

#include "core/FileReplace.h"

#include <QDir>
#include <QFile>

namespace dv {

QString PendingLibrariesPath(const QString& rootFolder)
{
    return QDir(rootFolder).filePath(QStringLiteral("DVARecord.pending"));
}

QStringList ReadPendingLibraries(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the piece after the last newline and any blank lines, so "a\nb\n" gives
    // two paths.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool WritePendingLibraries(const QString& fileName, const QStringList& libraries)
{
    // An empty list leaves no file behind; true when the file was already gone or was removed.
    if (libraries.isEmpty())
        return !QFile::exists(fileName) || QFile::remove(fileName);
    return WriteFileAtomically(fileName, (libraries.join(u'\n') + u'\n').toUtf8());
}

} // namespace dv
