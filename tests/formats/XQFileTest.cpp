/*
 * Checks the format-independent text and question helpers. These are the error texts by result
 * code and language, the filter descriptions and capability flags of the two native formats, and
 * the save-as warnings built from what a chosen format cannot keep. A small format class takes its
 * capabilities from constructor arguments. Language 0 is simplified Chinese, 1 traditional and 2
 * English, as the expected texts show.
 */
#include "core/CoreServicesGuard.h"

#include "formats/SaveAsQuestions.h"
#include "formats/XQDVFFile.h"
#include "formats/XQDVRFile.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

TEST(XQFile, ErrorTextsInTheThreeLanguages)
{
    TCoreServicesGuard guard;
    // Conversion to traditional is replaced by one that marks its input, so the texts show which
    // parts are converted. Codes 1 to 3 have full traditional texts of their own, codes 5 and 6
    // keep a fixed first word and convert the rest, and the others convert the whole text.
    coreServices().toTraditional = [](const QString& s) { return QStringLiteral("T:") + s; };
    const struct {
        int code;
        const char16_t* simplified;
        const char16_t* traditional;
        const char16_t* english;
    } cases[] = {
        {1, u"文件格式错误.", u"檔案格式錯誤.", u"File format error."},
        {2, u"棋谱文件版本太新,无法识别,请更新Dorvanta.", u"棋譜檔案版本太新,無法識別,請更新Dorvanta.",
         u"棋谱文件版本太新,无法识别,请更新Dorvanta."},
        {3, u"棋谱文件版本太旧,该版Dorvanta已不支持.", u"棋譜檔案版本太舊,該版Dorvanta已不支持.",
         u"棋谱文件版本太旧,该版Dorvanta已不支持."},
        {4, u"数据读取错误.", u"T:数据读取错误.", u"数据读取错误."},
        {5, u"文件读取错误.", u"檔案T:读取错误.", u"文件读取错误."},
        {6, u"文件写入错误.", u"檔案T:写入错误.", u"文件写入错误."},
        {7, u"不支持的功能.", u"T:不支持的功能.", u"不支持的功能."},
        {8, u"操作已取消.", u"T:操作已取消.", u"操作已取消."},
        {999, u"未知错误.", u"T:未知错误.", u"未知错误."},
        {0, u"未定义的错误.", u"T:未定义的错误.", u"未定义的错误."},
        {9, u"未定义的错误.", u"T:未定义的错误.", u"未定义的错误."},
    };
    // English exists only for code 1; the other codes fall back to the simplified text. Codes 0
    // and 9 are undefined, and 999 is unknown.
    for (const auto& c : cases) {
        EXPECT_EQ(GetXQFileErrorText(c.code, 0), QString::fromUtf16(c.simplified)) << c.code;
        EXPECT_EQ(GetXQFileErrorText(c.code, 1), QString::fromUtf16(c.traditional)) << c.code;
        EXPECT_EQ(GetXQFileErrorText(c.code, 2), QString::fromUtf16(c.english)) << c.code;
    }
}

TEST(XQFile, DescriptionsRememberTheLanguage)
{
    TXQDVRFile dvr;
    TXQDVFFile dvf;
    const struct {
        TXQFile* format;
        int language;
        const char16_t* text;
    } cases[] = {
        {&dvr, 0, u"Dorvanta棋谱文件 (*.dvr)"},
        {&dvr, 1, u"Dorvanta棋谱檔案 (*.dvr)"},
        {&dvr, 2, u"Dorvanta Record Files (*.dvr)"},
        {&dvr, 7, u"Dorvanta棋谱文件 (*.dvr)"},
        {&dvf, 0, u"DorvantaXML棋谱文件 (*.dvf)"},
        {&dvf, 1, u"DorvantaXML棋谱檔案 (*.dvf)"},
        {&dvf, 2, u"Dorvanta Record XML Files (*.dvf)"},
    };
    // Language 7 falls back to simplified, yet Language() returns the value last asked for, even
    // 7.
    for (const auto& c : cases) {
        EXPECT_EQ(c.format->GetFilterText(c.language), QString::fromUtf16(c.text));
        EXPECT_EQ(c.format->Language(), c.language);
    }
    // Both native formats claim every capability, so saving to them raises no warning.
    for (TXQFile* f : {static_cast<TXQFile*>(&dvr), static_cast<TXQFile*>(&dvf)})
        EXPECT_TRUE(f->CanRead() && f->CanWrite() && f->CanSaveStatus() && f->SupportsVariations() &&
                    f->SupportsFullHeader());
}

namespace {

// A format with chosen capabilities, as the formats of other programs have them.
class TCapabilityFormat : public TXQFile {
public:
    // Reading, variations and full header come from the arguments; the extension, the empty
    // descriptions and the other two flags are fixed.
    TCapabilityFormat(bool canRead, bool variations, bool fullHeader)
        : TXQFile(m_traits), m_traits{u"*.txt", {u"", u"", u""}, canRead, true, false, variations, fullHeader}
    {
    }

private:
    TXQFileTraits m_traits;
};

} // namespace

TEST(SaveAsQuestions, WarnsAboutWhatTheFormatLoses)
{
    const struct {
        bool canRead, variations, fullHeader, prompt;
        int language;
        const char16_t* text;
        const char16_t* caption;
    } cases[] = {
        {true, true, true, true, 0, u"", u""},
        {true, false, false, false, 0, u"", u""},
        {true, false, true, true, 0, u"所选择的文件保存类型，不支持变着存储，可能会丢失部分信息，是否继续？", u"保存文件"},
        {true, true, false, true, 0, u"所选择的文件保存类型，不支持完整的棋谱属性，可能会丢失部分信息，是否继续？",
         u"保存文件"},
        {false, false, true, true, 0,
         u"所选择的文件保存类型，不支持变着存储，不支持读取，可能会丢失部分信息，是否继续？", u"保存文件"},
        {false, false, false, true, 1,
         u"所選擇的檔案儲存類型，不支援變著存儲，不支援完整的棋譜內容，不支援讀取，可能會丟失部分資訊，是否繼續？",
         u"儲存檔案"},
    };
    // There is no warning when nothing is lost or when prompt is off. Otherwise the losses are
    // listed in the order variations, full header, reading, in the language asked for.
    for (const auto& c : cases) {
        const TCapabilityFormat format(c.canRead, c.variations, c.fullHeader);
        const TQuestion q = SaveTypeQuestion(format, c.language, c.prompt);
        EXPECT_EQ(q.text, QString::fromUtf16(c.text));
        EXPECT_EQ(q.caption, QString::fromUtf16(c.caption));
    }
}

TEST(SaveAsQuestions, ExtensionAndOverwrite)
{
    TXQDVRFile dvr;
    // The extension check ignores case. Any other extension is kept and .dvr is appended.
    EXPECT_EQ(WithFormatExtension(QStringLiteral("game"), dvr), QStringLiteral("game.dvr"));
    EXPECT_EQ(WithFormatExtension(QStringLiteral("GAME.DVR"), dvr), QStringLiteral("GAME.DVR"));
    EXPECT_EQ(WithFormatExtension(QStringLiteral("game.dvf"), dvr), QStringLiteral("game.dvf.dvr"));

    const TQuestion sc = OverwriteQuestion(QStringLiteral("a.dvr"), 0);
    EXPECT_EQ(sc.caption, QStringLiteral("覆盖"));
    EXPECT_EQ(sc.text, QStringLiteral("a.dvr 文件已存在，是否覆盖？"));
    const TQuestion tc = OverwriteQuestion(QStringLiteral("a.dvr"), 1);
    EXPECT_EQ(tc.caption, QStringLiteral("覆寫"));
    EXPECT_EQ(tc.text, QStringLiteral("a.dvr 檔案已存在，是否覆寫？"));
}
