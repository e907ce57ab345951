#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;

namespace dv {

// Making a rewritten file take the place of the old one so that a crash or a
// failed write at any moment leaves either the old or the new file under the
// name, never a torn one.

// Pushes the file's written bytes to the disk; false when any of them could
// not be written.
bool FlushFileToDisk(QFileDevice& file);

// Renames `from` to `to` in one step, replacing `to`. Both must be in the
// same folder.
bool ReplaceFileAtomically(const QString& from, const QString& to);

// Writes the whole file through a temporary file beside it that takes the
// name only when `write` answers true and every byte reached the disk; on
// any failure (disk full, file-size limit, I/O error) the old file stays as
// it was and the answer is false. A name that is a symbolic link writes the
// file it points to.
bool WriteFileAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& write);
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// Writes a file that must not exist yet, whole: never through an existing
// name or a symbolic link (false then), and a failed write leaves no file.
bool WriteNewFile(const QString& fileName, const QByteArray& bytes);

} // namespace dv
