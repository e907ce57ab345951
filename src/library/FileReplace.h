#pragma once

#include <QString>

class QFileDevice;

namespace dv {

// Making a rewritten file take the place of the old one so that a crash at
// any moment leaves either the old or the new file under the name.

// Pushes the file's written bytes to the disk.
bool FlushFileToDisk(QFileDevice& file);

// Renames `from` to `to` in one step, replacing `to`. Both must be in the
// same folder.
bool ReplaceFileAtomically(const QString& from, const QString& to);

} // namespace dv
