/*
 * Builds a library tree below a folder from what lies on disk. ScanLibraryFolder clears the node,
 * seeds a set of real paths with the folder and its ancestors, and hands off to scan, which
 * recurses into subfolders first and then adds the .dvl files. The shared set of visited real
 * paths keeps links from leading into loops or into the same folder twice. Each level is ordered
 * by SortLibraryChildren.
 */
#include "LibraryFolderScan.h"

#include "DVLNode.h"
#include "PinyinFirst.h"

#include "library/DVLReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace dv {

namespace {

bool isLibraryFile(const QFileInfo& file)
{
    return file.suffix().compare(QLatin1String("dvl"), Qt::CaseInsensitive) == 0;
}

// Subfolders come from QDir sorted by name; each gets its own node, is scanned recursively, and
// only then computes its initials.
void scan(TDVLNode& node, const QString& folder, bool useLibraryNames, const TPinyinFirst& pinyin,
          QSet<QString>& visited)
{
    node.path = NodePathOf(folder, true);
    const QDir dir(node.path);
    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& sub : folders) {
        const QString real = sub.canonicalFilePath();
        // An unresolvable folder, or a real folder already reached through another path or link,
        // is skipped.
        if (real.isEmpty() || visited.contains(real))
            continue;
        visited.insert(real);
        auto child = std::make_unique<TDVLNode>();
        child->kind = nkFolder;
        child->caption = sub.fileName();
        TDVLNode& added = *node.AddChild(std::move(child));
        scan(added, node.path + sub.fileName(), useLibraryNames, pinyin, visited);
        added.ComputeInitials(pinyin);
    }

    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!isLibraryFile(file))
            continue;
        auto child = std::make_unique<TDVLNode>();
        child->kind = nkLibrary;
        child->path = node.path + file.fileName();
        if (useLibraryNames) {
            QString name;
            std::int32_t order = 0;
            // With library names on, the caption and order come from the file, and a file whose
            // title cannot be read is left out.
            if (!ReadLibraryTitle(child->path, name, order))
                continue;
            child->caption = name;
            child->order = order;
        } else {
            child->caption = file.fileName();
        }
        child->ComputeInitials(pinyin);
        node.AddChild(std::move(child));
    }
    SortLibraryChildren(node);
}

} // namespace

void SortLibraryChildren(TDVLNode& node)
{
    // Sorted by kind, then order, then caption; the stable sort keeps QDir's name order among
    // exact ties.
    std::stable_sort(node.children.begin(), node.children.end(), [](const auto& a, const auto& b) {
        if (a->kind != b->kind)
            return a->kind < b->kind;
        if (a->order != b->order)
            return a->order < b->order;
        return a->caption < b->caption;
    });
}

void ScanLibraryFolder(TDVLNode& node, const QString& folder, bool useLibraryNames, const TPinyinFirst& pinyin)
{
    node.children.clear();
    QSet<QString> visited;
    // The folder itself and the folders above it count as visited, so that a
    // link back to any of them is not followed.
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (!real.isEmpty()) {
        QDir up(real);
        do
            visited.insert(up.canonicalPath());
        while (up.cdUp());
    }
    scan(node, folder, useLibraryNames, pinyin, visited);
}

} // namespace dv
