#pragma once

#include "XQFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace dv {

// File access shared by the record file formats.

// The whole file in memory; xrFileReadError when it is missing, a folder or
// cannot be read.
TXQFileResult ReadWholeFile(const QString& fileName, QByteArray& bytes);

// Runs `write` on a temporary file that replaces the named file only when
// `write` answers xrOK and every byte reached the disk, so a failed save
// leaves the old file as it was. xrFileWriteError when the file cannot be
// created, written or replaced; another failure of `write` is passed on.
TXQFileResult WriteFileSafely(const QString& fileName, const std::function<TXQFileResult(QIODevice&)>& write);

} // namespace dv
