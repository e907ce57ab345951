/*
 * Implements the path checks that confine scripts arriving with a record. Paths are made canonical
 * before comparison, so links and ".." cannot lead outside an allowed folder. A path that does not
 * exist yet is resolved through its deepest existing ancestor. The Check functions look at the
 * call's state: with no confinement they allow everything, otherwise a refusal throws
 * EScriptError.
 */
#include "ScriptConfinement.h"

#include "ScriptCall.h"
#include "ScriptState.h"

#include <QDir>
#include <QFileInfo>

namespace dv {

namespace {

// The path with every link and "." or ".." resolved, through the deepest
// part that exists: a file that is not there yet still resolves by its folder.
QString resolved(const QString& path)
{
    if (path.isEmpty())
        return {};
    // A relative path is taken against the current directory and cleaned, so that fileName and
    // absolutePath step through real components.
    QFileInfo info(QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path)));
    QString rest;
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The missing tail is kept so it can be added back. For /a/b/new.txt where only /a/b
        // exists, rest becomes /new.txt and the result is the canonical /a/b followed by /new.txt.
        rest = u'/' + info.fileName() + rest;
        // At the root the parent equals the path itself. If even the root does not exist, the
        // result is empty, which Allows refuses.
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return QDir::cleanPath(info.canonicalFilePath() + rest);
}

QString asFolder(const QString& path)
{
    const QString r = resolved(path);
    // The trailing slash makes the prefix test in Allows match whole folder names, so /data/rec/
    // is not a prefix of /data/record2/x.
    return r.isEmpty() || r.endsWith(u'/') ? r : r + u'/';
}

} // namespace

TScriptConfinement TScriptConfinement::Of(const QStringList& folders, const QString& library)
{
    TScriptConfinement c;
    for (const QString& folder : folders)
        if (const QString f = asFolder(folder); !f.isEmpty())
            c.folders << f;
    c.library = library.isEmpty() ? QString() : resolved(library);
    return c;
}

bool TScriptConfinement::Allows(const QString& path) const
{
    const QString r = resolved(path);
    // An unresolvable path always fails, and so does every path when no folders were kept.
    if (r.isEmpty())
        return false;
    for (const QString& folder : folders)
        if (r.startsWith(folder))
            return true;
    return false;
}

bool TScriptConfinement::AllowsLibrary(const QString& path) const
{
    // An empty library allows nothing; otherwise only the exact canonical file matches.
    return !library.isEmpty() && resolved(path) == library;
}

void CheckFileAccess(TScriptCall& call, const QString& path)
{
    const TScriptConfinement* c = call.State().Confinement();
    if (c && !c->Allows(path))
        throw EScriptError(QStringLiteral("a record's script may not reach %1: only its record's folder and the "
                                          "plug-in folder")
                               .arg(path));
}

void CheckResourceAccess(TScriptCall& call, const QString& library)
{
    const TScriptConfinement* c = call.State().Confinement();
    if (c && !c->AllowsLibrary(library))
        throw EScriptError(QStringLiteral("a record's script may read the resources of its own library only"));
}

void CheckUnconfined(TScriptCall& call, const char* what)
{
    if (call.State().Confinement())
        throw EScriptError(QStringLiteral("a record's script may not ") + QLatin1String(what));
}

} // namespace dv
