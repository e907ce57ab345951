// Filling the page templates: each placeholder once, values that could
// change the page escaped or refused, and the bytes a page is sent as.

#include "presentation/PageTemplate.h"

#include "support/QStringPrinter.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// The page base ends in a slash; file references are built by appending their escaped names to it.
const QString Base = QStringLiteral("http://127.0.0.1:3041/tok/");

// Each SR_ placeholder is replaced by its value; SR_FONT inside the content comes out literally,
// so replaced text is not scanned again. With no file set, the background and sound placeholders
// become empty, and the content's bracket markup is converted.
TEST(FillPageTemplate, ReplacesEachPlaceholderByItsValue)
{
    TPageStyle style;
    style.font = QStringLiteral("Noto Serif CJK SC");
    style.fontSize = 14;
    style.lineHeight = 16;
    style.bgColor = QStringLiteral("#F0E8D8");
    const QString page = FillPageTemplate(
        QStringLiteral("SR_FONTSIZE|SR_FONT|SR_LINEHEIGHT|SR_BGCOLOR|<body SR_BACKGROUND>|SR_BGSOUND|SR_CONTENT"),
        style, QStringLiteral("[b]SR_FONT[/b]"), Base);
    EXPECT_EQ(page, QStringLiteral("14|Noto Serif CJK SC|16|#F0E8D8|<body >||<B>SR_FONT</B>"));
}

TEST(FillPageTemplate, FilesAreAddressedBelowThePageBase)
{
    TPageStyle style;
    // Backslashes become slashes, and the space and quote become %20 and %22, so the name cannot
    // close the attribute.
    style.background = QStringLiteral("img\\a b\".png");
    style.bgSound = QStringLiteral("m.mp3");
    // The loop count is written into the bgsound tag as given.
    style.bgSoundLoop = 3;
    EXPECT_EQ(FillPageTemplate(QStringLiteral("<body SR_BACKGROUND>SR_BGSOUND"), style, {}, Base),
              QStringLiteral("<body background=\"http://127.0.0.1:3041/tok/img/a%20b%22.png\">"
                             "<bgsound src=\"http://127.0.0.1:3041/tok/m.mp3\" autostart=true loop=3>"));
}

TEST(FillPageTemplate, StyleValuesThatAreNotPlainNamesFallBack)
{
    TPageStyle style;
    // Values that could end the CSS rule are not escaped; they are replaced by the defaults shown
    // in the expected text.
    style.font = QStringLiteral("x\"; } body { display: none");
    style.bgColor = QStringLiteral("red; background-image: url(http://x)");
    EXPECT_EQ(FillPageTemplate(QStringLiteral("SR_FONT SR_BGCOLOR"), style, {}, Base),
              QStringLiteral("宋体 #FFFFFF"));
}

TEST(PageBytes, Utf16LittleEndianWithMarkAndCrLfLines)
{
    // LF, CRLF and a lone CR all come out as CRLF, and the bytes start with the FF FE byte order
    // mark.
    const QByteArray bytes = PageBytes(QStringLiteral("<p>\n象\r\nb\rc"));
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    EXPECT_EQ(QString(decoder(bytes.mid(2))), QStringLiteral("<p>\r\n象\r\nb\r\nc"));
}

} // namespace
