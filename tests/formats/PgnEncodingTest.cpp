// PGN files in the encodings we write them in: every save code and both
// move notations read back as the same game, with the program's own
// character conversion installed; characters a code page lacks refuse the
// save instead of turning into "?"; and the guess of a legacy encoding
// weighs the whole file.

#include "FormatTestSupport.h"
#include "LoadedRecordSupport.h"
#include "core/CoreServicesGuard.h"

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/ScriptConversion.h"
#include "formats/ChineseCodec.h"
#include "formats/PgnEncoding.h"
#include "formats/XQPGNFile.h"
#include "formats/XQXQFFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// The character conversion of the program, as it installs it at start-up.
class PgnSaveCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScriptTablesLoaded());
        m_settings = std::make_unique<TRegData>(m_dir.path(), lgSimplified);
        installCoreServices(*m_settings);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    TCoreServicesGuard m_guard;
    QTemporaryDir m_dir;
    std::unique_ptr<TRegData> m_settings;
};

// A record as the simplified interface makes it: simplified move names,
// header texts and comments, many of whose characters Big5 has no code for.
void simplifiedRecord(TMoveManage& record)
{
    playRecord(record, {"炮二平五", "马８进７", "马二进三", "车９平８", "车一平二", "马２进３", "兵七进一"},
               {{0, "中炮对屏风马，这是最常见的开局之一"}, {1, "红方架中炮"}, {2, "黑方跳马应"}, {5, "出车"}});
    TXQDataHeader& h = record.header;
    h.name = QStringLiteral("全国象棋个人赛决赛");
    h.red = QStringLiteral("胡荣华");
    h.redteam = QStringLiteral("上海队");
    h.black = QStringLiteral("杨官璘");
    h.blackteam = QStringLiteral("广东队");
    h.site = QStringLiteral("广州");
    h.date = QStringLiteral("1960年");
    h.recordresult = 3;
}

// Every carried header text and every comment, as one list.
QStringList carriedTexts(TMoveManage& record)
{
    const TXQDataHeader& h = record.header;
    QStringList texts = {h.name, h.red, h.redteam, h.black, h.blackteam, h.site, h.date};
    ForEachNode(record.rootmovenode(), [&](const TMoveNode& n) { texts << n.comment; });
    return texts;
}

TEST_F(PgnSaveCodes, OwnSavesReadBackInEveryEncodingAndNotation)
{
    TMoveManage record;
    simplifiedRecord(record);
    const QStringList texts = carriedTexts(record);
    for (const int code : {0, 1, 2, 3}) {
        for (const bool iccs : {false, true}) {
            SCOPED_TRACE(QStringLiteral("save code %1, %2").arg(code).arg(iccs ? "ICCS" : "Chinese").toStdString());
            TXQPGNFile format;
            format.SaveCode = code;
            format.WriteICCS = iccs;
            const QString file = path(QStringLiteral("saved-%1-%2.pgn").arg(code).arg(iccs));
            ASSERT_EQ(format.SaveToFile(file, record.header, record.rootmovenode()), xrOK) << format.LastErrorDetail().toStdString();
            const QByteArray bytes = readBytes(file);
            const bool big5 = code == 2;
            // Big5 gets the traditional forms; no character turns into "?".
            EXPECT_FALSE(bytes.contains('?'));
            if (big5 && !iccs) {
                EXPECT_TRUE(DecodeChinese(bytes, TChineseCodec::Big5).contains(QStringLiteral("馬８進７")));
            }

            TXQPGNFile reader;
            TMoveManage read;
            ASSERT_EQ(loadValidated(reader, file, read).result, xrOK);
            EXPECT_EQ(mainLineIccs(read.rootmovenode()), mainLineIccs(record.rootmovenode()));
            QStringList expected = texts;
            if (big5) {
                for (QString& text : expected)
                    text = ToTraditionalChars(text);
            }
            EXPECT_EQ(carriedTexts(read), expected);
            EXPECT_EQ(read.header.recordresult, 3);
        }
    }
}

// Characters no conversion brings into the code page: the save fails and
// says which characters, and an earlier file of that name stays as it was.
TEST_F(PgnSaveCodes, CharactersTheCodePageLacksRefuseTheSave)
{
    TMoveManage record;
    simplifiedRecord(record);
    record.header.red = QStringLiteral("胡荣华\U00020000");       // CJK extension B: in neither code page
    record.rootmovenode().comment += QStringLiteral(" \U0001F600"); // an emoji
    const QString file = path(QStringLiteral("kept.pgn"));
    ASSERT_TRUE(writeBytes(file, "earlier"));
    for (const int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        TXQPGNFile format;
        format.SaveCode = code;
        EXPECT_EQ(format.SaveToFile(file, record.header, record.rootmovenode()), xrFileWriteError);
        const QString detail = format.LastErrorDetail();
        EXPECT_TRUE(detail.contains(QStringLiteral("\U00020000"))) << detail.toStdString();
        EXPECT_TRUE(detail.contains(QStringLiteral("\U0001F600"))) << detail.toStdString();
        EXPECT_FALSE(detail.contains(QStringLiteral("胡"))) << detail.toStdString();
        EXPECT_EQ(readBytes(file), "earlier");
    }
    TXQPGNFile utf8;
    utf8.SaveCode = 3;
    EXPECT_EQ(utf8.SaveToFile(file, record.header, record.rootmovenode()), xrOK);
    EXPECT_TRUE(utf8.LastErrorDetail().isEmpty());

    // XQStudio files carry GBK texts.
    TXQXQFFile xqf;
    const QString xqfFile = path(QStringLiteral("kept.xqf"));
    EXPECT_EQ(xqf.SaveToFile(xqfFile, record.header, record.rootmovenode()), xrFileWriteError);
    EXPECT_TRUE(xqf.LastErrorDetail().contains(QStringLiteral("\U0001F600"))) << xqf.LastErrorDetail().toStdString();
    EXPECT_FALSE(QFile::exists(xqfFile));
    record.header.red = QStringLiteral("胡荣華");
    record.rootmovenode().comment = QStringLiteral("開局");
    EXPECT_EQ(xqf.SaveToFile(xqfFile, record.header, record.rootmovenode()), xrOK);
    EXPECT_TRUE(xqf.LastErrorDetail().isEmpty());
}

// The guess of a BOM-less legacy file weighs all of its text: tags,
// comments and moves, wherever the Chinese stands. Each text is tried in
// GBK as written and in traditional characters, and in Big5 in traditional
// characters.
TEST(PgnEncodingGuess, WeighsTheWholeText)
{
    struct TCase {
        const char* what;
        QString text;
    };
    const QString tags = QStringLiteral("[Game \"Chinese Chess\"]\r\n[Event \"全国象棋团体赛\"]\r\n"
                                        "[Red \"胡荣华\"]\r\n[Black \"吕钦\"]\r\n");
    const TCase cases[] = {
        {"coordinate moves", tags + QStringLiteral("  1. H2-E2 H9-G7\r\n{炮打中兵}\r\n  2. H0-G2\r\n *\r\n")},
        {"Chinese only in a late comment",
         QStringLiteral("[Game \"Chinese Chess\"]\r\n  1. H2-E2 H9-G7\r\n  2. H0-G2\r\n{红方先手}\r\n")},
        {"only a player's name", QStringLiteral("[Game \"Chinese Chess\"]\r\n[Red \"许银川\"]\r\n  1. H2-E2\r\n")},
        {"moves late, after a long root comment",
         tags + QStringLiteral("{这是一盘精彩的对局，双方都下得很好，值得研究}\r\n  1. 兵七进一 卒７进１\r\n")},
        {"Chinese moves", tags + QStringLiteral("  1. 兵七进一 卒７进１\r\n  2. 马八进七 马２进３\r\n")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString traditional = ToTraditionalChars(c.text);
        ASSERT_NE(traditional, c.text);
        const std::pair<QString, TChineseCodec> forms[] = {
            {c.text, TChineseCodec::GBK}, {traditional, TChineseCodec::GBK}, {traditional, TChineseCodec::Big5}};
        for (const auto& [text, codec] : forms) {
            SCOPED_TRACE((codec == TChineseCodec::GBK ? "GBK " : "Big5 ") + text.toStdString());
            const QByteArray bytes = EncodeChinese(text, codec);
            ASSERT_FALSE(bytes.contains('?')) << "the case must be encodable";
            EXPECT_EQ(DetectPgnLegacyCodec(bytes), codec);
            EXPECT_EQ(DecodePgnBytes(bytes), text);
        }
    }
}

} // namespace
