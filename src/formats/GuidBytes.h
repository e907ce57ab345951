#pragma once

#include <QByteArrayView>
#include <QString>

namespace dv {

// GUIDs stored in binary: the 16 bytes of the Windows GUID structure
// (a 32-bit and two 16-bit numbers little-endian, then eight single bytes),
// shown as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} in upper case.

inline constexpr int GuidSize = 16;

// The text of the first 16 bytes; `bytes` must hold at least that many.
QString GuidBytesToText(QByteArrayView bytes);

// Writes the 16 bytes of a braced GUID text to `out`; false, writing
// nothing, when the text is not one.
bool GuidTextToBytes(const QString& text, char* out);

// A new random GUID into `out`.
void NewGuidBytes(char* out);

} // namespace dv
