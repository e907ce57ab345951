#pragma once

#include "DVLStatus.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class QIODevice;

namespace dv {

// Single facts read from a library file without opening it as a TDVL. None
// keeps the file open or takes a lock, so they work while a writer has the
// library open.

// lsOK, lsCannotOpen, lsNotLibrary, lsOldFormat or lsVersionTooNew.
TDVLStatus CheckLibraryFile(const QString& path);

// The library's Name and display order; false unless the file is a library
// of a version this program reads.
bool ReadLibraryTitle(const QString& path, QString& name, std::int32_t& displayOrder);

// The change GUID; the null GUID when the file is not a readable library.
QUuid ReadLibraryGuid(const QString& path);

// Copies the first resource whose name equals `name` without regard to
// case (compared on the stored 127 characters) to the stream.
bool ReadResourceFromFile(const QString& path, const QString& name, QIODevice& stream);

// A resource as text: a UTF-8 or UTF-16 byte-order mark selects that
// encoding, otherwise the system code page. Empty when there is no such
// resource.
QString ReadResourceText(const QString& path, const QString& name);

} // namespace dv
