#pragma once

#include <QString>
#include <QStringList>

namespace dv {

// What a user starts with when the program's main folder is not the folder
// it ships in (an installation): the sample libraries and the plug-ins, so
// that the user may change and extend them.
inline const QStringList SeededFolders{QStringLiteral("DVL"), QStringLiteral("Plugins")};

// On the first start (the main folder does not exist yet) copies the seeded
// folders from the shipped folder into the main folder. Nothing is copied
// when both are the same folder or the main folder exists: a user's files
// are never overwritten, not even when a newer version ships others. False
// when a file could not be copied.
bool SeedMainFolder(const QString& shippedFolder, const QString& mainFolder);

} // namespace dv
