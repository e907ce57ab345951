/*
 * Finds program files under the main folder first and the shipped folder second. Both roots get a
 * trailing separator in the constructor, so Locate only has to append a relative path.
 */
#include "ProgramFolders.h"

#include "app/ProgramFolder.h"

#include <QFileInfo>

namespace dv {

TProgramFolders::TProgramFolders(const QString& mainFolder, const QString& shippedFolder)
    : m_main(WithTrailingSeparator(mainFolder)), m_shipped(WithTrailingSeparator(shippedFolder))
{
}

QString TProgramFolders::Locate(const QString& relative) const
{
    const QString inMain = m_main + relative;
    // Only the main folder is checked. The shipped path is returned even if nothing exists there.
    return QFileInfo::exists(inMain) ? inMain : m_shipped + relative;
}

QString TProgramFolders::SkinFolder(const QString& skin) const
{
    // For example, "Wood" becomes Locate("Skins/Wood") + "/".
    return WithTrailingSeparator(Locate(ProgramFile::SkinsFolder + skin));
}

} // namespace dv
