#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// The program's text files (information texts, scripts, pinyin table): a
// byte-order mark selects UTF-16LE, UTF-16BE or UTF-8; without one the text
// is in the ANSI code page (GBK). Lines end in CR LF, the last one too.
QString TextFromFileBytes(const QByteArray& bytes);

// The text of a file; false when it cannot be read.
bool ReadProgramTextFile(const QString& path, QString& text);

} // namespace dv
