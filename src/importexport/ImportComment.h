#pragma once

#include <QString>

namespace dv {

// A comment as the text import takes it from between two moves: nothing
// when it is only move numbers, dots and blanks; otherwise without
// trailing blanks, without the blanks in front of a leading line break,
// without leading control characters, and without the lines that the
// record programs write beside a game ("XQStudio", "-------",
// "内容由Dorvanta") when the text mentions one of them.
QString CleanImportComment(const QString& text);

} // namespace dv
