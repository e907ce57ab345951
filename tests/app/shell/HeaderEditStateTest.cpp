// The record header editor without its window: what a header shows and
// gives back, cuts on whole characters, the previous record's header, the
// marks of modify mode and the automatic title.

#include "app/shell/AutomaticTitle.h"
#include "app/shell/HeaderEditState.h"
#include "app/shell/TextCut.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// One character stored as two UTF-16 units, for checking that cuts never split it.
const QString Face = QString::fromUtf16(u"\U0001F600"); // a surrogate pair

int field(const char* name)
{
    return HeaderEditFieldIndex(QLatin1String(name));
}

// A header whose values the tests expect to get back after SetHeader and GetHeader.
TXQDataHeader sampleHeader()
{
    TXQDataHeader h;
    InitHeader(h);
    h.guid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    h.name = QStringLiteral("全国象棋个人赛");
    h.red = QStringLiteral("胡荣华");
    h.black = QStringLiteral("杨官璘");
    h.datecreated = QStringLiteral("2008-03-05 9:07:03");
    h.datemodified = QStringLiteral("2008-03-06 10:00:00");
    h.ecco = 0x00323342;
    h.recordtype = 3;
    h.recordresult = 2;
    h.color = pcBlack;
    h.bout = 12;
    h.board = InitialBoard;
    h.lastpos = 7;
    h.noeatstep = 4;
    return h;
}

} // namespace

TEST(TextCut, WholeCharactersOnly)
{
    struct Case {
        QString text;
        int max;
        QString cut;
    };
    // Lengths count UTF-16 units: "ab" plus the pair is 4 units, and a limit of 3 would split the
    // pair, so the cut falls back to 2.
    const Case cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {QStringLiteral("ab") + Face, 3, QStringLiteral("ab")},    // never half a pair
        {QStringLiteral("ab") + Face, 4, QStringLiteral("ab") + Face},
        {Face + Face, 3, Face},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutToLength(c.text, c.max), c.cut) << c.text.toStdString() << " " << c.max;

    // An insertion that does not fit loses its own end, not the text after it.
    struct Insertion {
        QString text;
        int cursor;
        int max;
        QString cut;
        int cursorAfter;
    };
    // Trace of the first case: 7 units with a limit of 5, so the 2 units before the cursor go
    // ("YZ"), giving "abXcd" with the cursor at 3. In the second case dropping one unit would
    // split the pair, so both units go.
    const Insertion insertions[] = {
        {QStringLiteral("abXYZcd"), 5, 5, QStringLiteral("abXcd"), 3},
        {QStringLiteral("ab") + Face + QStringLiteral("cd"), 4, 5, QStringLiteral("abcd"), 2},
        {QStringLiteral("abcdefg"), 7, 5, QStringLiteral("abcde"), 5},
        {QStringLiteral("abcdefg"), 1, 5, QStringLiteral("abcde"), 1}, // more than the insertion
    };
    for (const Insertion& c : insertions) {
        QString text = c.text;
        int cursor = c.cursor;
        CutInsertion(text, cursor, c.max);
        EXPECT_EQ(text, c.cut) << c.text.toStdString();
        EXPECT_EQ(cursor, c.cursorAfter) << c.text.toStdString();
    }
}

TEST(HeaderEditState, ShowsAndGivesBackAHeader)
{
    THeaderEditState state;
    const TXQDataHeader given = sampleHeader();
    state.SetHeader(given);
    EXPECT_EQ(state.Text(field("name")), given.name);
    EXPECT_EQ(state.RecordType(), 3);
    EXPECT_EQ(state.RecordResult(), 2);
    EXPECT_EQ(state.FirstToMove(), pcBlack);
    EXPECT_EQ(state.Bout(), 12);
    EXPECT_TRUE(state.CutFields().isEmpty());

    TXQDataHeader back;
    InitHeader(back);
    back.lastpos = -1;
    back.noeatstep = 9;
    // GetHeader writes back the shown fields and the kept ones, such as the GUID, dates and
    // opening code; lastpos and noeatstep keep the caller's values.
    state.GetHeader(back);
    // The shown and the kept values come back; the others stay the caller's.
    TXQDataHeader expected = given;
    expected.lastpos = -1;
    expected.noeatstep = 9;
    EXPECT_EQ(back.guid, expected.guid);
    EXPECT_EQ(back.datecreated, expected.datecreated);
    EXPECT_EQ(back.ecco, expected.ecco);
    for (const THeaderEditField& f : HeaderEditFields())
        EXPECT_EQ(back.*f.member, expected.*f.member) << f.scriptName;
    EXPECT_EQ(back.recordtype, 3);
    EXPECT_EQ(back.color, pcBlack);
    EXPECT_EQ(back.bout, 12);
    EXPECT_EQ(back.board, InitialBoard);
    EXPECT_EQ(back.lastpos, -1);
    EXPECT_EQ(back.noeatstep, 9);
}

TEST(HeaderEditState, ValuesTheEditorDoesNotOffer)
{
    struct Case {
        int recordtype, recordresult, color, bout;
        int shownType, shownResult, shownColor, shownBout;
    };
    // Out-of-range values come back as the editor's choices: type 7 and 0 become 1, results 9 and
    // -1 become 0, colors 0 and 5 become pcRed, bout 0 becomes 1 and 20000 becomes 9999. In-range
    // values pass unchanged.
    const Case cases[] = {
        {7, 9, 0, 0, 1, 0, pcRed, 1},
        {0, -1, 5, 20000, 1, 0, pcRed, 9999},
        {4, 4, pcBlack, 9999, 4, 4, pcBlack, 9999},
    };
    for (const Case& c : cases) {
        TXQDataHeader h = sampleHeader();
        h.recordtype = c.recordtype;
        h.recordresult = c.recordresult;
        h.color = c.color;
        h.bout = c.bout;
        THeaderEditState state;
        state.SetHeader(h);
        TXQDataHeader back = h;
        state.GetHeader(back);
        EXPECT_EQ(back.recordtype, c.shownType) << c.recordtype;
        EXPECT_EQ(back.recordresult, c.shownResult) << c.recordresult;
        EXPECT_EQ(back.color, c.shownColor) << c.color;
        EXPECT_EQ(back.bout, c.shownBout) << c.bout;
    }
    // The opening code keeps its three characters only.
    TXQDataHeader h = sampleHeader();
    // Only the top byte differs from the sample's code, and it is cleared on the way back.
    h.ecco = 0x7F323342;
    THeaderEditState state;
    state.SetHeader(h);
    state.GetHeader(h);
    EXPECT_EQ(h.ecco, 0x00323342);
}

TEST(HeaderEditState, LongTextsAreCutOnWholeCharactersWhenShown)
{
    TXQDataHeader h = sampleHeader();
    h.name = QString(70, u'题');
    // The title stops at 64 units and red at 31; cutting red at 31 would split the pair, so 30
    // remain.
    h.red = QString(30, u'红') + Face; // 32 units: the pair does not fit in 31
    h.group = QString(15, u'g');
    h.datecreated = QString(30, u'1') + Face;
    THeaderEditState state;
    state.SetHeader(h);
    EXPECT_EQ(state.Text(field("name")), QString(64, u'题'));
    EXPECT_EQ(state.Text(field("red")), QString(30, u'红'));
    EXPECT_EQ(state.Text(field("group")), QString(15, u'g'));
    // The creation date is cut too but is not among the reported CutFields, which list only the
    // name and red fields.
    EXPECT_EQ(state.CutFields(), (QList<int>{field("name"), field("red")}));

    TXQDataHeader back = h;
    state.GetHeader(back);
    EXPECT_EQ(back.name, QString(64, u'题'));
    EXPECT_EQ(back.red, QString(30, u'红'));
    EXPECT_EQ(back.datecreated, QString(30, u'1'));

    // Typed text is held to the field the same way.
    state.SetText(field("black"), QString(31, u'黑') + QStringLiteral("x"));
    EXPECT_EQ(state.Text(field("black")), QString(31, u'黑'));
}

TEST(HeaderEditState, PreviousHeaderKeepsThisRecordsIdentityDatesAndOpening)
{
    TXQDataHeader previous = sampleHeader();
    previous.guid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    previous.datecreated = QStringLiteral("1999-01-01 1:00:00");
    previous.datemodified = QStringLiteral("1999-01-02 1:00:00");
    previous.ecco = 0x00303041; // A00
    previous.contest = QStringLiteral("上届赛事");
    previous.board = EmptyBoard;

    TXQDataHeader own;
    InitHeader(own);
    own.guid = QStringLiteral("{22222222-2222-2222-2222-222222222222}");
    own.datecreated = QStringLiteral("2024-06-01 8:00:00");
    own.datemodified = QStringLiteral("2024-06-02 8:00:00");
    own.ecco = 0x00323342; // B32
    own.board = InitialBoard;

    THeaderEditState state;
    state.SetHeader(own);
    state.SetPreviousHeader(previous);
    // Copying takes the previous record's texts and board but keeps this record's GUID, dates and
    // opening code; BoardChanged is set because EmptyBoard differs from the initial board.
    state.CopyPreviousHeader();
    TXQDataHeader back = own;
    state.GetHeader(back);
    EXPECT_EQ(back.contest, QStringLiteral("上届赛事"));
    EXPECT_EQ(back.red, previous.red);
    EXPECT_EQ(back.board, EmptyBoard);
    EXPECT_TRUE(state.BoardChanged());
    EXPECT_EQ(back.guid, own.guid);
    EXPECT_EQ(back.datecreated, own.datecreated);
    EXPECT_EQ(back.datemodified, own.datemodified);
    EXPECT_EQ(back.ecco, own.ecco);
}

TEST(HeaderEditState, ModifyModeMarksWhatTheUserChanges)
{
    THeaderEditState state;
    state.SetModifyMode(true);
    state.SetHeader(sampleHeader());
    // Loading a header in modify mode marks nothing; only later edits do.
    EXPECT_TRUE(state.Changes().IsEmpty()) << "filling marks nothing";

    state.SetText(field("black"), QStringLiteral("吕钦"));
    state.SetRecordResult(3);
    EXPECT_EQ(state.Changes().MarkedFields(), (QStringList{"black", "recordresult"}));
    EXPECT_TRUE(state.IsMarked(u"black"));
    EXPECT_FALSE(state.IsMarked(u"red"));

    // Double-clicking the label of 黑方 takes its mark away.
    state.ClearFieldMark(field("black"));
    EXPECT_EQ(state.Changes().MarkedFields(), QStringList{"recordresult"});

    // A click on the checked type still marks it: the user chose it.
    state.SetRecordType(state.RecordType());
    EXPECT_TRUE(state.IsMarked(u"recordtype"));

    // Record mode marks nothing.
    THeaderEditState record;
    record.SetHeader(sampleHeader());
    record.SetText(field("black"), QStringLiteral("吕钦"));
    record.SetRecordResult(1);
    EXPECT_TRUE(record.Changes().IsEmpty());
}

TEST(HeaderEditState, AutomaticTitle)
{
    struct Case {
        const char* title;
        const char* red;
        const char* black;
        int result;
        TPieceColor first;
        TLanguage language;
        const char* expected;
    };
    // Blank, whitespace or placeholder titles are replaced, while a typed title stays. Names are
    // trimmed, 先 appears in the pcRed cases only, and a result of 0 or 4 or a blank player gives
    // the language's placeholder.
    const Case cases[] = {
        {"", "张三", "李四", 1, pcRed, lgSimplified, "张三先胜李四"},
        {"", "张三", "李四", 1, pcBlack, lgSimplified, "张三胜李四"},
        {"", "张三", "李四", 2, pcRed, lgSimplified, "张三先负李四"},
        {"  ", "张三", "李四", 3, pcBlack, lgSimplified, "张三和李四"},
        {"", "张三", "李四", 0, pcRed, lgSimplified, "无标题"},
        {"", "张三", "李四", 4, pcRed, lgSimplified, "无标题"},
        {"", "张三", " ", 1, pcRed, lgSimplified, "无标题"},
        {"", "", "", 1, pcRed, lgTraditional, "未命名"},
        {"", "", "", 1, pcRed, lgEnglish, "Noname"},
        {"Noname", " 张三 ", "李四", 1, pcRed, lgSimplified, "张三先胜李四"},
        {"未命名", "张三", "李四", 1, pcRed, lgSimplified, "张三先胜李四"},
        {"决赛", "张三", "李四", 1, pcRed, lgSimplified, "决赛"}, // typed by the user: stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticTitle(QString::fromUtf8(c.title), QString::fromUtf8(c.red), QString::fromUtf8(c.black),
                                 c.result, c.first, c.language),
                  QString::fromUtf8(c.expected))
            << c.title << " " << c.result;

    THeaderEditState state;
    TXQDataHeader h = sampleHeader();
    h.name.clear();
    h.red = QStringLiteral("张三");
    h.black = QStringLiteral("李四");
    h.recordresult = 1;
    h.color = pcRed;
    state.SetHeader(h);
    // With the name cleared, ApplyAutomaticTitle fills the name field from the header's players,
    // result and first mover.
    state.ApplyAutomaticTitle();
    EXPECT_EQ(state.Text(field("name")), QStringLiteral("张三先胜李四"));
}
