// The record header: defaults, new records, display names, timestamps,
// GUIDs and ECCO codes.

#include "CoreServicesGuard.h"

#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/Guid.h"
#include "core/HeaderNames.h"
#include "core/Timestamp.h"
#include "core/XQDataHeader.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace dv;
using namespace dv::test;

// The fields are first set to non-default values, so each default is really written by InitHeader.
// The record type defaults to 1, not 0, and the FEN shows an empty board, red to move, no-capture
// count 0 and bout 1.
TEST(XQDataHeader, InitHeaderGivesAnEmptyBoardWithRedToMove)
{
    TXQDataHeader header;
    header.name = QStringLiteral("old");
    header.recordtype = 3;
    header.board = InitialBoard;
    header.lastpos = 12;
    InitHeader(header);
    EXPECT_EQ(header.name, QString());
    EXPECT_EQ(header.recordtype, 1);
    EXPECT_EQ(header.lastpos, 0);
    EXPECT_EQ(PositionToFEN(header.board, static_cast<TPieceColor>(header.color), header.noeatstep, header.bout),
              QStringLiteral("9/9/9/9/9/9/9/9/9/9 w - - 0 1"));
}

TEST(XQDataHeader, NewRecordTakesTheUserAndTheStartingPosition)
{
    TCoreServicesGuard guard;
    // The creator fields come from these coreServices() hooks, so known values are set here.
    coreServices().userName = [] { return QStringLiteral("张三"); };
    coreServices().userEmail = [] { return QStringLiteral("zhang@example.org"); };
    // The hour may have one or two digits, which matches the format FormatTimestamp produces.
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d{1,2}:\\d\\d:\\d\\d$"));
    const struct {
        TLanguage language;
        const char* title;
    } cases[] = {{lgSimplified, "无标题"}, {lgTraditional, "未命名"}, {lgEnglish, "Noname"}};
    for (const auto& c : cases) {
        TXQDataHeader header;
        // Set in advance to show that NewRecordHeader clears the GUID rather than keeping it.
        header.guid = QStringLiteral("{kept?}");
        NewRecordHeader(header, c.language);
        EXPECT_EQ(header.name, QString::fromUtf8(c.title));
        EXPECT_EQ(header.guid, QString());
        EXPECT_EQ(header.creator, QStringLiteral("张三"));
        EXPECT_EQ(header.creatorurl, QStringLiteral("zhang@example.org"));
        EXPECT_EQ(header.board, InitialBoard);
        EXPECT_EQ(header.color, pcRed);
        EXPECT_EQ(header.bout, 1);
        EXPECT_TRUE(stamp.match(header.datecreated).hasMatch()) << header.datecreated.toStdString();
        EXPECT_TRUE(stamp.match(header.datemodified).hasMatch());
    }
}

TEST(XQDataHeader, TimestampsHaveNoLeadingZeroInTheHour)
{
    // Hours are not padded, while minutes and seconds are. The two optional arguments replace the
    // date separator and the time separator.
    const QDateTime morning(QDate(2008, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(FormatTimestamp(morning), QStringLiteral("2008-03-05 9:07:03"));
    EXPECT_EQ(FormatTimestamp(morning, QStringLiteral("/"), QStringLiteral(".")), QStringLiteral("2008/03/05 9.07.03"));
    EXPECT_EQ(FormatTimestamp(QDateTime(QDate(2012, 12, 25), QTime(23, 59, 9))), QStringLiteral("2012-12-25 23:59:09"));
    // Midnight is written with hour 0.
    EXPECT_EQ(FormatTimestamp(QDateTime(QDate(2024, 1, 31), QTime(0, 0, 0))), QStringLiteral("2024-01-31 0:00:00"));
}

TEST(XQDataHeader, GuidsAreBracedUpperCaseAndFresh)
{
    // Upper-case hex digits grouped 8-4-4-4-12 inside braces.
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    TXQDataHeader header;
    newguid(header);
    EXPECT_TRUE(form.match(header.guid).hasMatch()) << header.guid.toStdString();
    const QString first = header.guid;
    newguid(header);
    // Each call writes a new GUID, so two calls in a row differ.
    EXPECT_NE(header.guid, first);
    EXPECT_TRUE(form.match(NewGuidText()).hasMatch());
}

TEST(XQDataHeader, EccoCodesPackIntoTheLowBytes)
{
    // The code's characters fill the low bytes, so the top byte stays zero. Empty text and 0 map
    // to each other. A two-character code leaves the third byte zero, and only the first three
    // characters count, so E991 equals E99.
    EXPECT_EQ(TextToEcco(QStringLiteral("B32")), 0x00323342);
    EXPECT_EQ(EccoToText(0x00323342), QStringLiteral("B32"));
    EXPECT_EQ(TextToEcco(QString()), 0);
    EXPECT_EQ(EccoToText(0), QString());
    EXPECT_EQ(TextToEcco(QStringLiteral("A0")), 0x00003041);
    EXPECT_EQ(TextToEcco(QStringLiteral("E991")), TextToEcco(QStringLiteral("E99")));
    EXPECT_EQ(EccoToText(0x00003041), QStringLiteral("A0"));
}

TEST(XQDataHeader, DisplayNamesWithUnknownValuesAndTheTraditionalScript)
{
    TCoreServicesGuard guard;
    // Traditional output goes through this hook, so the expected traditional strings are whatever
    // fewTraditional returns. Where it maps nothing, they equal the simplified ones.
    coreServices().toTraditional = fewTraditional;
    const struct {
        QString (*name)(int, TLanguage);
        int value;
        const char* simplified;
        const char* traditional;
    } cases[] = {
        {RecordTypeName, 1, "实战全局/开局", "實戰全局/開局"},
        {RecordTypeName, 4, "摆谱中残局", "摆譜中殘局"},
        {RecordTypeName, 0, "未定义", "未定義"},
        {RecordTypeName, 7, "未定义", "未定義"},
        {RecordTypeShortName, 2, "摆全", "摆全"},
        {RecordTypeShortName, -1, "无", "無"},
        {RecordResultName, 1, "红胜", "紅勝"},
        {RecordResultName, 4, "多结果", "多结果"},
        {RecordResultName, 9, "未知", "未知"},
        {SideName, 2, "黑方", "黑方"},
        {SideName, 0, "无", "無"},
        {RecordTypeCaption, 1, "实战开局/全局", "實戰開局/全局"},
        {RecordResultCaption, 4, "多种结果", "多种结果"},
    };
    // English gets the simplified names. Out-of-range values such as 0, 7, −1 and 9 fall back to a
    // fixed name.
    for (const auto& c : cases) {
        EXPECT_EQ(c.name(c.value, lgSimplified), QString::fromUtf8(c.simplified)) << c.simplified;
        EXPECT_EQ(c.name(c.value, lgEnglish), QString::fromUtf8(c.simplified)) << c.simplified;
        EXPECT_EQ(c.name(c.value, lgTraditional), QString::fromUtf8(c.traditional)) << c.traditional;
    }
}
