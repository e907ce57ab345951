#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace dv {

// Texts of the binary formats: UTF-16LE without a byte-order mark, in fields
// of a fixed number of characters or with a separate length.

// The characters up to the first zero character, or all of them when there
// is none (a full field written by another program has no terminator). An
// odd last byte is ignored.
QString Utf16LeToText(QByteArrayView bytes);

// The characters as UTF-16LE bytes, no terminator.
QByteArray TextToUtf16Le(const QString& text);

// A field of `chars` characters at `at`: the first chars - 1 characters of
// the text, then zero characters up to the end of the field, so that a
// reader always finds a terminator.
void WriteFixedText(char* at, int chars, const QString& text);

} // namespace dv
