#include "app/ScriptConversion.h"
#include "app/shell/HeaderMacros.h"

#include "core/CoreServices.h"
#include "core/Fen.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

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
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("{FEN}"), header, lgSimplified), InitialFEN);

    // A damaged board from a file gives an empty FEN, not a failure.
    header.board.at(0, 0) = TPiece{static_cast<TPieceKind>(9), pcRed};
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("[{FEN}]"), header, lgSimplified), QStringLiteral("[]"));
}
