#include "app/ScriptConversion.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// UTF-16 text that may hold zero characters and lone surrogates.
template <size_t N>
QString units(const char16_t (&text)[N])
{
    return QString::fromUtf16(text, N - 1);
}

} // namespace

TEST(ScriptConversion, TablesAreLoaded)
{
    QString error;
    EXPECT_TRUE(ScriptTablesLoaded(&error)) << error.toStdString();
}

TEST(ScriptConversion, CharacterByCharacterInBothDirections)
{
    struct Case {
        QString simplified;
        QString traditional;
    };
    const Case cases[] = {
        {"红胜", "紅勝"},
        {"棋谱", "棋譜"},
        {"实战中残局", "實戰中殘局"},
        {"后台里", "後臺裏"},                                 // the usual form of characters with several
        {"车马炮 abc 123 ，。", "車馬炮 abc 123 ，。"},         // other characters stay
        {"\U0002A70E", "\U00020FD5"},                          // beyond 16 bits, same width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToTraditionalChars(c.simplified), c.traditional) << c.simplified.toStdString();
        EXPECT_EQ(ToSimplifiedChars(c.traditional), c.simplified) << c.traditional.toStdString();
    }
}

TEST(ScriptConversion, LengthNeverChanges)
{
    // 䑽 has its traditional form beyond 16 bits; it stays. A lone surrogate
    // and a zero character pass through.
    const QString text = units(u"䑽发\xD800复\0面\xDC00");
    const QString traditional = ToTraditionalChars(text);
    EXPECT_EQ(traditional.size(), text.size());
    EXPECT_EQ(traditional, units(u"䑽發\xD800復\0面\xDC00"));
    EXPECT_EQ(ToSimplifiedChars(traditional), text);
}
