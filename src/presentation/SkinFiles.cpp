#include "SkinFiles.h"

namespace dv {

QString SkinFilePath(const QString& skinPath, const QString& fileName)
{
    // An empty folder names the file alone, as plain concatenation would.
    if (skinPath.isEmpty())
        return fileName;
    QString folder = skinPath;
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder + QLatin1Char('/') + fileName;
}

} // namespace dv
