#pragma once

#include <QString>

namespace dv {

// The characters a file name may not hold on any system the program's files
// travel to, replaced: "\", "/" and ":" become "-", "*" and "?" are removed,
// a double quote becomes an apostrophe, "<" becomes "{", ">" becomes "}".
// Everything else stays.
QString ReplaceFileNameCharacters(const QString& name);

// A name from a record or a library (a title, a resource name), made one
// file name inside a chosen folder: "\", "/" and ":" become "-", "*" and "?"
// are removed, a double quote becomes an apostrophe, "<" becomes "{", ">"
// becomes "}", and control characters are removed, so that no separator or
// drive remains; a name that is nothing but dots (".", "..") becomes "_",
// so that it never names the folder or its parent. At most MaxFileNameChars
// characters are kept, so that a long title with a GUID and an extension
// still fits the 255 bytes a file name may have.
QString ValidFileName(const QString& name);

inline constexpr int MaxFileNameChars = 64;

} // namespace dv
