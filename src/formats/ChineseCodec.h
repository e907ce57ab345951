#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// The encodings in which other Chinese chess programs store their texts.
enum class TChineseCodec {
    GBK,     // code page 936; also the system code page on our platform
    Big5,    // code page 950
    UTF8,
    UTF16LE,
    UTF16BE,
};

// Characters the target lacks become the converter's replacement character;
// bytes that are not valid in the source become U+FFFD.
QString DecodeChinese(const QByteArray& bytes, TChineseCodec codec);
QByteArray EncodeChinese(const QString& text, TChineseCodec codec);

// Encodes without replacing anything: false, with the bytes left empty,
// when the encoding has no code for some characters; `missing` then holds
// each of them once, in the order they first occur.
bool EncodeChineseExactly(const QString& text, TChineseCodec codec, QByteArray& bytes, QString& missing);

// True when the bytes are well-formed UTF-8 and hold at least one character
// outside ASCII; legacy GBK or Big5 text practically never passes.
bool IsNonAsciiUtf8(const QByteArray& bytes);

} // namespace dv
