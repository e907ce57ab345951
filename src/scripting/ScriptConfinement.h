#pragma once

#include <QString>
#include <QStringList>

namespace dv {

class TScriptCall;

// What a script that came with a record (its record script, a link in its
// pages) may reach: such scripts arrive with downloaded records, so their
// file functions see only the record's folder, its library's resources and
// the plug-in folder, and they may neither read the clipboard nor change
// settings. Scripts the user installed (menu, batch, export) and the
// console are not confined.
struct TScriptConfinement {
    QStringList folders; // canonical, each ending in "/"
    QString library;     // canonical path of the record's library, or empty

    // Folders as given (they need not exist yet); the library's path.
    static TScriptConfinement Of(const QStringList& folders, const QString& library);
    // Whether the path, resolved with its links, lies inside one of the folders.
    bool Allows(const QString& path) const;
    bool AllowsLibrary(const QString& path) const;
};

// For the program functions: a script error unless the state may reach the
// file, the library's resources, the clipboard's text or the settings.
void CheckFileAccess(TScriptCall& call, const QString& path);
void CheckResourceAccess(TScriptCall& call, const QString& library);
void CheckUnconfined(TScriptCall& call, const char* what);

} // namespace dv
