/*
 * Turns a request path into a relative file name, then into an existing file inside the served
 * folder. ServedName only checks text, so FileInsideFolder, which resolves links on disk, is the
 * step that keeps the file under the folder.
 */
#include "ServedPath.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace dv {

TServedName ServedName(const QString& encodedPath, const QString& token)
{
    const QString lead = QLatin1Char('/') + token + QLatin1Char('/');
    if (token.isEmpty() || !encodedPath.startsWith(lead))
        return {};
    const QString rest = encodedPath.mid(lead.size());
    // These are checked before decoding because, once decoded, an encoded "%2f" could no longer be
    // told from a real separator; the case-insensitive match also catches "%2F".
    for (const char* forbidden : {"%2f", "%5c", "%00"})
        if (rest.contains(QLatin1String(forbidden), Qt::CaseInsensitive))
            return {};
    const QString name = QUrl::fromPercentEncoding(rest.toUtf8());
    if (name.isEmpty() || name.contains(u'\\') || name.contains(u':') || name.startsWith(u'/'))
        return {};
    for (const QStringView part : QStringView(name).split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return {};
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return {};
    return {false, name};
}

QString FileInsideFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QString root = QDir(folder).canonicalPath();
    if (root.isEmpty())
        return {};
    const QFileInfo file(QDir(root).filePath(name));
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return {};
    // The trailing slash stops "/srv/docs2/a" from passing as a file of "/srv/docs"; a root such
    // as "/" already ends in one.
    const QString inside = root.endsWith(u'/') ? root : root + QLatin1Char('/');
    return canonical.startsWith(inside) ? canonical : QString();
}

} // namespace dv
