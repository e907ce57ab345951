/*
 * Prepares texts for a legacy code page and explains a failure. EncodeForCodePage converts to
 * traditional characters first when the target is Big5, then encodes exactly.
 * MissingCharactersMessage lists what could not be encoded, in the chosen interface language.
 */
#include "CodePageText.h"

#include "FormatLanguage.h"

#include "core/CoreServices.h"

#include <QStringList>

namespace dv {

namespace {

QString codecTitle(TChineseCodec codec)
{
    switch (codec) {
    case TChineseCodec::GBK:
        return QStringLiteral("GBK");
    case TChineseCodec::Big5:
        return QStringLiteral("Big5");
    case TChineseCodec::UTF8:
        return QStringLiteral("UTF-8");
    case TChineseCodec::UTF16LE:
    case TChineseCodec::UTF16BE:
        // Both byte orders share one title.
        return QStringLiteral("UTF-16");
    }
    return QString();
}

// Each character with its code point, so that invisible ones show too:
// "😀 (U+1F600)". A long list is cut after a few.
QString listed(const QString& missing)
{
    constexpr int Shown = 12;
    QStringList items;
    // Works on code points, so a surrogate pair counts as one character toward the limit.
    const QList<uint> codes = missing.toUcs4();
    for (qsizetype i = 0; i < codes.size() && i < Shown; ++i) {
        const char32_t code = char32_t(codes[i]);
        // Pads to at least four hex digits and upper-cases them: 0x41 gives U+0041, 0x1f600 gives
        // U+1F600.
        items << QString::fromUcs4(&code, 1) + QStringLiteral(" (U+%1)").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    }
    // With 13 characters, 12 are listed and an ellipsis stands for the rest.
    if (codes.size() > Shown)
        items << QStringLiteral("…");
    return items.join(QStringLiteral(", "));
}

} // namespace

bool EncodeForCodePage(const QString& text, TChineseCodec codec, QByteArray& bytes, QString& missing)
{
    // Only Big5 is converted; GBK and the Unicode encodings take the text as it is.
    const QString written = codec == TChineseCodec::Big5 ? coreServices().toTraditional(text) : text;
    return EncodeChineseExactly(written, codec, bytes, missing);
}

QString MissingCharactersMessage(const QString& missing, TChineseCodec codec, int language)
{
    const QString characters = listed(missing);
    const QString title = codecTitle(codec);
    return TextForLanguage(language,
                           QStringLiteral("%1编码中没有这些字符，无法保存: %2").arg(title, characters),
                           QStringLiteral("%1編碼中沒有這些字元，無法儲存: %2").arg(title, characters),
                           QStringLiteral("%1 has no code for these characters, so the file was not saved: %2")
                               .arg(title, characters));
}

} // namespace dv
