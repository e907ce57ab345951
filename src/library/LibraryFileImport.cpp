#include "LibraryFileImport.h"

#include "DVLConvert.h"
#include "DVLReaders.h"
#include "DVLrw.h"
#include "LibraryPaths.h"
#include "TransferProgress.h"

#include "core/FileReplace.h"

#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

// A name beside the target for the library that will replace it: hidden,
// and a library name of its own (".dvl"), so that the temporary files of
// the library's own growth and compaction are other names than it.
QString sideName(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".importing.dvl");
}

bool copyWhole(const QString& source, const QString& destination)
{
    QFile in(source);
    QFile out(destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Chunk);
        if (bytes.isEmpty() || out.write(bytes) != bytes.size())
            return false;
    }
    return FlushFileToDisk(out);
}

bool compact(const QString& path)
{
    TDVL library;
    library.FileName = path;
    return library.Open(false) == lsOK && library.Compact();
}

} // namespace

TLibraryImport ImportLibraryFile(const QString& source, const QString& target)
{
    if (SameLibrary(source, target))
        return TLibraryImport::SameFile;
    const QString side = sideName(target);
    QFile::remove(side);
    switch (CheckLibraryFile(source)) {
    case lsOK:
        // Compacted beside the target, so that a crash leaves the old target.
        if (copyWhole(source, side) && compact(side) && ReplaceFileAtomically(side, target))
            return TLibraryImport::Copied;
        break;
    case lsOldFormat:
        if (ConvertOldLibrary(source, side).opened && ReplaceFileAtomically(side, target))
            return TLibraryImport::Converted;
        break;
    default:
        return TLibraryImport::NotALibrary;
    }
    QFile::remove(side);
    return TLibraryImport::Failed;
}

int CompactLibraries(const QString& folder, TTransferProgress* progress)
{
    if (progress) {
        progress->SetCaption(QStringLiteral("消除棋库冗余"));
        progress->SetInfo(QStringLiteral("正在查找棋库文件"));
    }
    const QStringList files = ListLibraryFiles(folder);
    if (progress)
        progress->SetMaximum(int(files.size()));
    int compacted = 0;
    for (qsizetype p = 1; p <= files.size(); ++p) {
        if (progress) {
            progress->SetCaption(QStringLiteral("消除棋库冗余 - %1%").arg(p * 100 / files.size()));
            progress->SetInfo(QStringLiteral("正在处理 ") + QFileInfo(files[p - 1]).fileName());
            progress->SetPosition(int(p));
            if (progress->Cancelled())
                break;
        }
        if (compact(files[p - 1]))
            ++compacted;
    }
    return compacted;
}

} // namespace dv
