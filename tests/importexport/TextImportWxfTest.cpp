// The 15 master games of the WXF collection in Chinese notation, their move
// text pasted as plain text: the text import reads the same moves as the
// PGN reader does from the file, also in traditional characters, in full
// width and with half-width digits, and the whole file pasted at once comes
// apart into its 15 games.

#include "ImportTestSupport.h"

#include "app/ScriptConversion.h"
#include "formats/GameTexts.h"
#include "formats/PgnEncoding.h"
#include "importexport/XQTextImport.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

const QString Collection = dataPath(QStringLiteral("pgn/wxf15-chinese.pgn"));

// The move text of each game: the file's games without their tag lines.
QStringList moveTexts(const QString& text)
{
    QStringList games;
    for (const TGameSpan& span : SplitGameTexts(text)) {
        QStringList lines = text.mid(span.start, span.length).split(u'\n');
        lines.removeIf([](const QString& line) { return line.startsWith(u'['); });
        games << lines.join(u'\n').trimmed();
    }
    return games;
}

QString fullWidth(QString text)
{
    for (QChar& c : text) {
        if (c == u' ')
            c = QChar(u'\x3000');
        else if ((c >= u'0' && c <= u'9') || c == u'.')
            c = QChar(c.unicode() - 0x20 + 0xFF00);
    }
    return text;
}

QString halfWidthDigits(QString text)
{
    for (QChar& c : text)
        if (c >= u'０' && c <= u'９')
            c = QChar(c.unicode() - u'０' + u'0');
    return text;
}

class TextImportWxfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installConversions();
        ASSERT_TRUE(ScriptTablesLoaded());
        fileText = DecodePgnBytes(readBytes(Collection));
        games = readPgnGames(Collection);
        ASSERT_EQ(games.size(), 15u);
    }

    QString fileText;
    std::vector<TReadGame> games;
    TXQTextImport importer;
};

TEST_F(TextImportWxfTest, EachGamePastedReadsAsThePgnReaderReadsIt)
{
    const QStringList texts = moveTexts(fileText);
    ASSERT_EQ(texts.size(), 15);
    struct Variant {
        const char* what;
        QString (*form)(const QString&);
    };
    const Variant variants[] = {
        {"as written", [](const QString& t) { return t; }},
        {"traditional characters", [](const QString& t) { return ToTraditionalChars(t); }},
        {"full width", [](const QString& t) { return fullWidth(t); }},
        {"half-width digits", [](const QString& t) { return halfWidthDigits(t); }},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.what);
        int moves = 0;
        for (int i = 0; i < 15; ++i) {
            const QString text = variant.form(texts[i]);
            if (&variant != &variants[0]) {
                ASSERT_NE(text, texts[i]) << "the variant must change the text";
            }
            const TImportOutcome r = importInto(importer, text);
            EXPECT_TRUE(r.ok) << "game " << i + 1 << ": " << r.error.toStdString();
            EXPECT_EQ(mainLineIccs(r.record->rootmovenode()), games[size_t(i)].iccs) << "game " << i + 1;
            moves += int(games[size_t(i)].iccs.size());
        }
        EXPECT_EQ(moves, 1378);
    }
}

TEST_F(TextImportWxfTest, TheWholeFilePastedComesApartIntoItsGames)
{
    const std::vector<TGameSpan> spans = importer.SplitGames(fileText);
    ASSERT_EQ(spans.size(), 15u);
    for (size_t i = 0; i < spans.size(); ++i) {
        const TImportOutcome r = importInto(importer, fileText.mid(spans[i].start, spans[i].length));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(mainLineIccs(r.record->rootmovenode()), games[i].iccs) << "game " << i + 1;
        // The tag lines, which are no header words of a text, are the
        // comment of the start.
        EXPECT_TRUE(r.record->rootmovenode().comment.contains(games[i].header.red)) << "game " << i + 1;
    }
}

} // namespace
