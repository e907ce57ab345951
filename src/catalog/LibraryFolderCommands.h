#pragma once

#include "LibraryCommandDialogs.h"

#include "core/Piece.h"

#include <QStringList>

#include <functional>

namespace dv {

class TDVLTreeModel;
struct TDVLNode;

// The folder commands of the library page: the folder menu of the tree
// (open, new folder, new library, copy, move, delete, rename, rescan) and
// the menu of a folder's library list (copy, move, delete the selected
// libraries and subfolders), and the library properties. They work on the
// library page's tree, ask through the dialogs, change files only through
// LibraryFileOperations.h, and announce every library they create, move,
// copy, rename or delete at once, so that the search never lists a library
// that is gone or misses one that came.
class TLibraryFolderCommands {
public:
    struct TContext {
        TDVLTreeModel* tree = nullptr;
        TLibraryCommandDialogs* dialogs = nullptr;
        TLanguage language = lgSimplified;
        std::function<void(const QString&)> selectPath;     // the tree selects a path
        std::function<void(const QString&)> libraryChanged; // the search hears of a library
    };

    explicit TLibraryFolderCommands(TContext context);

    // The folder menu, on the current node (a folder or the root).
    void OpenFolder(const TDVLNode& folder);
    void NewFolder(const TDVLNode& folder);
    // The new library dialog for a folder; the new library's path, empty
    // when none was made.
    QString NewLibrary(const QString& folder);
    void CopyFolder(const TDVLNode& folder);
    void MoveFolder(const TDVLNode& folder);
    void DeleteFolder(const TDVLNode& folder);
    void RenameFolder(const TDVLNode& folder);
    void Rescan(const TDVLNode& folder);

    // The library list of `folder`: the paths of the selected rows.
    void CopyListed(const TDVLNode& folder, const QStringList& paths);
    void MoveListed(const TDVLNode& folder, const QStringList& paths);
    void DeleteListed(const TDVLNode& folder, const QStringList& paths);

    // The library's information in the property dialog; a new file name
    // renames the library. False when nothing changed.
    bool EditLibraryProperties(const QString& library);

private:
    QString text(const char16_t* simplified, const char16_t* traditional) const;
    QString converted(const QString& simplified) const;
    bool refuseRoot(const TDVLNode& node);
    void transferFolder(const TDVLNode& folder, bool move);
    void transferListed(const TDVLNode& folder, const QStringList& paths, bool move);
    // Every library below (or at) `path`, as the search knows them.
    QStringList librariesAt(const QString& path) const;
    void announce(const QStringList& libraries);
    void refresh(const QString& folder);
    void select(const QString& path);

    TContext m_context;
    TLibraryCommandDialogs& m_dialogs;
};

// A folder path with its trailing separator and its parent's.
QString FolderPathOf(const QString& path);
QString ParentFolderOf(const QString& path);

} // namespace dv
