// The comment and information pages as the page server sends them: the
// record's own texts escaped wherever they enter the page, the information
// text chosen by the record type, and the interface script.

#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"
#include "app/shell/RecordPageTexts.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Uses the shipped templates and simplified texts, default page settings, and a header set up by
// InitHeader; each test changes only the fields it checks.
class RecordPageTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TProgramFolders folders(QStringLiteral(DV_DATA_DIR "/"), QStringLiteral(DV_DATA_DIR "/"));
        ASSERT_TRUE(templates.LoadTemplates(folders));
        templates.LoadInfoTexts(folders, lgSimplified);
        InitHeader(header);
    }

    TPageTemplates templates;
    TPageSettings settings;
    TXQDataHeader header;
};

TEST_F(RecordPageTextsTest, CommentsShowExactlyTheirCharacters)
{
    // The expected text shows how a comment enters the page: &, < and > are escaped, blanks become
    // &nbsp;, CRLF becomes <BR>, and [b]...[/b] becomes <B>...</B>. No SR_ placeholder remains in
    // the result.
    const QString page = CommentPageText(templates, settings,
                                         QStringLiteral("a < b & c\r\n<script>alert(1)</script>[b]好棋[/b]"), {});
    EXPECT_TRUE(page.contains(
        QStringLiteral("a&nbsp;&lt;&nbsp;b&nbsp;&amp;&nbsp;c<BR>&lt;script&gt;alert(1)&lt;/script&gt;<B>好棋</B>")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<script")));
    EXPECT_FALSE(page.contains(QStringLiteral("SR_")));
}

TEST_F(RecordPageTextsTest, HeaderValuesAreEscapedInTheInformationTable)
{
    // Both values hold markup; the checks below show they reach the table escaped, with blanks
    // turned to &nbsp;.
    header.red = QStringLiteral("<img src=x onerror=alert(1)>");
    header.name = QStringLiteral("\"><script>x</script>");
    header.recordtype = 1;
    const QString page = InfoPageText(templates, settings, header, {});
    EXPECT_FALSE(page.contains(QStringLiteral("<img")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;img&nbsp;src=x&nbsp;onerror=alert(1)&gt;")));
    // Record type 1 shows the red player row.
    EXPECT_TRUE(page.contains(QStringLiteral("<Td>红方</td>")));
}

TEST_F(RecordPageTextsTest, InformationTextByRecordTypeAndLanguage)
{
    // Type 2 uses the text without player rows, and colour 1 shows red moving first.
    header.recordtype = 2; // composed: no players
    header.color = 1;
    QString page = InfoPageText(templates, settings, header, {});
    EXPECT_TRUE(page.contains(QStringLiteral("<Td>先行</td><Td>红先</td>"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("红方")));

    // Type 0 with result 4 in the traditional language gives traditional labels and the text for
    // several results.
    header.recordtype = 0;
    header.recordresult = 4;
    settings.language = lgTraditional;
    page = InfoPageText(templates, settings, header, {});
    EXPECT_TRUE(page.contains(QStringLiteral("<Td>紅方</td>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("多種結果")));

    // A text passed here is used instead of the one chosen by record type: its placeholders are
    // filled and its [i] tag is converted.
    page = InfoPageText(templates, settings, header, {}, QStringLiteral("[i]{RESULTNAME}[/i]"));
    EXPECT_TRUE(page.contains(QStringLiteral("<I>多種結果</I>"))) << "the record script's own text";
}

} // namespace
