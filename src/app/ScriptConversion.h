#pragma once

#include <QString>

namespace dv {

// Simplified <-> traditional Chinese, one character at a time, from OpenCC's
// character tables: every character with a form in the other script takes
// its usual form there, every other character stays. The length of the text
// (in UTF-16 units) never changes, so a character whose counterpart would need
// a different number of units stays as it is.
QString ToTraditionalChars(const QString& text);
QString ToSimplifiedChars(const QString& text);

// False when the tables could not be read; the conversions then return their
// input unchanged. `error` says why.
bool ScriptTablesLoaded(QString* error = nullptr);

} // namespace dv
