#pragma once

#include <QString>

namespace dv {

class TTransferProgress;

enum class TLibraryImport {
    Copied,       // a library: copied over the target and compacted
    Converted,    // a library of the older generation: converted into a new target
    SameFile,     // source and target are one file: refused, nothing touched
    NotALibrary,  // neither kind of library: skipped
    Failed,       // the copy or the conversion failed; the target is as it was
};

// Brings the library file `source` in as `target`. The target is replaced
// only by a complete copy or conversion (made beside it and renamed), and
// the source is never changed.
TLibraryImport ImportLibraryFile(const QString& source, const QString& target);

// Compacts every library below the folder (ListLibraryFiles order);
// answers how many were compacted. Caption "消除棋库冗余" with the percentage,
// info "正在处理 " + the file's name, the cancel flag asked before each.
int CompactLibraries(const QString& folder, TTransferProgress* progress = nullptr);

} // namespace dv
