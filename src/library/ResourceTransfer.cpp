/*
 * Imports files into a library as resources and exports resources to a folder as files. Both
 * directions open the library and walk their list in order. When a name is already taken they ask
 * the callback; a Cancel answer stops the walk and keeps what was done so far. Anything declined
 * or failed counts as skipped. On export, each resource name becomes a relative path built from
 * ValidFileName parts, so the file lands below the chosen folder.
 */
#include "ResourceTransfer.h"

#include "DVLrw.h"
#include "RecordExport.h"
#include "ValidFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

// Every pattern ends with ';', so the lookup "*." + suffix + ";" matches only a whole extension.
// For example, "png" finds "*.png;", but "pn" looks for "*.pn;", which is not there.
const QString AllowedTypes = QStringLiteral(
    "*.dvs;*.txt;*.ubb;*.pdf;*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.tif;*.tiff;*.swf;*.mp3;*.wav;*.wma;*.mid;"
    "*.midi;*.ra;*.rm;*.rmvb;*.wmv;*.mp4;*.mov;*.mpg;*.mpeg;*.avi;");

// The resource's place below the folder: its parts as file names, none of
// them "." or "..".
QString relativePathOf(const QString& name)
{
    QStringList parts;
    // Backslashes become slashes before splitting, and empty parts are dropped, so
    // "pics\board.gif" and "pics//board.gif" both give "pics/board.gif". A part that ValidFileName
    // makes empty, such as "*?", is left out, and ".." becomes "_".
    for (const QString& part : QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts))
        if (const QString valid = ValidFileName(part); !valid.isEmpty())
            parts << valid;
    return parts.join(u'/');
}

// QFileInfo::exists follows links, so a link to nothing would look free; isSymLink counts it as
// taken too.
bool taken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

} // namespace

bool IsAllowedResourceFile(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return !suffix.isEmpty() && AllowedTypes.contains(QStringLiteral("*.") + suffix + u';');
}

TResourceTransferResult ImportResourceFiles(const QString& libraryPath, const QStringList& files,
                                            const std::function<TOverwriteAnswer(const QString&)>& askReplace)
{
    TResourceTransferResult result;
    // An empty path is not opened at all; the result has opened false.
    if (libraryPath.isEmpty())
        return result;
    TDVL library;
    library.FileName = libraryPath;
    if (library.Open(false) != lsOK)
        return result;
    result.opened = true;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!IsAllowedResourceFile(file)) {
            ++result.skipped;
            continue;
        }
        // Resources are keyed by bare file name, so two files with the same name from different
        // folders compete for one resource.
        if (library.HasResource(info.fileName())) {
            // Without a callback the answer is No and the file is skipped.
            const TOverwriteAnswer answer = askReplace ? askReplace(info.fileName()) : TOverwriteAnswer::No;
            if (answer == TOverwriteAnswer::Cancel) {
                result.cancelled = true;
                break;
            }
            if (answer == TOverwriteAnswer::No) {
                ++result.skipped;
                continue;
            }
        }
        if (library.AddResourceFile(info.absoluteFilePath(), info.absolutePath() + u'/'))
            result.done << info.fileName();
        else
            ++result.skipped;
    }
    return result;
}

TResourceTransferResult ExportResources(const QString& libraryPath, const QStringList& names, const QString& folderPath,
                                        const std::function<TOverwriteAnswer(const QString&)>& askOverwrite)
{
    TResourceTransferResult result;
    TDVL library;
    library.FileName = libraryPath;
    library.ReadOnly = true;
    if (library.Open(false) != lsOK)
        return result;
    result.opened = true;
    // Made absolute so that `done` lists absolute paths.
    const QString folder = QDir(folderPath).absolutePath();
    for (const QString& name : names) {
        const QString relative = relativePathOf(name);
        // HasResource and ReadResource use the resource's own name; only the output path uses the
        // cleaned relative form.
        if (relative.isEmpty() || !library.HasResource(name)) {
            ++result.skipped;
            continue;
        }
        const QString file = folder + u'/' + relative;
        if (taken(file)) {
            const TOverwriteAnswer answer = askOverwrite ? askOverwrite(name) : TOverwriteAnswer::No;
            if (answer == TOverwriteAnswer::Cancel) {
                result.cancelled = true;
                break;
            }
            // The old file is removed before writing; if it cannot be removed, the resource is
            // skipped and nothing is overwritten.
            if (answer == TOverwriteAnswer::No || !QFile::remove(file)) {
                ++result.skipped;
                continue;
            }
        }
        QFile out(file);
        // mkpath creates the subfolders that come from the name's parts. NewOnly makes the open
        // fail if a file appeared there since the check.
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !library.ReadResource(name, out) || !out.flush()) {
            // Only a file this call opened, and so created, is removed after a failed read or
            // flush.
            if (out.isOpen())
                out.remove();
            ++result.skipped;
            continue;
        }
        result.done << file;
    }
    return result;
}

} // namespace dv
