/*
 * Tests KeyInputStep, which builds a move name one key at a time: each call takes the text typed
 * so far, the side, one key and the language, and returns the new text. The helper feeds a key
 * string through it and checks at each step that the text does not shrink. The table then checks
 * the final text for letter keys, digit keys, both sides and three languages. A key that does not
 * fit leaves the text as it was, and a first key that does not settle the piece yields a
 * placeholder.
 */
#include "record/KeyInput.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Starts from empty text and passes each step's result into the next call, so every key is read
// against everything typed before it.
QString typeKeys(const char* keys, TPieceColor side, TLanguage language = lgSimplified)
{
    QString text;
    for (const char* k = keys; *k; ++k) {
        const QString next = KeyInputStep(text, side, QLatin1Char(*k), language);
        // A refused key, such as the x in "c2jx", must return the text unchanged rather than clear
        // it, so the length can only stay or grow.
        EXPECT_GE(next.size(), text.size()) << "the text never gets shorter";
        text = next;
    }
    return text;
}

} // namespace

TEST(KeyInput, Sequences)
{
    struct Case {
        const char* keys;
        TPieceColor side;
        TLanguage language;
        const char16_t* expected;
    };
    // Each case gives the whole key string and the text after its last key. Refused trailing keys
    // show up as text that stops early, as "c2x" stops at 车二. Red's files come out as Chinese
    // numerals and Black's as full-width digits, as in 马８进７.
    const Case cases[] = {
        {"p2p5", pcRed, lgSimplified, u"炮二平五"},
        {"6225", pcRed, lgSimplified, u"炮二平五"},
        {"c2j6", pcRed, lgSimplified, u"车二进六"},
        {"cw", pcRed, lgSimplified, u"车二"},             // W is the number key 2
        {"m8j7", pcBlack, lgSimplified, u"马８进７"},
        {"z5j1", pcBlack, lgSimplified, u"卒５进１"},
        {"zzbj1", pcBlack, lgSimplified, u"中卒进１"},
        {"s5j1", pcRed, lgSimplified, u"帅五进一"},
        {"s6t5", pcRed, lgSimplified, u"仕六退五"},
        {"s5p4", pcRed, lgSimplified, u"帅五平四"},
        {"45j1", pcRed, lgSimplified, u"帅五进一"},       // advisor to file 1 is the king
        {"46t5", pcRed, lgSimplified, u"仕六退五"},
        {"s4j5", pcBlack, lgSimplified, u"士４进５"},
        {"qcj1", pcRed, lgSimplified, u"前车进一"},
        {"HP52", pcRed, lgSimplified, u"后炮平二"},       // upper-case keys, rear cannon
        {"zz", pcRed, lgSimplified, u"中兵"},
        {"z3", pcRed, lgSimplified, u"兵三"},
        {"zj", pcRed, lgSimplified, u"中"},               // no middle king
        {"k", pcRed, lgSimplified, u""},                 // K means nothing first
        {"c0", pcRed, lgSimplified, u"车"},               // 0 is not a file
        {"c2jx", pcRed, lgSimplified, u"车二进"},         // the fourth key must be a number
        {"c2j6x", pcRed, lgSimplified, u"车二进六"},       // nothing after four
        {"c2x", pcRed, lgSimplified, u"车二"},            // X is no direction
        {"p2p5", pcRed, lgTraditional, u"炮二平五"},
        {"c2j6", pcRed, lgTraditional, u"車二進六"},
        {"s5j1", pcRed, lgTraditional, u"帥五進一"},
        {"s4j5", pcBlack, lgTraditional, u"士４進５"},
        {"h7j1", pcRed, lgTraditional, u"後兵進一"},
        {"p2p5", pcRed, lgEnglish, u"C2.5"},
        {"m8j7", pcBlack, lgEnglish, u"N8+7"},
        {"s5j1", pcRed, lgEnglish, u"K5+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeKeys(c.keys, c.side, c.language), QString::fromUtf16(c.expected))
            << c.keys << " side " << int(c.side) << " language " << int(c.language);
}

// When the first key does not settle the piece, the text is KeyInputPlaceholder. The next key
// replaces it with a named file: "s5" gives 某五.
TEST(KeyInput, PlaceholderIsReplacedLater)
{
    EXPECT_EQ(typeKeys("s", pcRed), QString(KeyInputPlaceholder));
    EXPECT_EQ(typeKeys("s5", pcRed), QStringLiteral("某五"));
    EXPECT_EQ(typeKeys("z", pcBlack), QString(KeyInputPlaceholder));
    EXPECT_EQ(typeKeys("0", pcBlack), QString(KeyInputPlaceholder));
}
