/*
 * Converts move names between text and four-byte codes of 1-based indexes into MoveNameChars, and
 * builds the code of the root name for a language.
 */
#include "MoveNameCode.h"

#include <algorithm>

namespace dv {

QString NameCodeToText(const TMoveNameCode& code)
{
    QString text;
    // A zero or out-of-range byte drops its character, so the length check below returns an empty
    // string for any code holding such a byte.
    for (std::uint8_t index : code)
        if (index >= 1 && index <= MoveNameCharCount)
            text += QChar(MoveNameChars[index - 1]);
    return text.size() == 4 ? text : QString();
}

TMoveNameCode TextToNameCode(const QString& text)
{
    if (text.size() != 4)
        return NoNameCode;
    TMoveNameCode code{};
    for (int i = 0; i < 4; ++i) {
        const char16_t* at = std::find(MoveNameChars, MoveNameChars + MoveNameCharCount, text[i].unicode());
        if (at == MoveNameChars + MoveNameCharCount)
            return NoNameCode;
        code[i] = static_cast<std::uint8_t>(at - MoveNameChars + 1);
    }
    return code;
}

TMoveNameCode RootNameCode(TLanguage language)
{
    return TextToNameCode(language == lgTraditional ? QStringLiteral("＝開始＝") : QStringLiteral("＝开始＝"));
}

} // namespace dv
