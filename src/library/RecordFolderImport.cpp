/*
 * Turns a folder tree of record files into a matching tree of libraries. Run walks the folders
 * depth first. For each folder it gathers the files that match the registry's readable masks and
 * then the extra source's masks, creates the folder's library when it is missing, taking facts
 * from its comment file, and imports the files. The progress window's cancel flag ends the walk
 * and is also passed into each import.
 */
#include "RecordFolderImport.h"

#include "CommentText.h"
#include "DVLrw.h"
#include "RecordImport.h"
#include "TransferProgress.h"

#include "core/CoreServices.h"
#include "core/Timestamp.h"
#include "formats/FileCtrlManage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace dv {

namespace {

class TFolderImport {
public:
    // m_base is the folder that contains the source, so the source folder maps to
    // target/<name>.dvl and deeper folders keep their parent path relative to it.
    TFolderImport(const QString& source, const QString& target, bool recursive, const TFileCtrlManage& registry,
                  TTransferProgress* progress, const TExtraRecordFiles& extra)
        : m_base(QFileInfo(source).absoluteDir()), m_target(target), m_recursive(recursive), m_registry(registry),
          m_progress(progress), m_extra(extra)
    {
        // The readable masks come as CRLF-separated lines, each a ';'-separated list; they are
        // flattened into one list.
        for (const QString& line : registry.GetReadableMasks().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            m_masks << line.split(u';', Qt::SkipEmptyParts);
    }

    bool Run(const QString& folder)
    {
        // Cancelling answers true: only a folder that cannot be made counts as failure.
        if (cancelled())
            return true;
        const QDir dir(folder);
        QString name = dir.dirName();
        // A root folder has no name of its own, so its library is called NoName.
        if (name.isEmpty() || dir.isRoot())
            name = QStringLiteral("NoName");
        QStringList files;
        QSet<QString> seen;
        for (const QString& mask : m_masks)
            for (const QFileInfo& file : dir.entryInfoList({mask}, QDir::Files, QDir::Name))
                if (!seen.contains(file.absoluteFilePath())) {
                    seen.insert(file.absoluteFilePath());
                    files << file.absoluteFilePath();
                }
        QStringList extraFiles;
        if (m_extra.source)
            for (const QString& mask : m_extra.masks)
                for (const QFileInfo& file : dir.entryInfoList({mask}, QDir::Files, QDir::Name))
                    if (!seen.contains(file.absoluteFilePath())) {
                        seen.insert(file.absoluteFilePath());
                        extraFiles << file.absoluteFilePath();
                    }
        const QString comment = dir.filePath(QLatin1String(CommentFileName));
        const bool described = QFileInfo(comment).isFile();
        // With base D:/ and folder D:/games/old, parent is "games" and the library is
        // target/games/old.dvl; for D:/games, parent is "." and is dropped.
        const QString parent = m_base.relativeFilePath(QFileInfo(dir.absolutePath()).absolutePath());
        const QString library = QDir::cleanPath(m_target + u'/' + (parent == QLatin1String(".") ? QString() : parent)
                                                + u'/' + name + QStringLiteral(".dvl"));
        // A folder holding only a comment file still gets an empty library that carries its
        // description.
        if (described || !files.isEmpty() || !extraFiles.isEmpty()) {
            if (!QDir().mkpath(QFileInfo(library).absolutePath()))
                return false;
            if (!QFileInfo::exists(library))
                createLibrary(library, name, described ? comment : QString());
        }
        if (!files.isEmpty() || !extraFiles.isEmpty()) {
            TDVL lib;
            lib.FileName = library;
            // If the library does not open, this folder's files are left out and the walk goes on.
            if (lib.Open(false) == lsOK) {
                TRecordImportOptions options;
                options.cancelled = [this] { return cancelled(); };
                if (!files.isEmpty())
                    ImportRecordFiles(lib, m_registry, files, options);
                // Extra files go through the extra source after the format files, and are not
                // started once the import has been cancelled.
                if (!extraFiles.isEmpty() && !cancelled())
                    ImportRecordFiles(lib, *m_extra.source, extraFiles, options);
            }
        }
        if (!m_recursive)
            return true;
        // NoSymLinks keeps linked folders out, so a loop of links cannot recurse forever; a
        // failure in any subfolder stops the whole walk.
        for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
            if (!Run(sub.absoluteFilePath()))
                return false;
        return true;
    }

private:
    bool cancelled() { return m_progress && m_progress->Cancelled(); }

    static void createLibrary(const QString& path, const QString& name, const QString& comment)
    {
        TDVLInfo info;
        info.Name = name;
        info.DateCreated = info.DateModified = FormatTimestamp();
        info.Creator = coreServices().userName();
        info.CreatorEmail = coreServices().userEmail();
        if (!comment.isEmpty()) {
            QFile file(comment);
            // A description is a few lines; a huge file is not read whole.
            constexpr qint64 MaxCommentBytes = 1 << 20;
            if (file.open(QIODevice::ReadOnly))
                ReadCommentText(DecodeCommentFile(file.read(MaxCommentBytes)), info);
        }
        TDVL lib;
        lib.FileName = path;
        // Opening with create makes the file; the information is written only if it opens.
        if (lib.Open(true) == lsOK)
            lib.WriteInfo(info);
    }

    QDir m_base;
    QString m_target;
    bool m_recursive;
    const TFileCtrlManage& m_registry;
    TTransferProgress* m_progress;
    TExtraRecordFiles m_extra;
    QStringList m_masks;
};

} // namespace

bool ImportRecordFolder(const QString& source, const QString& target, bool recursive, const TFileCtrlManage& registry,
                        TTransferProgress* progress, const TExtraRecordFiles& extra)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QString folder = QDir(source).absolutePath();
    return TFolderImport(folder, QDir(target).absolutePath(), recursive, registry, progress, extra).Run(folder);
}

} // namespace dv
