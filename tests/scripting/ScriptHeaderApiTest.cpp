// Record headers in the script API: every field by its word, the board and
// the start position as FEN, clearing, new GUIDs and header macros.

#include "ScriptFixture.h"

#include "core/Fen.h"
#include "core/HeaderFields.h"

#include <QRegularExpression>

using namespace dv;
using namespace dv::test;

namespace {

using ScriptHeaderApiTest = ScriptFixture;

// Gathers the script word of every header field by kind. Text fields get string values and Number
// or Ecco fields get numbers in the chunk below. Fields of other kinds, such as the board or FEN,
// are handled in the next test.
TEST_F(ScriptHeaderApiTest, EveryFieldByItsWord)
{
    QStringList texts, numbers;
    for (const THeaderField& field : HeaderFields()) {
        const QString word = QString::fromLatin1(field.scriptName);
        if (field.kind == THeaderFieldKind::Text)
            texts << u'\'' + word + u'\'';
        else if (field.kind == THeaderFieldKind::Number || field.kind == THeaderFieldKind::Ecco)
            numbers << u'\'' + word + u'\'';
    }
    // These counts fix the length of the expected output: 31 text values, then 7 numbers, each
    // followed by a comma.
    ASSERT_EQ(texts.size(), 31);
    ASSERT_EQ(numbers.size(), 7);
    // Each text field keeps its own value; each number field too; words in any case.
    const QString chunk = QStringLiteral(
        "local h = dva.HeaderOp(nil, 'create')\n"
        "local texts = {%1}\nlocal numbers = {%2}\n"
        "for i = 1, #texts do dva.SetHeaderData(h, texts[i], '值' .. i) end\n"
        "for i = 1, #numbers do dva.SetHeaderData(h, numbers[i], i * 10 + 0.5) end\n"
        "for i = 1, #texts do dva.print(dva.GetHeaderData(h, texts[i]), ',') end\n"
        "for i = 1, #numbers do dva.print(dva.GetHeaderData(h, numbers[i]), ',') end\n"
        "dva.print(dva.GetHeaderData(h, 'RED'), S(dva.GetHeaderData(h, 'nothing')))\n"
        "dva.SetHeaderData(h, 'nothing', 1)")
                              .arg(texts.join(u','), numbers.join(u','));
    // The text fields are printed in HeaderFields order, so field i prints 值i. The number fields
    // print i*10 because i*10+0.5 lands on a half, for example 10.5 gives 10 and 70.5 gives 70.
    QString expected;
    for (int i = 1; i <= 31; ++i)
        expected += QStringLiteral("值%1,").arg(i);
    for (int i = 1; i <= 7; ++i)
        expected += QStringLiteral("%1,").arg(i * 10); // i*10+0.5 rounds to even
    // 'RED' reads the same field as 'red', and 值14 shows that red is the 14th text field. An
    // unknown word reads as nil. Setting it prints nothing, so it is not an error.
    expected += QStringLiteral("值14nil");
    EXPECT_EQ(Run(chunk), expected);
}

TEST_F(ScriptHeaderApiTest, BoardFenClearGuidAndMacros)
{
    // The FEN of the start position with red to move, 0 quiet moves and bout 1. A case whose
    // expected text is nullptr is compared with this.
    const QString startFen = PositionToFEN(InitialBoard, pcRed, 0, 1);
    // A fresh header has an empty board with FEN "9/.../9 w - - 0 1". 'clear' gives the start
    // board and a creation date. Setting 'board' copies the board, so clearing b afterwards leaves
    // the header at the start position. Setting 'fen' fills color, bout and no-eat count from the
    // FEN.
    const TChunkCase cases[] = {
        {"local h = dva.HeaderOp(nil, 'create') dva.print(dva.GetHeaderData(h, 'name'), '|', dva.GetHeaderData(h, "
         "'recordtype'), '|', dva.GetHeaderData(h, 'color'), '|', dva.GetHeaderData(h, 'fen'), '|', "
         "S(dva.BoardOp(dva.GetHeaderData(h, 'board'), 'isempty')))",
         "|1|1|9/9/9/9/9/9/9/9/9/9 w - - 0 1|true"},
        {"local h = dva.HeaderOp(nil, 'create') dva.HeaderOp(h, 'clear') dva.print(dva.GetHeaderData(h, 'name'), "
         "'|', S(dva.BoardOp(dva.GetHeaderData(h, 'board'), 'isstart')), '|', dva.Length(dva.GetHeaderData(h, "
         "'datecreated')) > 0 and 'dated' or 'undated')",
         "无标题|true|dated"},
        {"local h = dva.HeaderOp(nil, 'create') local b = dva.BoardOp(nil, 'create') dva.BoardOp(b, 'start') "
         "dva.SetHeaderData(h, 'board', b) dva.BoardOp(b, 'clear') dva.print(dva.GetHeaderData(h, 'fen'))",
         nullptr},
        {"local h = dva.HeaderOp(nil, 'create') dva.SetHeaderData(h, 'fen', '4k4/9/9/9/9/9/9/9/9/4K4 b - - 7 30') "
         "dva.print(dva.GetHeaderData(h, 'color'), ' ', dva.GetHeaderData(h, 'bout'), ' ', dva.GetHeaderData(h, "
         "'noeatstep'), ' ', dva.BoardOp(dva.GetHeaderData(h, 'board'), 'getpiece', 4))",
         "2 30 7 37"},
        // A text that is no FEN leaves the position as it was.
        {"local h = dva.HeaderOp(nil, 'create') dva.HeaderOp(h, 'clear') dva.SetHeaderData(h, 'fen', 'no fen') "
         "dva.print(S(dva.BoardOp(dva.GetHeaderData(h, 'board'), 'isstart')))",
         "true"},
        {"local h = dva.HeaderOp(nil, 'create') dva.SetHeaderData(h, 'fen', "
         "'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - x 1')",
         "error: dva.SetHeaderData: 'x' is not a valid integer value"},
        {"local h = dva.HeaderOp(nil, 'create') dva.HeaderOp(h, 'newguid') local g = dva.GetHeaderData(h, 'guid') "
         "dva.HeaderOp(h, 'newguid') dva.print(dva.Length(g), S(g ~= dva.GetHeaderData(h, 'guid')), "
         "S(dva.ExecRegExpr('^{[0-9A-F-]+}$', g)))",
         "38truetrue"},
        {"local h = dva.HeaderOp(nil, 'create') dva.SetHeaderData(h, 'red', '许银川') dva.SetHeaderData(h, "
         "'black', '吕钦') dva.SetHeaderData(h, 'name', '决赛') dva.print(dva.HeaderOp(h, 'macroreplace', "
         "'{TITLE}: {REDNAME} 对 {blackname} {NOTHING}'), '|', dva.HeaderOp(h, 'macroreplace'))",
         "决赛: 许银川 对 吕钦 {NOTHING}|"},
        {"local h = dva.HeaderOp(nil, 'create') dva.HeaderOp(h, 'free') dva.GetHeaderData(h, 'red')",
         "error: dva.GetHeaderData: argument 1 is a handle of a program object that no longer exists"},
    };
    for (const TChunkCase& c : cases) {
        SCOPED_TRACE(c.chunk);
        const QString got = Run(QString::fromUtf8(c.chunk));
        // Error cases are matched by containment on the text after "error: ", which is 7
        // characters. That lets the case text leave out the chunk and line prefix.
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : startFen;
        if (expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(got.contains(expected.mid(7))) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
}

// The header of the record on the board is the record's own: a script's
// change shows there and marks the record modified.
TEST_F(ScriptHeaderApiTest, TheRecordsHeaderIsTheRecords)
{
    // The sample record must start unmodified so the checks below can tell a read from a write.
    ASSERT_TRUE(OpenSample());
    ASSERT_FALSE(session->Record().modified());
    const QString red = session->Record().header.red;
    EXPECT_EQ(Run("local h = dva.GetMoveManageData(dva.GetMainMoveManage(), 'header') "
                  "dva.print(dva.GetHeaderData(h, 'red'))"),
              red);
    EXPECT_FALSE(session->Record().modified());
    // This writes through the handle of the record's own header, not a copy. The field therefore
    // changes in session->Record() and the record becomes modified.
    Run("local h = dva.GetMoveManageData(dva.GetMainMoveManage(), 'header') dva.SetHeaderData(h, 'red', 'x')");
    EXPECT_EQ(session->Record().header.red, QStringLiteral("x"));
    EXPECT_TRUE(session->Record().modified());

    // Copying a header in.
    session->Record().SetModified(false);
    // The name 复制 arrives in the record only through these SetMoveManageData calls, so passing the
    // handle h carries its fields into the record's header.
    Run("local h = dva.HeaderOp(nil, 'create') dva.SetHeaderData(h, 'name', '复制') "
        "dva.SetMoveManageData(dva.GetMainMoveManage(), 'header', h) "
        "dva.SetMoveManageData(dva.GetMainMoveManage(), 'other', h)");
    EXPECT_EQ(session->Record().header.name, QStringLiteral("复制"));
    EXPECT_TRUE(session->Record().modified());
}

} // namespace
