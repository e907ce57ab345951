/*
 * Packs the ANSI bytes of an opening code into an int32 and unpacks them again.
 */
#include "Ecco.h"

#include "AnsiText.h"

namespace dv {

std::int32_t TextToEcco(const QString& text)
{
    // Only three bytes are kept: "A00" gives 0x41, 0x30 and 0x30, so the code is 0x303041; empty
    // text gives 0.
    const QByteArray bytes = ToAnsi(text).left(3);
    std::uint32_t code = 0;
    for (int i = 0; i < bytes.size(); ++i)
        code |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
    return static_cast<std::int32_t>(code);
}

QString EccoToText(std::int32_t code)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((static_cast<std::uint32_t>(code) >> (8 * i)) & 0xFF);
        // A zero byte ends the text, so code 0 gives an empty string.
        if (c == 0)
            break;
        bytes += c;
    }
    return FromAnsi(bytes);
}

} // namespace dv
