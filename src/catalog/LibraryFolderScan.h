#pragma once

#include <QString>

namespace dv {

struct TDVLNode;
class TPinyinFirst;

// Fills `node` (a folder or the root) with the folders and libraries below
// `folder` from disk: every visible subfolder, scanned in turn, then every
// library file (".dvl" in any letter case). With `useLibraryNames` a library
// shows its own name and is ordered by its display order, and a file that is
// not a readable library is left out; otherwise every such file shows its
// file name. Children are sorted: folders first, then by order, then by
// caption in UTF-16 code unit order.
//
// A linked folder is followed once: a folder whose real path was already
// scanned on the way down (a link back to an ancestor) or elsewhere in this
// scan is left out, so links never make the scan loop.
void ScanLibraryFolder(TDVLNode& node, const QString& folder, bool useLibraryNames, const TPinyinFirst& pinyin);

// Sorts a node's children in the tree's order.
void SortLibraryChildren(TDVLNode& node);

} // namespace dv
