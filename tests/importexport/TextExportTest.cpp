// The text exporter: the text record of the text format in the interface
// script, and its way back through the text import.

#include "ImportTestSupport.h"

#include "app/RegKeys.h"
#include "app/ScriptConversion.h"
#include "importexport/XQTextExport.h"
#include "importexport/XQTextImport.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

class TextExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installConversions();
        // The traditional export below depends on the script tables, so a failed load stops the
        // test here rather than reporting misleading mismatches.
        ASSERT_TRUE(ScriptTablesLoaded());
        record = freshRecord();
        // Both tests share this three-move record with a comment keyed to 1, a title and a red
        // player's name.
        playRecord(*record, {"炮二平五", "马８进７", "马二进三"}, {{1, QStringLiteral("好棋")}});
        record->header.name = QStringLiteral("测试对局");
        record->header.red = QStringLiteral("胡荣华");
    }
    std::unique_ptr<TMoveManage> record;
};

TEST_F(TextExportTest, TheTextRecordInTheInterfaceScript)
{
    // The two placeholders are filled from the header, so the output carries the title and the red
    // player's name.
    const QString head = QStringLiteral("标题：{TITLE}\r\n红方：{REDNAME}");
    TXQTXTFile writer;
    writer.Head = head;
    writer.Cols = 1;
    TXQTextExport simplified(lgSimplified);
    simplified.SetLayout(head, 1);
    const QString text = simplified.Export(*record);
    // The reference is what TXQTXTFile::SaveToText writes with the same head and column count, so
    // the exporter must reproduce that text exactly.
    EXPECT_EQ(text, writer.SaveToText(record->header, record->rootmovenode()));
    EXPECT_TRUE(text.contains(QStringLiteral("马８进７")));
    EXPECT_EQ(simplified.GetOutputKind(), 1);

    TXQTextExport traditional(lgTraditional);
    traditional.SetLayout(head, 1);
    // The traditional output must equal the simplified text run through ToTraditionalChars. The
    // next line confirms that header fields are converted too, not only move names.
    EXPECT_EQ(traditional.Export(*record), ToTraditionalChars(text));
    EXPECT_TRUE(traditional.Export(*record).contains(QStringLiteral("胡榮華")));
}

TEST_F(TextExportTest, TheWxfGamesGoThroughTextAndBack)
{
    TXQTextExport exporter;
    exporter.SetLayout(QString::fromUtf16(TxtFileHeadSimplified), 2);
    TXQTextImport importer;
    const QString collection = dataPath(QStringLiteral("pgn/wxf15-chinese.pgn"));
    TXQPGNFile format;
    for (int i = 0; i < 15; ++i) {
        TMoveManage game;
        ASSERT_EQ(format.LoadGameFromFile(collection, i, game.header, game.rootmovenode()), xrOK);
        game.ValidateTree();
        // A two-line comment with CRLF checks that a line break inside a comment survives the
        // round trip. It must not be read back as a move line or a header line.
        game.rootmovenode().child.front()->comment = QStringLiteral("第一步\r\n两行");
        const TImportOutcome back = importInto(importer, exporter.Export(game));
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        // Main lines are compared in ICCS, so only the moves count, not how they are written.
        EXPECT_EQ(mainLineIccs(back.record->rootmovenode()), mainLineIccs(game.rootmovenode())) << "game " << i + 1;
        EXPECT_EQ(back.record->rootmovenode().child.front()->comment, QStringLiteral("第一步\r\n两行"));
        EXPECT_EQ(back.record->header.red, game.header.red);
        EXPECT_EQ(back.record->header.black, game.header.black);
        EXPECT_EQ(back.record->header.name, game.header.name);
    }
}

} // namespace
