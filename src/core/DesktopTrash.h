#pragma once

#include <QString>

namespace dv {

// Moves a file or a whole folder into the desktop's trash, where the user can
// restore it; false (and the file stays) when that is not possible.
//
// The user's data folder that holds the trash is made first when it is
// missing (a new account): without it Qt 6.4 puts the file into "files/" of
// the working folder instead and still answers true.
bool MoveToTrash(const QString& path);

} // namespace dv
