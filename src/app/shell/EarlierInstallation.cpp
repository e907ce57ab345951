/*
 * Reads the library folder an earlier installation stored in the native settings and returns it
 * only when it names an existing folder.
 */
#include "EarlierInstallation.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace dv {

QString EarlierLibraryFolder()
{
    const QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dorvanta"),
                            QStringLiteral("Dorvanta"));
    // Separators become '/' so that the trailing-separator check below also covers a path stored
    // with backslashes.
    QString folder = QDir::fromNativeSeparators(earlier.value(QStringLiteral("LibraryPath")).toString().trimmed());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace dv
