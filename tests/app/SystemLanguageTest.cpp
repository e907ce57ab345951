/*
 * Checks InterfaceLanguageForLocale: Chinese for Taiwan, Hong Kong, Macau or the Hant script gives
 * traditional, and every other case listed gives simplified.
 */
#include "app/SystemLanguage.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace dv;

TEST(SystemLanguage, TraditionalWhereTheSystemWritesTraditionalCharacters)
{
    struct Case {
        const char* locale;
        TLanguage expected;
    };
    const Case cases[] = {
        {"zh_TW", lgTraditional}, {"zh_HK", lgTraditional}, {"zh_MO", lgTraditional},
        {"zh_Hant_SG", lgTraditional}, {"zh_CN", lgSimplified}, {"zh_SG", lgSimplified},
        {"en_US", lgSimplified}, {"C", lgSimplified},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceLanguageForLocale(QLocale(QString::fromLatin1(c.locale))), c.expected) << c.locale;
}
