/*
 * Tries the configured path as given, then the same path below the program folder, returning an
 * absolute file path or empty.
 */
#include "EnginePath.h"

#include <QDir>
#include <QFileInfo>

namespace dv {

QString ResolveEnginePath(const QString& path, const QString& programFolder)
{
    if (path.size() <= 1)
        return QString();
    const QFileInfo given(path);
    if (given.isFile())
        return given.absoluteFilePath();
    if (programFolder.isEmpty())
        return QString();
    QString relative = path;
    // Only the relative try converts backslashes; the first try uses the text unchanged.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo below(QDir(programFolder).filePath(relative));
    return below.isFile() ? below.absoluteFilePath() : QString();
}

} // namespace dv
