// The rule matcher of the opening classification: the forms of a condition,
// refinement and groups, and the lines it refuses to read.

#include "core/EccoLine.h"
#include "core/EccoRules.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

QStringList line(const char* names)
{
    return QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEccoRules rules(const char* text)
{
    TEccoRules r;
    EXPECT_TRUE(r.Parse(QString::fromUtf8(text))) << qPrintable(r.Error());
    return r;
}

} // namespace

TEST(EccoRules, ConditionsHoldAsTheRulesFileDescribes)
{
    const TEccoRules r = rules(R"(version test 1
# a comment line
B00 炮二平五@1            # trailing comment
  D00 炮８平５@1
  C00 马８进７@4 马２进３@4
    C60 炮八平七|炮八平九
    C10 车一进一 !车一平二
  E31 卒７进１ 卒７进１
  D51 炮８进４<炮２平５
---
A00
)");
    EXPECT_EQ(r.Version(), QStringLiteral("test 1"));
    const struct {
        const char* names;
        const char* code;
    } cases[] = {
        {"炮二平五 炮８平５", "D00"},
        {"炮二平五 马８进７ 马二进三 马２进３", "C00"},
        {"炮二平五 马８进７ 马二进三 卒７进１ 车一平二 车９平８ 兵三进一 卒３进１ 马八进七 马２进３", "B00"}, // past the 4th move
        {"炮二平五 马８进７ 马二进三 马２进３ 炮八平九", "C60"},                     // one of the alternatives
        {"炮二平五 马８进７ 车一进一 马２进３", "C10"},
        {"炮二平五 马８进７ 车一进一 马２进３ 车一平二", "C00"}, // a move the rule excludes
        {"炮二平五 卒７进１ 兵三进一 卒７进１", "E31"},            // the same name twice
        {"炮二平五 卒７进１", "B00"},
        {"炮二平五 炮８进４ 马二进三 炮２平５", "D51"},
        {"炮二平五 炮２平５ 马二进三 炮８进４", "B00"}, // the wrong order
        {"相三进五", "A00"},                          // the last group catches the rest
        {"", "A00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Classify(line(c.names)), QLatin1String(c.code)) << c.names;
    EXPECT_EQ(rules("B00 炮二平五\n").Classify(line("相三进五")), QString()) << "no rule holds";
    EXPECT_EQ(r.Codes(), QStringList({"B00", "D00", "C00", "C60", "C10", "E31", "D51", "A00"}));
}

TEST(EccoRules, TheRuleCompletedFirstWinsWithinAGroup)
{
    const TEccoRules r = rules(R"(D20 炮二平五
  D21 仕四进五@6
  D24 车二进六@6
  ---
  D28 兵三进一@6 兵七进一@6
  ---
  D26 兵三进一@6
)");
    const struct {
        const char* names;
        const char* code;
    } cases[] = {
        {"炮二平五 马８进７ 车一平二 车９平８ 车二进六 卒７进１ 仕四进五", "D24"},
        {"炮二平五 马８进７ 仕四进五 车９平８ 车一平二 卒７进１ 车二进六", "D21"},
        {"炮二平五 马８进７ 兵三进一 车９平８ 兵七进一 卒７进１ 车一平二", "D28"},
        {"炮二平五 马８进７ 兵三进一 车９平８ 兵七进一 卒７进１ 仕四进五", "D21"}, // an earlier group
        {"炮二平五 马８进７ 兵三进一", "D26"},
        {"炮二平五 马８进７ 马二进三 车９平８ 车一平二 卒７进１ 马八进七 马２进３ 车九平八 卒３进１ 炮八平九 象３进５ 兵三进一",
         "D20"}, // past the window
        {"炮二平五 马８进７ 马二进三 车９平８ 车一平二 卒７进１ 车二进六", "D24"}, // a tie goes to the earlier line
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Classify(line(c.names)), QLatin1String(c.code)) << c.names;
}

TEST(EccoRules, LinesThatDoNotReadAreNamed)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"X10 炮二平五\n", "line 1: 'X10' is not an ECCO code"},
        {"B00 炮二平五\n\n  C00 马八\n", "line 3: '马八' is not a move name"},
        {"B00 炮二平五@0\n", "line 1: '炮二平五@0' needs a number of moves from 1 to 10 after '@'"},
        {"B00 炮二平五@11\n", "needs a number of moves"},
        {"B00 炮二平五|马８进７\n", "mixes Red's and Black's moves"},
        {"B00 炮二平五<马８进７<车９平８\n", "has more than one '<'"},
        {"B00 炮二平五\n\tC00 马８进７\n", "line 2: indent with spaces only"},
        {"B00 炮二平五\n--- C00\n", "line 2: '---' stands alone"},
    };
    for (const auto& c : cases) {
        TEccoRules r;
        EXPECT_FALSE(r.Parse(QString::fromUtf8(c.text))) << c.text;
        EXPECT_TRUE(r.Error().contains(QString::fromUtf8(c.error))) << qPrintable(r.Error());
        EXPECT_TRUE(r.IsEmpty());
    }
}

TEST(EccoLine, NamesTheFirstPliesMirroredWhenRedStartsOnTheLeft)
{
    const auto moves = [](std::initializer_list<TMove> m) { return std::vector<TMove>(m); };
    // 炮八平五 马２进３: read as 炮二平五 马８进７.
    EXPECT_EQ(EccoMoveNames(moves({{1, 7, 4, 7}, {1, 0, 2, 2}})), line("炮二平五 马８进７"));
    // A first move on the middle file leaves the side to Red's next move.
    EXPECT_EQ(EccoMoveNames(moves({{4, 6, 4, 5}, {4, 3, 4, 4}, {1, 7, 4, 7}})), line("兵五进一 卒５进１ 炮二平五"));
    // The names end at a move the rules refuse, and after the twentieth ply.
    EXPECT_EQ(EccoMoveNames(moves({{7, 7, 4, 7}, {7, 7, 4, 7}})), line("炮二平五"));
    std::vector<TMove> shuffle; // both right knights out and back, eight times
    for (int i = 0; i < 8; ++i)
        shuffle.insert(shuffle.end(), {{7, 9, 6, 7}, {7, 0, 6, 2}, {6, 7, 7, 9}, {6, 2, 7, 0}});
    EXPECT_EQ(EccoMoveNames(shuffle).size(), EccoPlies);
}

TEST(EccoLine, ReadsLetterNamesBackIntoMoves)
{
    const std::vector<TMove> read = EccoMovesFromText(QStringLiteral("C2.5 N8+7 N2+3 b3+5"));
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0], (TMove{7, 7, 4, 7}));
    EXPECT_EQ(read[1], (TMove{7, 0, 6, 2}));
    EXPECT_EQ(read[2], (TMove{7, 9, 6, 7}));
    EXPECT_EQ(read[3], (TMove{2, 0, 4, 2}));
    EXPECT_TRUE(EccoMovesFromText(QStringLiteral("N2")).empty());
    EXPECT_EQ(EccoMovesFromText(QStringLiteral("C2.5Q1+1C8.5")).size(), 1u);
}
