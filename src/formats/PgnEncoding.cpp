#include "PgnEncoding.h"

#include "CodePageText.h"

namespace dv {

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";

// How well bytes read as a double-byte code page.
struct TCodePageFit {
    qint64 common = 0;  // characters of the code page's frequent set
    qint64 invalid = 0; // bytes that start no character of the code page

    // A byte pair that is no character speaks strongly against the code
    // page; a rare character only weakly for it.
    qint64 score() const { return common - 4 * invalid; }
};

bool within(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

TCodePageFit gbkFit(const QByteArray& bytes)
{
    TCodePageFit fit;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0, n = bytes.size(); i < n;) {
        if (b[i] < 0x80) {
            ++i;
        } else if (within(b[i], 0x81, 0xFE) && i + 1 < n && within(b[i + 1], 0x40, 0xFE) && b[i + 1] != 0x7F) {
            // GB2312's first level: the 3,755 most used simplified characters.
            fit.common += within(b[i], 0xB0, 0xD7) && within(b[i + 1], 0xA1, 0xFE);
            i += 2;
        } else {
            ++fit.invalid;
            ++i;
        }
    }
    return fit;
}

TCodePageFit big5Fit(const QByteArray& bytes)
{
    TCodePageFit fit;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0, n = bytes.size(); i < n;) {
        if (b[i] < 0x80) {
            ++i;
        } else if (within(b[i], 0xA1, 0xF9) && i + 1 < n &&
                   (within(b[i + 1], 0x40, 0x7E) || within(b[i + 1], 0xA1, 0xFE))) {
            // Big5's first level: the 5,401 frequent characters, A440 to C67E.
            const int code = b[i] << 8 | b[i + 1];
            fit.common += code >= 0xA440 && code <= 0xC67E;
            i += 2;
        } else {
            ++fit.invalid;
            ++i;
        }
    }
    return fit;
}

} // namespace

TChineseCodec DetectPgnLegacyCodec(const QByteArray& bytes)
{
    return big5Fit(bytes).score() > gbkFit(bytes).score() ? TChineseCodec::Big5 : TChineseCodec::GBK;
}

QString DecodePgnBytes(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return DecodeChinese(bytes.sliced(3), TChineseCodec::UTF8);
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeChinese(bytes.sliced(2), TChineseCodec::UTF16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeChinese(bytes.sliced(2), TChineseCodec::UTF16BE);
    // Files written by today's tools are often UTF-8 without a mark; GBK or
    // Big5 Chinese text is never well-formed UTF-8 in practice.
    if (IsNonAsciiUtf8(bytes))
        return DecodeChinese(bytes, TChineseCodec::UTF8);
    return DecodeChinese(bytes, DetectPgnLegacyCodec(bytes));
}

TChineseCodec PgnSaveCodec(int saveCode)
{
    switch (saveCode) {
    case 2:
        return TChineseCodec::Big5;
    case 3:
        return TChineseCodec::UTF8;
    default:
        return TChineseCodec::GBK;
    }
}

bool EncodePgnText(const QString& text, int saveCode, QByteArray& bytes, QString& missing)
{
    const TChineseCodec codec = PgnSaveCodec(saveCode);
    if (codec == TChineseCodec::UTF8) {
        missing.clear();
        bytes = QByteArray(Utf8Bom) + EncodeChinese(text, TChineseCodec::UTF8);
        return true;
    }
    return EncodeForCodePage(text, codec, bytes, missing);
}

} // namespace dv
