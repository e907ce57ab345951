#pragma once

#include <QString>

namespace dv {

// The file-system work of the library page's folder and library commands:
// copying, moving, renaming and deleting library files and folders below
// the library root. Every command goes through these, so that each keeps the
// same guarantees:
// - a copy or move onto itself (the target is the source, or lies inside
//   it, whatever spelling or link leads there) is refused before anything
//   changes, and a source is never deleted unless its copy is complete;
// - nothing that exists is replaced: the caller asks first and deletes it;
// - a deletion goes to the desktop's trash, or is for good when asked.

// The real path (links resolved) of an existing file or folder; for one that
// does not exist, its real parent folder joined with its name.
QString CanonicalLibraryPath(const QString& path);

// Whether `path` is `folder` itself or lies below it (real paths).
bool PathIsWithin(const QString& path, const QString& folder);

// What a copy or move of `source` into `targetFolder` would be refused for.
enum class TTransferCheck {
    Ok,
    SourceMissing,
    OntoItself,   // the target folder is the source or inside it, or the result would be the source
    TargetExists, // an entry of the source's name is already in the target folder
};
TTransferCheck CheckTransfer(const QString& source, const QString& targetFolder);

// Copies a file or a whole folder into `targetFolder` under its own name.
// Links inside a copied folder are copied as links. False, with nothing
// half-copied left behind, when the check refuses or a copy fails.
bool CopyIntoFolder(const QString& source, const QString& targetFolder);
// Moves a file or folder into `targetFolder`: a rename where the file system
// allows, else a complete copy and then the deletion of the source.
bool MoveIntoFolder(const QString& source, const QString& targetFolder);
// Gives a file or folder another name in the same folder; false when the
// target exists.
bool RenamePath(const QString& source, const QString& target);
// To the trash, or for good when `forGood`.
bool DeletePath(const QString& path, bool forGood);

} // namespace dv
