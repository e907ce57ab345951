#include "catalog/PinyinFirst.h"

#include "support/QStringPrinter.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace dv;

namespace {

const TPinyinFirst& GeneratedTable()
{
    static TPinyinFirst table = [] {
        TPinyinFirst loaded;
        QFile file(QStringLiteral(DV_PINYIN_TABLE));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // UTF-8 with a byte-order mark, as the program's text file reader wants it.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        loaded.LoadFromText(QString::fromUtf8(bytes.mid(3)));
        return loaded;
    }();
    return table;
}

} // namespace

TEST(PinyinFirst, TheGeneratedTableGivesTheInitialsOfEveryReading)
{
    const TPinyinFirst& table = GeneratedTable();
    // Every CJK unified ideograph of the basic block that ICU can read.
    int known = 0;
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c)
        known += table.Initials(c).isEmpty() ? 0 : 1;
    EXPECT_GT(known, 20800);
    const struct {
        char16_t character;
        const char* initials;
    } cases[] = {{u'赵', "z"}, {u'国', "g"}, {u'荣', "r"}, {u'胡', "h"}, {u'华', "h"}, {u'〇', "l"}};
    for (const auto& c : cases)
        EXPECT_EQ(table.Initials(c.character), QLatin1String(c.initials)) << QString(QChar(c.character)).toStdString();
    // A character with a second reading matches either initial: 重 (zhòng, chóng).
    EXPECT_TRUE(table.Initials(u'重').contains(u'z'));
    EXPECT_TRUE(table.Initials(u'重').contains(u'c'));
    EXPECT_TRUE(table.Initials(u'a').isEmpty());
}

TEST(PinyinFirst, InitialsFindANameByItsFirstLetters)
{
    const TPinyinFirst& table = GeneratedTable();
    const QString initials = table.MakeInitials(QStringLiteral("赵国荣对局集"));
    EXPECT_EQ(initials.split(QStringLiteral("\r\n")).size(), 6);
    EXPECT_TRUE(initials.startsWith(QStringLiteral("赵z\r\n国g\r\n荣r\r\n")));
    EXPECT_FALSE(initials.endsWith(QStringLiteral("\r\n")));
    const struct {
        const char* query;
        bool matches;
    } cases[] = {
        {"zgr", true},  {"gr", true},    {"djj", true},    {"zgrdjj", true}, {"", true},
        {"ZGR", false}, {"zr", false},   {"zgrdjjx", false}, {"x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPinyinFirst::MatchInitials(QString::fromUtf8(c.query), initials), c.matches) << c.query;
    // The characters themselves match as well.
    EXPECT_TRUE(TPinyinFirst::MatchInitials(QStringLiteral("国荣"), initials));
}

TEST(PinyinFirst, AQueryIsNeverComparedPastTheLastLine)
{
    // Two lines of three characters each: a three-character query is not
    // longer than the text, but has no third line to meet.
    const QString initials = QStringLiteral("赵z\r\n国g");
    EXPECT_FALSE(TPinyinFirst::MatchInitials(QStringLiteral("zgr"), initials));
    EXPECT_FALSE(TPinyinFirst::MatchInitials(QStringLiteral("ggg"), initials));
    EXPECT_TRUE(TPinyinFirst::MatchInitials(QStringLiteral("zg"), initials));
    EXPECT_FALSE(TPinyinFirst::MatchInitials(QStringLiteral("a"), QString()));
}

TEST(PinyinFirst, TheTableReadsItsOwnFileFormat)
{
    TPinyinFirst table;
    EXPECT_TRUE(table.IsEmpty());
    // Short lines give nothing; a second line for a character adds to it;
    // any separator works; CR LF or LF.
    table.LoadFromText(QStringLiteral("行,x\r\n行 h\n长\r\n长,\r\n一|y\r\n"));
    EXPECT_FALSE(table.IsEmpty());
    EXPECT_EQ(table.Initials(u'行'), QStringLiteral("xh"));
    EXPECT_EQ(table.Initials(u'一'), QStringLiteral("y"));
    EXPECT_TRUE(table.Initials(u'长').isEmpty());
    EXPECT_EQ(table.MakeInitials(QStringLiteral("行a")), QStringLiteral("行xh\r\na"));
    EXPECT_TRUE(table.MakeInitials(QString()).isEmpty());
}
