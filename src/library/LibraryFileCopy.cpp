/*
 * Copies or moves a library into a folder under its own name. A copy is written to a temporary
 * file beside the target, flushed, and renamed over the target, so the target name never holds a
 * partly written copy.
 */
#include "LibraryFileCopy.h"

#include "LibraryPaths.h"
#include "RecordExport.h"

#include "core/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

bool copyBeside(const QString& source, const QString& target)
{
    // A leftover temporary file is removed first, since the NewOnly open fails when the file
    // exists.
    const QString side = target + QStringLiteral(".copy.tmp");
    QFile::remove(side);
    QFile in(source);
    QFile out(side);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    while (ok && !in.atEnd()) {
        const QByteArray bytes = in.read(1 << 20);
        // An empty read before the end counts as a failure, and so does a short write.
        ok = !bytes.isEmpty() && out.write(bytes) == bytes.size();
    }
    ok = ok && FlushFileToDisk(out);
    out.close();
    if (ok && ReplaceFileAtomically(side, target))
        return true;
    QFile::remove(side);
    return false;
}

} // namespace

bool DeleteLibraryFile(const QString& path, bool forGood)
{
    // When moving to the trash fails, the file is removed for good.
    if (!forGood && QFile::moveToTrash(path))
        return true;
    return QFile::remove(path);
}

TLibraryFileCopy CopyLibraryFile(const QString& source, const QString& folder, bool move,
                                 const std::function<TOverwriteAnswer()>& askReplace, bool forGood)
{
    const QString target = QDir(folder).absoluteFilePath(QFileInfo(source).fileName());
    // Replacing the target would delete the source itself.
    if (SameLibrary(source, target))
        return TLibraryFileCopy::SameFile;
    if (!QFileInfo(source).isFile())
        return TLibraryFileCopy::Failed;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (!askReplace || askReplace() != TOverwriteAnswer::Yes)
            return TLibraryFileCopy::Declined;
        if (!DeleteLibraryFile(target, forGood))
            return TLibraryFileCopy::Failed;
    }
    // A move tries a rename first and falls back to a copy, removing the source afterward.
    if (move && QFile::rename(source, target))
        return TLibraryFileCopy::Done;
    if (!copyBeside(source, target))
        return TLibraryFileCopy::Failed;
    if (move && !QFile::remove(source))
        return TLibraryFileCopy::Failed; // both copies remain; nothing is lost
    return TLibraryFileCopy::Done;
}

} // namespace dv
