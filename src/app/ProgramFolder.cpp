/*
 * Works out where the program's shipped files and its user-changeable files live, and turns stored
 * setting paths into absolute ones. ChooseShippedFolder and ChooseMainFolder take the executable's
 * folder as a parameter, so they can be called with any folder. ShippedFolder and MainFolder apply
 * them to the running executable once and keep the answer in a function-local static for the rest
 * of the run. Every folder text returned passes through WithTrailingSeparator, so callers can join
 * file names by plain concatenation.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dv {

QString WithTrailingSeparator(const QString& folder)
{
    // An empty text stays empty rather than becoming "/", which would name the root folder.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString ChooseShippedFolder(const QString& executableFolder)
{
    const QDir beside(executableFolder);
    // The installed layout is tried only when no Datas folder sits beside the executable: for
    // /usr/bin that is /usr/share/dorvanta, with cleanPath folding the "..". If neither place has
    // Datas, the executable's folder is still returned.
    if (!QFileInfo(beside.filePath(QStringLiteral("Datas"))).isDir()) {
        const QString installed = QDir::cleanPath(beside.filePath(QStringLiteral("../share/dorvanta")));
        if (QFileInfo(installed + QStringLiteral("/Datas")).isDir())
            return WithTrailingSeparator(installed);
    }
    return WithTrailingSeparator(executableFolder);
}

QString ShippedFolder()
{
    static const QString folder = ChooseShippedFolder(QCoreApplication::applicationDirPath());
    return folder;
}

QString ChooseMainFolder(const QString& executableFolder, const QString& userFolder)
{
    // An installation's folders belong to the system, whoever runs it.
    if (ChooseShippedFolder(executableFolder) != WithTrailingSeparator(executableFolder))
        return WithTrailingSeparator(userFolder);
    const QFileInfo data(QDir(executableFolder).filePath(QStringLiteral("Datas")));
    // An existing Datas must be a writable folder. When there is none yet, the executable's folder
    // itself must be writable so that Datas can be created there. For example, a read-only
    // portable copy falls back to userFolder.
    const bool writable = data.exists() ? data.isDir() && data.isWritable() : QFileInfo(executableFolder).isWritable();
    return WithTrailingSeparator(writable ? executableFolder : userFolder);
}

QString MainFolder()
{
    static const QString folder = ChooseMainFolder(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Dorvanta"));
    return folder;
}

QString DataFolder(const QString& mainFolder)
{
    return WithTrailingSeparator(mainFolder) + QStringLiteral("Datas/");
}

bool IsAbsoluteSettingPath(const QString& path)
{
    // This looks only at the text, not at the running platform, so a path saved on Windows such as
    // "C:/x" also counts as absolute on Linux.
    return path.startsWith(u'/') || path.startsWith(QStringLiteral("\\\\")) || (path.size() >= 2 && path[1] == u':');
}

QString AbsoluteSettingPath(const QString& path, const QString& mainFolder)
{
    if (IsAbsoluteSettingPath(path))
        return path;
    // Example: "Libs\\Main" under main folder "/opt/dv" becomes "/opt/dv/Libs/Main".
    return WithTrailingSeparator(mainFolder) + QString(path).replace(u'\\', u'/');
}

} // namespace dv
