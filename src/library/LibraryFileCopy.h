#pragma once

#include <QString>

#include <functional>

namespace dv {

enum class TOverwriteAnswer;

enum class TLibraryFileCopy {
    Done,
    SameFile,  // the library would land on itself: refused, nothing touched
    Declined,  // a library of that name is there and may not be replaced
    Failed,    // the copy or the move did not complete; the source is as it was
};

// Copies (or moves) the library file into `folder` under its own name. A
// library already there is replaced only after `askReplace` answers Yes
// (no answer given: declined); it goes to the trash unless `forGood`. The
// copy is made beside the target and renamed into place, and a move lets
// the source go only once the target is complete.
TLibraryFileCopy CopyLibraryFile(const QString& source, const QString& folder, bool move,
                                 const std::function<TOverwriteAnswer()>& askReplace = {}, bool forGood = false);

// Deletes a library file: to the trash, or for good (also when there is no
// trash).
bool DeleteLibraryFile(const QString& path, bool forGood);

} // namespace dv
