#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dv {

// The text of the output window as lines: split at CR LF, CR or LF; a final
// line break ends the last line rather than starting an empty one.
QStringList OutputLines(const QString& text);

// What "复制到剪贴板" puts on the clipboard: every line followed by CR LF.
QString OutputClipboardText(const QString& text);

// What "保存为文本文件" writes: the UTF-16LE byte-order mark, then every
// line followed by CR LF in UTF-16LE.
QByteArray OutputFileBytes(const QString& text);

} // namespace dv
