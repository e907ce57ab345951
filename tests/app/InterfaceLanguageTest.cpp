/*
 * Tests the interface language helpers. It checks TextByLanguage's choice among three forms and
 * ToInterfaceVocabulary's word-then-character conversion to traditional. It also checks how
 * simplified and traditional interfaces differ in ApplyAutoCode, ConvertWindowTexts,
 * ToInterfaceScript and InterfaceFontName.
 */
#include "app/InterfaceLanguage.h"
#include "app/RegKeys.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(InterfaceLanguage, TextByLanguagePicksTheForm)
{
    struct Case {
        TLanguage language;
        const char* english;
        QString expected;
    };
    // English uses its own text unless that text is empty, in which case the simplified form is
    // used.
    const Case cases[] = {
        {lgSimplified, "Noname", "无标题"},
        {lgTraditional, "Noname", "未命名"},
        {lgEnglish, "Noname", "Noname"},
        {lgEnglish, "", "无标题"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextByLanguage(c.language, "无标题", "未命名", QString::fromLatin1(c.english)), c.expected)
            << int(c.language) << c.english;
}

TEST(InterfaceLanguage, TraditionalVocabularyReplacesWordsThenCharacters)
{
    struct Case {
        QString text;
        QString expected;
    };
    // Longer words match before shorter ones and before single characters, and menu mnemonics
    // survive. The "(&C)" entry matches only the upper-case letter.
    const Case cases[] = {
        {"打开棋谱", "開啟棋譜"},
        {"文件夹", "資料夾"},   // the longer word first, not 檔案 + 夾
        {"导入棋谱文件夹(&Z)...", "匯入棋譜資料夾(&Z)..."},
        {"缺省", "預設"},
        {"默认", "預設"},
        {"保存文件", "儲存檔案"},     // 储存 becomes 儲存 in the character step
        {"属性", "內容"},
        {"内容(&C)", "說明主題(&C)"},
        {"内容(&c)", "內容(&c)"},     // letter case respected
        {"复制到剪贴板", "複製到剪貼簿"},
        {"系统设置", "系統設定"},
        {"Dorvanta 3", "Dorvanta 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInterfaceVocabulary(lgTraditional, c.text), c.expected) << c.text.toStdString();

    // The stored traditional text head is the vocabulary form of the simplified one.
    EXPECT_EQ(ToInterfaceVocabulary(lgTraditional, QString::fromUtf16(TxtFileHeadSimplified)),
              QString::fromUtf16(TxtFileHeadTraditional));
}

TEST(InterfaceLanguage, SimplifiedInterfaceLeavesTextsAloneButScriptConverts)
{
    // The input mixes traditional characters with a simplified word.
    const QString traditional = "開啟棋譜 文件夹";
    EXPECT_EQ(ToInterfaceVocabulary(lgSimplified, traditional), traditional);
    EXPECT_EQ(ApplyAutoCode(lgSimplified, false, traditional), traditional);
    EXPECT_EQ(ConvertWindowTexts(lgSimplified, {traditional, "打开"}), (QStringList{traditional, "打开"}));
    // Under a simplified interface, vocabulary and window texts stay as given, but script
    // conversion and ApplyAutoCode with its flag set turn traditional characters into simplified.
    EXPECT_EQ(ToInterfaceScript(lgSimplified, traditional), "开启棋谱 文件夹");
    EXPECT_EQ(ApplyAutoCode(lgSimplified, true, traditional), "开启棋谱 文件夹");
    EXPECT_EQ(InterfaceFontName(lgSimplified), "宋体");
}

TEST(InterfaceLanguage, TraditionalInterfaceConvertsRecordTextsOnlyWithAutoCode)
{
    const QString name = "胡荣华 红方";
    EXPECT_EQ(ApplyAutoCode(lgTraditional, false, name), name);
    EXPECT_EQ(ApplyAutoCode(lgTraditional, true, name), "胡榮華 紅方");
    // ToInterfaceScript converts characters only, so 文件 stays, whereas the vocabulary step would
    // replace it.
    EXPECT_EQ(ToInterfaceScript(lgTraditional, "打开文件"), "打開文件"); // characters only, no words
    // Window texts go through the vocabulary step, and an empty string passes through unchanged.
    EXPECT_EQ(ConvertWindowTexts(lgTraditional, {"打开(&O)", "", "帮助"}), (QStringList{"開啟(&O)", "", "說明"}));
    EXPECT_EQ(InterfaceFontName(lgTraditional), "細明體");
}
