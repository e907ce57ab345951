/*
 * Checks ExpandHeaderMacros, which fills a template's {WORD} macros from a record header in a
 * chosen script, against one sample header. A table of templates drives the first test, and the
 * second covers result names and the {FEN} word. The third runs each template both through
 * ExpandHeaderMacros and through the head block that TXQTXTFile saves, and the two results must
 * agree. sampleHeader builds the shared header, and textRecordHead strips the saved text's closing
 * blank line so it compares directly.
 */
#include "app/RegKeys.h"
#include "app/ScriptConversion.h"
#include "app/shell/HeaderMacros.h"

#include "core/CoreServices.h"
#include "core/CoreServicesGuard.h"
#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/TreeMoveNode.h"
#include "formats/XQTXTFile.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// InitHeader runs first so each field not set below keeps its default. The team values pin the
// {(…)} form: a team of blanks only gives nothing, and "g" gives "(g)".
TXQDataHeader sampleHeader()
{
    TXQDataHeader h;
    InitHeader(h);
    h.red = QStringLiteral("许银川");
    h.black = QStringLiteral("吕钦");
    h.redteam = QStringLiteral("  ");
    h.blackteam = QStringLiteral("g");
    h.name = QStringLiteral("{REDNAME}: {RECORDTYPE}");
    h.recordtype = 2;
    h.recordresult = 0;
    h.color = pcRed;
    h.bout = 1;
    h.board = InitialBoard;
    return h;
}

struct MacroCase {
    const char* text;
    TLanguage language;
    const char* expected;
};

// Words match in any letter case, every occurrence is replaced, {BR} becomes CR LF, and a word
// that is not known stays as written. Result 0 gives a single space for {RESULT}.
const MacroCase Cases[] = {
    {"红方 {REDNAME}", lgSimplified, "红方 许银川"},
    {"{rEdNaMe}{redname}", lgSimplified, "许银川许银川"},
    {"[{(REDTEAM)}][{(BLACKTEAM)}]", lgSimplified, "[][(g)]"},
    // A value's macros are expanded when they come later in the order only.
    {"{TITLE}", lgSimplified, "{REDNAME}: 摆谱全局/开局"},
    {"[{RESULT}]{RESULTNAME}", lgSimplified, "[ ]未知"},
    {"{RECORDTYPE}|{COLOR}|{BOUT}", lgSimplified, "摆谱全局/开局|红先|1"},
    {"{RECORDTYPE}|{COLOR}", lgTraditional, "擺譜全局/開局|紅先"},
    {"a{BR}b", lgSimplified, "a\r\nb"},
    {"{UNKNOWN}", lgSimplified, "{UNKNOWN}"},
};

} // namespace

TEST(HeaderMacros, ExpandsEveryOccurrenceInOrder)
{
    // The lgTraditional row takes its script from this converter. No guard is used here, so the
    // converter stays set after the test.
    coreServices().toTraditional = ToTraditionalChars;
    const TXQDataHeader header = sampleHeader();
    for (const MacroCase& c : Cases)
        EXPECT_EQ(ExpandHeaderMacros(QString::fromUtf8(c.text), header, c.language), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(HeaderMacros, ResultNamesAndTheStartingFen)
{
    TXQDataHeader header = sampleHeader();
    header.recordresult = 4;
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("{RESULTNAME}"), header, lgSimplified), QStringLiteral("多种结果"));
    header.recordresult = 2;
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("{RESULT}{RESULTNAME}"), header, lgSimplified), QStringLiteral("负黑胜"));
    // The sample's initial board, with red to move at bout 1, gives exactly InitialFEN.
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("{FEN}"), header, lgSimplified), InitialFEN);

    // A damaged board from a file gives an empty FEN, not a failure.
    header.board.at(0, 0) = TPiece{static_cast<TPieceKind>(9), pcRed};
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("[{FEN}]"), header, lgSimplified), QStringLiteral("[]"));
}

namespace {

// The head block of a text record written from a record without moves.
QString textRecordHead(const QString& head, const TXQDataHeader& header, TLanguage language)
{
    TXQTXTFile format;
    // Head is assigned after GetFilterText, so the head that is saved is the template under test,
    // whatever that call prepares.
    format.GetFilterText(language);
    format.Head = head;
    // A root with no moves leaves only the head block and its closing blank line in the saved
    // text.
    const auto root = NewRootNode();
    const QString text = format.SaveToText(header, *root);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n"))) << text.toStdString();
    // chopped(4) drops the final CR LF CR LF checked above, which leaves the head alone.
    return text.chopped(4);
}

} // namespace

// The head of a text record is expanded exactly as the pages and labels
// expand it: every word, its value, its script and its place in the order.
TEST(HeaderMacros, TextRecordHeadExpandsLikeThePages)
{
    // The guard restores the core services changed here, both script converters among them.
    test::TCoreServicesGuard guard;
    coreServices().toTraditional = ToTraditionalChars;
    coreServices().toSimplified = ToSimplifiedChars;
    TXQDataHeader header = sampleHeader();
    // {REDNAME} comes before the name in the order and stays as written, while {BOUT} comes after
    // it and is expanded, so {Title} gives "{REDNAME}对12".
    header.name = QStringLiteral("{REDNAME}对{BOUT}");
    header.redteam = QStringLiteral(" 广东 ");
    header.blackteam.clear();
    header.recordtype = 1;
    header.recordresult = 1;
    header.color = pcBlack;
    header.bout = 12;
    header.ecco = TextToEcco(QStringLiteral("B32"));
    // Black to move at bout 12 shows in the FEN as side "b" and move number 12, while the board is
    // still the initial one.
    const QString fen = QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 12");
    const struct {
        const char* text;
        TLanguage language;
        QString expected;
    } cases[] = {
        {"a{BR}b{br}", lgSimplified, "a\r\nb\r\n"},
        {"{RESULT}|{RESULTNAME}", lgSimplified, "胜|红胜"},
        {"{RESULT}|{RESULTNAME}", lgTraditional, "勝|紅勝"},
        {"{COLOR} {BOUT}", lgSimplified, "黑先 12"},
        {"{COLOR} {BOUT}", lgTraditional, "黑先 12"},
        {"[{(REDTEAM)}][{(BLACKTEAM)}][{REDTEAM}]", lgSimplified, "[(广东)][][ 广东 ]"},
        {"{RECORDTYPE}", lgTraditional, "實戰全局/開局"},
        {"{ECCO}", lgSimplified, "B32"},
        // A value holding a word that comes later in the order is expanded again.
        {"{Title}", lgSimplified, "{REDNAME}对12"},
        {"{FEN}", lgSimplified, fen},
        {"{UNKNOWN}{", lgSimplified, "{UNKNOWN}{"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ExpandHeaderMacros(text, header, c.language), c.expected);
        // Both paths must give the same text for every row, including the trailing lone brace,
        // which is left alone.
        EXPECT_EQ(textRecordHead(text, header, c.language), c.expected);
    }
    // The shipped head templates in both scripts.
    for (const TLanguage language : {lgSimplified, lgTraditional}) {
        // The shipped templates are UTF-16 arrays, so fromUtf16 reads them, and the script picks
        // which one is used.
        const QString head = QString::fromUtf16(language == lgTraditional ? TxtFileHeadTraditional : TxtFileHeadSimplified);
        EXPECT_EQ(textRecordHead(head, header, language), ExpandHeaderMacros(head, header, language));
    }
}
