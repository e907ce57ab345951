/*
 * Converts between text and the Chinese encodings through Qt's string codecs. It falls back to the
 * local 8-bit code page when Qt lacks an encoding. EncodeChineseExactly encodes the whole text
 * once, and only on failure encodes each distinct character on its own to list what the encoding
 * lacks.
 */
#include "ChineseCodec.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace dv {

namespace {

const char* codecName(TChineseCodec codec)
{
    switch (codec) {
    case TChineseCodec::GBK:
        return "GBK";
    case TChineseCodec::Big5:
        return "Big5";
    case TChineseCodec::UTF8:
        return "UTF-8";
    case TChineseCodec::UTF16LE:
        return "UTF-16LE";
    case TChineseCodec::UTF16BE:
        return "UTF-16BE";
    }
    // Reached only for a value outside the enumeration.
    return "GBK";
}

} // namespace

QString DecodeChinese(const QByteArray& bytes, TChineseCodec codec)
{
    QStringDecoder decoder(codecName(codec), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLocal8Bit(bytes);
    return decoder.decode(bytes);
}

QByteArray EncodeChinese(const QString& text, TChineseCodec codec)
{
    QStringEncoder encoder(codecName(codec), QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return text.toLocal8Bit();
    return encoder.encode(text);
}

bool EncodeChineseExactly(const QString& text, TChineseCodec codec, QByteArray& bytes, QString& missing)
{
    missing.clear();
    QStringEncoder encoder(codecName(codec), QStringEncoder::Flag::Stateless);
    bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLocal8Bit();
    if (!encoder.hasError())
        return true;
    bytes.clear();
    // Only a failed text is taken apart, one character at a time.
    QSet<char32_t> seen;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate followed by a low one is a single character outside the BMP, such as an
        // emoji. A lone surrogate is taken as a character of its own.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = QStringView(text).sliced(i, pair ? 2 : 1);
        i += character.size();
        const char32_t code = pair ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
        // Each distinct code point is tested once, which keeps `missing` free of duplicates and in
        // first-occurrence order.
        if (seen.contains(code))
            continue;
        seen.insert(code);
        // A fresh encoder for each character, so its error flag reflects only that character.
        QStringEncoder one(codecName(codec), QStringEncoder::Flag::Stateless);
        const QByteArray encoded = one.encode(character);
        if (one.hasError())
            missing += character;
    }
    return false;
}

bool IsNonAsciiUtf8(const QByteArray& bytes)
{
    bool wide = false;
    for (const char c : bytes) {
        // Pure ASCII is also valid UTF-8 but says nothing about the encoding, so it is rejected
        // before any decoding.
        if (static_cast<unsigned char>(c) >= 0x80) {
            wide = true;
            break;
        }
    }
    if (!wide)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace dv
