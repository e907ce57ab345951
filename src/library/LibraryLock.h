#pragma once

#include <QString>

class QFileDevice;

namespace dv {

// Advisory locks that keep a library to one writer at a time across
// processes: readers share, the writer is alone. Readers of single facts
// (the stand-alone readers) take no lock and so still work beside a writer.
enum class TFileLockMode { Shared, Exclusive };

// Locks the whole open file without waiting; false when another opener
// holds a conflicting lock. The lock goes when the file is closed.
bool TryLockFile(QFileDevice& file, TFileLockMode mode);

// Whether `path` still names the file that `file` has open. A writer
// replaces the library by renaming a new file over it, so an opener that
// locked the old file after that must not go on writing into it.
bool IsSameFile(QFileDevice& file, const QString& path);

} // namespace dv
