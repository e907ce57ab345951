#pragma once

#include <QString>

namespace dv {

// The shipped folder holds what comes with the program (Datas/ with the
// templates, Skins/, Sounds/, Samples/, the sample DVL/ and Plugins/): the
// executable's folder when those sit beside it (a build tree, a portable
// copy), else share/dorvanta/ of an installation whose executable is in bin/.
// Folder texts end with a separator.
QString ShippedFolder();
QString ChooseShippedFolder(const QString& executableFolder);

// The main folder holds what the user changes: settings (Datas/), libraries
// and plug-ins. It is the executable's folder when the shipped data sits
// there and the program may write there, otherwise the same layout below the
// user's data folder (~/.local/share/Dorvanta/): always so when installed.
QString MainFolder();
QString ChooseMainFolder(const QString& executableFolder, const QString& userFolder);

// The settings files live here.
QString DataFolder(const QString& mainFolder);

// A stored path is absolute when it starts with "/", with "\\" (a network
// path written on Windows) or has a drive letter's ":" as second character;
// any other path is relative to the main folder.
bool IsAbsoluteSettingPath(const QString& path);
// Joins a relative path to the main folder; the backslashes of a relative
// path written on Windows become "/".
QString AbsoluteSettingPath(const QString& path, const QString& mainFolder);

// Adds "/" to a non-empty folder text that ends in neither "/" nor "\".
QString WithTrailingSeparator(const QString& folder);

} // namespace dv
