// The text functions of the script API, through real chunks: character and
// byte counts on Chinese text, trimming, cases, search and replace, regular
// expressions, comparison and the interface script.

#include "ScriptFixture.h"

using namespace dv;
using namespace dv::test;

namespace {

using ScriptTextApiTest = ScriptFixture;

// Length counts UTF-16 units, so '象棋' gives 2 and the emoji also gives 2; the number 123.5 is
// measured as its text, 5; no argument gives 0.
TEST_F(ScriptTextApiTest, CountsCharactersAndGbkBytes)
{
    // LeftStr, RightStr and MidStr count GBK bytes, two for each Chinese character: LeftStr('象棋',
    // 2) is '象', and cutting at 3 leaves half a character, which appears as the escaped bytes.
    // MidStr('a象棋', 2, 2) takes bytes 2 and 3, giving '象'. A start of 0 reads like 1 in MidStr but
    // deletes nothing in Delete. Delete counts characters instead: Delete('象棋谱', 2, 1) removes
    // '棋'. A missing count gives an empty result.
    const TChunkCase cases[] = {
        {"dva.print(dva.Length('象棋'), ' ', dva.Length(''), ' ', dva.Length(123.5), ' ', dva.Length())", "2 0 5 0"},
        {"dva.print(dva.Length('😀'))", "2"}, // UTF-16 units
        {"dva.print(dva.LeftStr('象棋', 2), '|', dva.LeftStr('象棋', 4), '|', dva.LeftStr('象棋', 9), '|', "
         "dva.LeftStr('象棋', 0), '|', dva.LeftStr('象棋'))",
         "象|象棋|象棋||"},
        {"dva.print(dva.LeftStr('象棋', 3), '|', dva.LeftStr('a象', 2))", "象\xEF\xBF\xBD|a\xEF\xBF\xBD"},
        {"dva.print(dva.RightStr('象棋', 2), '|', dva.RightStr('abc象', 3), '|', dva.RightStr('abc', -1))",
         "棋|c象|"},
        {"dva.print(dva.MidStr('a象棋', 2, 2), '|', dva.MidStr('a象棋', 4, 9), '|', dva.MidStr('abc', 5, 1), '|', "
         "dva.MidStr('abc', 0, 2), '|', dva.MidStr('abc', 2, 0), '|', dva.MidStr('abc', 2))",
         "象|棋||ab||"},
        {"dva.print(dva.Delete('abcdef', 2, 3), '|', dva.Delete('abc', 0, 1), '|', dva.Delete('abc', 4, 1), '|', "
         "dva.Delete('abc', 2, 99), '|', dva.Delete('象棋谱', 2, 1), '|', dva.Delete('abc', 1, -1), '|', "
         "dva.Delete('abc', 1))",
         "aef|abc|abc|a|象谱|abc|"},
    };
    ExpectChunks(cases);
}

// Trim also strips the control bytes \1 and \0. UpperCase expands 'ß' to 'SS' and leaves '象' as it
// is. Pos is 1-based and counts characters; it gives 0 when nothing is found and false with one
// argument.
TEST_F(ScriptTextApiTest, TrimsCasesSearchesAndReplaces)
{
    // By the trace, StringReplace's fourth argument selects replace-all and its fifth ignore-case:
    // 'aAa' gives 'bAb', 'bbb' or 'bAa'. Leaving the fifth argument out gives an empty string, and
    // an empty search text leaves the input unchanged. In ExecRegExpr '.' matches a newline and
    // matching is case-sensitive. CompareStr gives -1, 1 or 0, and CompareText ignores case.
    const TChunkCase cases[] = {
        {"dva.print('[', dva.Trim(' \\t x y \\r\\n'), '][', dva.TrimLeft('\\1 x '), '][', dva.TrimRight(' x \\0'), "
         "'][', dva.Trim(), ']')",
         "[x y][x ][ x][]"},
        {"dva.print(dva.UpperCase('straße äб 象'), '|', dva.LowerCase('ÄБC'), '|', dva.UpperCase())",
         "STRASSE ÄБ 象|äбc|"},
        {"dva.print(S(dva.Pos('x')), dva.Pos('x', 'abc'), dva.Pos('b', 'abc'), dva.Pos('棋', '象棋'), "
         "dva.Pos('', 'abc'), dva.Pos('c', 'abcabc'))",
         "false02203"},
        {"dva.print(dva.StringReplace('aAa', 'a', 'b', true, false), '|', dva.StringReplace('aAa', 'a', 'b', true, "
         "true), '|', dva.StringReplace('aAa', 'a', 'b', false, false), '|', dva.StringReplace('aAa', 'a', 'b', "
         "true), '|', dva.StringReplace('abc', '', 'x', true, true), '|', dva.StringReplace('炮二平五', '二', "
         "'八', true, false))",
         "bAb|bbb|bAa||abc|炮八平五"},
        {"dva.print(S(dva.ExecRegExpr('^a.c$', 'abc')), S(dva.ExecRegExpr('a.c', 'a\\nc')), "
         "S(dva.ExecRegExpr('A', 'a')), S(dva.ExecRegExpr('炮.平', '炮二平五')), S(dva.ExecRegExpr('x')))",
         "truetruefalsetruefalse"},
        {"dva.ExecRegExpr('(', 'x')", "error: dva.ExecRegExpr: the regular expression does not read"},
        {"dva.print(dva.CompareStr('a', 'b'), dva.CompareStr('b', 'a'), dva.CompareStr('a', 'a'), ' ', "
         "dva.CompareText('abc', 'ABC'), ' ', S(dva.CompareStr('abc', 'ABC') ~= 0), ' ', dva.CompareStr('a'))",
         "-110 0 true 0"},
    };
    ExpectChunks(cases);
}

// Under the fixture's starting language the text comes back unchanged, and no argument gives an
// empty string.
TEST_F(ScriptTextApiTest, SmartSC2TCFollowsTheInterfaceLanguage)
{
    EXPECT_EQ(Run("dva.print(dva.SmartSC2TC('马炮车'), '|', dva.SmartSC2TC())"), QStringLiteral("马炮车|"));
    // The fixture is restarted with the traditional interface language, after which the same call
    // converts the characters.
    Start(lgTraditional);
    EXPECT_EQ(Run("dva.print(dva.SmartSC2TC('马炮车'))"), QStringLiteral("馬炮車"));
}

} // namespace
