/*
 * Checks the XML record format written and read by TXQDVFFile: the exact bytes it writes for a
 * small record, what it keeps on reading back, how it escapes and cleans text, and which documents
 * it refuses. SmallRecord builds the record that expectedText describes byte for byte, with
 * DateModified left open; expectWrittenAsExpected fills that in from the clock around a write.
 * Hand-made inputs come from document, which wraps given Head content and moves in the top
 * element, and load reads bytes through loadWith. Each test builds its own data and shares no
 * state with the others.
 */
#include "FormatTestSupport.h"

#include "formats/XQDVFFile.h"

#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/Timestamp.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// The fixture record with texts that need escaping and fields the XML
// form does not carry.
struct SmallRecord : FixtureRecord {
    // The comment holds "]]>", which cannot stand inside CDATA; script and datemodified are set
    // only to show they are not written; black and resulttype need escaping and the tab tests
    // control characters; lastpos 2 makes the writer emit LastPos and the sel marks.
    SmallRecord() : FixtureRecord(QStringLiteral("好棋\r\n]]>第二行"))
    {
        header.script = QStringLiteral("not stored");
        header.black = QStringLiteral("a<b & c");
        header.datemodified = QStringLiteral("not stored either");
        header.resulttype = QStringLiteral("\"认输\"\t'");
        header.lastpos = 2;
    }
};

QByteArray expectedText(const QString& dateModified)
{
    // The move list is pre-order. As the reading tests bear out, end="1" marks a move without
    // children and branch="1" one followed by a sibling: here the root has 77-47 and 79-67, and
    // 77-47 has 10-22 and 72-42. The comment's "]]>" is written as "] ]>" so the CDATA section
    // does not end early.
    const QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<ChineseChessRecord Version=\"1.0\">"),
        QStringLiteral(" <Head>"),
        QStringLiteral("  <Name>测试棋局</Name>"),
        QStringLiteral("  <URL />"),
        QStringLiteral("  <From />"),
        QStringLiteral("  <ContestType />"),
        QStringLiteral("  <Contest />"),
        QStringLiteral("  <Round />"),
        QStringLiteral("  <Group />"),
        QStringLiteral("  <Table />"),
        QStringLiteral("  <Date />"),
        QStringLiteral("  <Site />"),
        QStringLiteral("  <TimeRule />"),
        QStringLiteral("  <Red>红方甲</Red>"),
        QStringLiteral("  <RedTeam />"),
        QStringLiteral("  <RedTime />"),
        QStringLiteral("  <RedRating />"),
        QStringLiteral("  <Black>a&lt;b &amp; c</Black>"),
        QStringLiteral("  <BlackTeam />"),
        QStringLiteral("  <BlackTime />"),
        QStringLiteral("  <BlackRating />"),
        QStringLiteral("  <Referee />"),
        QStringLiteral("  <Recorder />"),
        QStringLiteral("  <Commentator />"),
        QStringLiteral("  <CommentatorURL />"),
        QStringLiteral("  <Creator />"),
        QStringLiteral("  <CreatorURL />"),
        QStringLiteral("  <DateCreated>2008-03-05 9:07:02</DateCreated>"),
        QStringLiteral("  <DateModified>%1</DateModified>").arg(dateModified),
        QStringLiteral("  <ECCO>B32</ECCO>"),
        QStringLiteral("  <RecordType>2</RecordType>"),
        QStringLiteral("  <RecordKind />"),
        QStringLiteral("  <RecordResult>1</RecordResult>"),
        QStringLiteral("  <ResultType>&quot;认输&quot; &apos;</ResultType>"),
        QStringLiteral("  <LastPos>2</LastPos>"),
        QStringLiteral("  <FEN>rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1</FEN>"),
        QStringLiteral(" </Head>"),
        QStringLiteral(" <MoveList>"),
        QStringLiteral("  <Move value=\"00-00\" sel=\"1\"><![CDATA[开局]]></Move>"),
        QStringLiteral("  <Move value=\"77-47\" sel=\"1\" branch=\"1\" />"),
        QStringLiteral("  <Move value=\"10-22\" end=\"1\" branch=\"1\"><![CDATA[好棋\r\n] ]>第二行]]></Move>"),
        QStringLiteral("  <Move value=\"72-42\" end=\"1\" />"),
        QStringLiteral("  <Move value=\"79-67\" end=\"1\" />"),
        QStringLiteral(" </MoveList>"),
        QStringLiteral("</ChineseChessRecord>"),
    };
    // Lines are joined and ended by CRLF and encoded as UTF-8 with no mark; the file form adds the
    // mark through the prefix.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The written text must equal the expected one with the time of writing,
// taken just before or just after (the second may turn meanwhile).
template <class Write>
void expectWrittenAsExpected(Write write, const QByteArray& prefix = {})
{
    const QString before = FormatTimestamp(QStringLiteral("-"), QStringLiteral(":"));
    const QByteArray written = write();
    const QString after = FormatTimestamp(QStringLiteral("-"), QStringLiteral(":"));
    // The early return skips the second check when the first time matches; comparing as QString
    // makes a failure print readable text rather than bytes.
    if (written == prefix + expectedText(before))
        return;
    EXPECT_EQ(QString::fromUtf8(written), QString::fromUtf8(prefix + expectedText(after)));
}

Loaded load(const QByteArray& bytes) { return loadWith<TXQDVFFile>(bytes); }

QByteArray saved(const TXQDataHeader& header, const TMoveNode& root)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT lets the function return the buffer's bytes even when saving
    // fails.
    EXPECT_EQ(TXQDVFFile().SaveToStream(stream, header, root), xrOK);
    return stream.data();
}

// Builds a minimal document without declaration or whitespace; the default move list is a lone
// root that ends at once, the smallest list that reads, and rootStart lets the version tests
// replace the top element's start tag.
QByteArray document(const QString& head, const QString& moves = QStringLiteral("<Move value=\"00-00\" end=\"1\"/>"),
                    const QString& rootStart = QStringLiteral("<ChineseChessRecord Version=\"1.0\">"))
{
    return (rootStart + QStringLiteral("<Head>") + head + QStringLiteral("</Head><MoveList>") + moves +
            QStringLiteral("</MoveList></ChineseChessRecord>"))
        .toUtf8();
}

} // namespace

TEST(XQDVFFile, WritesTheExactLayout)
{
    SmallRecord r;
    expectWrittenAsExpected([&] { return saved(r.header, *r.root); });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.dvf"));
    // The file form begins with the UTF-8 mark, the stream form does not.
    expectWrittenAsExpected(
        [&] {
            EXPECT_EQ(TXQDVFFile().SaveToFile(path, r.header, *r.root), xrOK);
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        },
        QByteArray("\xEF\xBB\xBF"));
}

TEST(XQDVFFile, ReadsItsOwnFileBackExceptTheFieldsItDoesNotCarry)
{
    SmallRecord r;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.dvf"));
    ASSERT_EQ(TXQDVFFile().SaveToFile(path, r.header, *r.root), xrOK);
    Loaded l;
    ASSERT_EQ(TXQDVFFile().LoadFromFile(path, l.header, *l.root), xrOK);
    // guid and script come back empty, datemodified holds the time of writing rather than the
    // header's text, and resulttype lost its tab.
    EXPECT_EQ(differingFields(l.header, r.header), QStringList({"guid", "script", "datemodified", "resulttype"}));
    EXPECT_TRUE(l.header.guid.isEmpty());
    EXPECT_TRUE(l.header.script.isEmpty());
    EXPECT_EQ(l.header.resulttype, QStringLiteral("\"认输\" '")) << "the tab became a space";

    // The expected tree must carry the comment as written, with "]]>" broken up.
    r.root->child[0]->child[0]->comment = QStringLiteral("好棋\r\n] ]>第二行");
    QString why;
    EXPECT_TRUE(sameTree(*l.root, *r.root, &why)) << why.toStdString();
}

TEST(XQDVFFile, ControlCharactersBecomeSpacesExceptLineBreaksInComments)
{
    TXQDataHeader header;
    InitHeader(header);
    // In header text tab, CR, LF and \x01 each turn into one space, so this name reads back as "a
    // b c d ". In the comment the CRLF survives while the tab and \x1f become spaces.
    header.name = QStringLiteral("a\tb\rc\nd\x01");
    auto root = NewRootNode();
    root->comment = QStringLiteral("x\ty\r\nz\x1f");
    const QByteArray text = saved(header, *root);
    EXPECT_TRUE(text.contains("  <Name>a b c d </Name>\r\n"));
    EXPECT_TRUE(text.contains("<![CDATA[x y\r\nz ]]>"));
    Loaded l = load(text);
    ASSERT_EQ(l.result, xrOK);
    EXPECT_EQ(l.header.name, QStringLiteral("a b c d "));
    EXPECT_EQ(l.root->comment, QStringLiteral("x y\r\nz "));
}

TEST(XQDVFFile, RootWithoutChildrenIsOneMoveLine)
{
    TXQDataHeader header;
    InitHeader(header);
    auto root = NewRootNode();
    const QByteArray text = saved(header, *root);
    const QByteArray list = text.mid(text.indexOf(" <MoveList>"));
    // A root with no children is written as a single self-closed Move carrying end="1" alone.
    EXPECT_EQ(list, QByteArray(" <MoveList>\r\n  <Move value=\"00-00\" end=\"1\" />\r\n </MoveList>\r\n"
                               "</ChineseChessRecord>\r\n"));
}

TEST(XQDVFFile, StatusIsWrittenOnlyAsLastPosAllows)
{
    const struct {
        int lastpos;
        bool sel;
        bool lastPosElement;
        int readLastpos;
    } cases[] = {
        {-1, false, false, 0},
        {0, true, false, 0},
        {2, true, true, 2},
    };
    for (const auto& c : cases) {
        SmallRecord r;
        r.header.lastpos = c.lastpos;
        const QByteArray text = saved(r.header, *r.root);
        EXPECT_EQ(text.contains(" sel=\""), c.sel) << c.lastpos;
        EXPECT_EQ(text.contains("<LastPos>"), c.lastPosElement) << c.lastpos;
        Loaded l = load(text);
        ASSERT_EQ(l.result, xrOK);
        EXPECT_EQ(l.header.lastpos, c.readLastpos);
        EXPECT_EQ(l.root->select, c.sel ? 1 : 0) << c.lastpos;
    }
}

TEST(XQDVFFile, AbsentElementsTakeTheirDefaultsAndEmptyOnesStayEmpty)
{
    // With no elements at all each field takes its default, among them the name 无标题, record type 1
    // and the initial board with Red to move.
    Loaded absent = load(document(QString()));
    ASSERT_EQ(absent.result, xrOK);
    EXPECT_EQ(absent.header.name, QStringLiteral("无标题"));
    EXPECT_EQ(absent.header.recordtype, 1);
    EXPECT_EQ(absent.header.recordresult, 0);
    EXPECT_EQ(absent.header.lastpos, 0);
    EXPECT_EQ(absent.header.ecco, 0);
    EXPECT_EQ(absent.header.board, InitialBoard);
    EXPECT_EQ(absent.header.color, pcRed);

    // An empty Name stays empty, while an empty FEN still gives the initial board.
    Loaded empty = load(document(QStringLiteral("<Name/><FEN/><ECCO/>")));
    ASSERT_EQ(empty.result, xrOK);
    EXPECT_EQ(empty.header.name, QString());
    EXPECT_EQ(empty.header.board, InitialBoard);

    // The FEN's side, counter and move number fill color, noeatstep and bout; ECCO "C41x" reads as
    // C41, so characters after the code are ignored.
    Loaded given = load(document(QStringLiteral("<FEN>4k4/9/9/9/9/9/9/9/9/4K4 b - - 3 12</FEN><ECCO>C41x</ECCO>")));
    ASSERT_EQ(given.result, xrOK);
    EXPECT_EQ(given.header.color, pcBlack);
    EXPECT_EQ(given.header.noeatstep, 3);
    EXPECT_EQ(given.header.bout, 12);
    EXPECT_EQ(given.header.ecco, TextToEcco(QStringLiteral("C41")));
}

TEST(XQDVFFile, VersionIsComparedAsText)
{
    const struct {
        const char* root;
        TXQFileResult result;
    } cases[] = {
        {"<ChineseChessRecord Version=\"1.0\">", xrOK},
        {"<ChineseChessRecord Version=\"0.9\">", xrOK},
        {"<ChineseChessRecord>", xrOK},
        {"<ChineseChessRecord Version=\"1.0.1\">", xrVersionTooNew},
        {"<ChineseChessRecord Version=\"1.1\">", xrVersionTooNew},
        {"<ChineseChessRecord Version=\"2.0\">", xrVersionTooNew},
    };
    // Compared as text, "0.9" sorts before "1.0" and is accepted, while "1.0.1" sorts after it and
    // is refused though it starts with "1.0"; a root with no Version reads.
    for (const auto& c : cases)
        EXPECT_EQ(load(document(QString(), QStringLiteral("<Move value=\"00-00\" end=\"1\"/>"),
                                QString::fromLatin1(c.root)))
                      .result,
                  c.result)
            << c.root;
}

TEST(XQDVFFile, RefusesDocumentsThatDoNotDescribeARecord)
{
    // Every case, plain text included, must give xrFormatError. An empty RecordResult fails while
    // an empty Name does not, so numeric elements need a number; chopped(5) cuts into the closing
    // tag of the top element.
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"not XML", QByteArray("Dorvanta Record")},
        {"not well-formed", document(QString()).chopped(5)},
        {"other top-level element",
         QByteArray("<Record><Head/><MoveList><Move value=\"00-00\" end=\"1\"/></MoveList></Record>")},
        {"no Head", QByteArray("<ChineseChessRecord><MoveList><Move value=\"00-00\" end=\"1\"/></MoveList>"
                               "</ChineseChessRecord>")},
        {"no MoveList", QByteArray("<ChineseChessRecord><Head/></ChineseChessRecord>")},
        {"FEN that does not read", document(QStringLiteral("<FEN>rnbakabnr/9 w</FEN>"))},
        {"FEN with a counter that is no number", document(QStringLiteral("<FEN>4k4/9/9/9/9/9/9/9/9/4K4 w - - x 1</FEN>"))},
        {"RecordType not a number", document(QStringLiteral("<RecordType>one</RecordType>"))},
        {"RecordResult empty", document(QStringLiteral("<RecordResult/>"))},
        {"LastPos not a number", document(QStringLiteral("<LastPos>2a</LastPos>"))},
        {"empty MoveList", document(QString(), QString())},
        {"Move without value", document(QString(), QStringLiteral("<Move end=\"1\"/>"))},
        {"value too short", document(QString(), QStringLiteral("<Move value=\"00-0\" end=\"1\"/>"))},
        {"sel not a number", document(QString(), QStringLiteral("<Move value=\"00-00\" sel=\"x\" end=\"1\"/>"))},
        {"end not a number", document(QString(), QStringLiteral("<Move value=\"00-00\" end=\"yes\"/>"))},
        {"fewer moves than the structure needs",
         document(QString(), QStringLiteral("<Move value=\"00-00\"/><Move value=\"77-47\" branch=\"1\" end=\"1\"/>"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load(c.text).result, xrFormatError) << c.what;
}

TEST(XQDVFFile, ReadsTheTreeFromBranchAndEndMarks)
{
    // Root sel with LastPos 1 reads as select 1 on the root; the comment's bare LF comes back as
    // CRLF; 79-67 has branch="0", which counts as no sibling, so it is the root's last child.
    const QByteArray text =
        document(QStringLiteral("<LastPos>1</LastPos>"),
                 QStringLiteral("<Move value=\"00-00\" sel=\"1\"/>"
                                "<Move value=\"77-47\" branch=\"1\"><![CDATA[a\nb]]></Move>"
                                "<Move value=\"10-22\" end=\"1\"/>"
                                "<Move value=\"79-67\" end=\"1\" branch=\"0\"/>"
                                "<Move value=\"99-99\" end=\"1\"/>")); // beyond the structure: ignored
    Loaded l = load(text);
    ASSERT_EQ(l.result, xrOK);
    auto expected = NewRootNode();
    expected->select = 1;
    TMoveNode* a = addMove(*expected, 7, 7, 4, 7, QStringLiteral("a\r\nb"));
    addMove(*a, 1, 0, 2, 2);
    addMove(*expected, 7, 9, 6, 7);
    QString why;
    EXPECT_TRUE(sameTree(*l.root, *expected, &why)) << why.toStdString();
}

TEST(XQDVFFile, StreamsMayHoldUtf8OrUtf16)
{
    SmallRecord r;
    const QString text = QString::fromUtf8(saved(r.header, *r.root));
    // The same document as UTF-8 and as UTF-16LE, each with and without its mark; every form must
    // give the name and all 5 nodes.
    const QByteArray forms[] = {
        text.toUtf8(),
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        utf16le(text),
        QByteArray("\xFF\xFE") + utf16le(text),
    };
    for (const QByteArray& bytes : forms) {
        QBuffer stream;
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        Loaded l;
        ASSERT_EQ(TXQDVFFile().LoadFromStream(stream, l.header, *l.root), xrOK);
        EXPECT_EQ(l.header.name, r.header.name);
        EXPECT_EQ(countNodes(*l.root), 5);
    }
}

TEST(XQDVFFile, FileFailures)
{
    QTemporaryDir dir;
    Loaded l;
    SmallRecord r;
    // Reading a missing file gives xrFileReadError; writing into a missing directory gives
    // xrFileWriteError.
    EXPECT_EQ(TXQDVFFile().LoadFromFile(dir.filePath(QStringLiteral("missing.dvf")), l.header, *l.root),
              xrFileReadError);
    EXPECT_EQ(TXQDVFFile().SaveToFile(dir.filePath(QStringLiteral("no/such/dir.dvf")), r.header, *r.root),
              xrFileWriteError);
}

// Elements inside a header element or a Move: a few levels of another
// writer's markup give their text; deep nesting is damage, and tens of
// thousands of levels (a few hundred KB of "<a>") must not exhaust the stack.
TEST(XQDVFFile, NestedElementsGiveTheirTextUntilTheNestingIsTooDeep)
{
    const auto nested = [](int depth, const QString& inner) {
        return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
    };
    const auto inName = [&](int depth) {
        return document(QStringLiteral("<Name>") + nested(depth, QStringLiteral("x<b>y</b>")) + QStringLiteral("</Name>"));
    };
    const auto inMove = [&](int depth) {
        return document(QString(), QStringLiteral("<Move value=\"00-00\" end=\"1\">") + nested(depth, QStringLiteral("c")) +
                                       QStringLiteral("</Move>"));
    };

    // nested wraps inner in depth levels of <a>; at depth 3 the text of all levels is joined, so
    // x<b>y</b> gives the name "xy".
    const Loaded shallowHead = load(inName(3));
    ASSERT_EQ(shallowHead.result, xrOK);
    EXPECT_EQ(shallowHead.header.name, QStringLiteral("xy"));
    const Loaded shallowMove = load(inMove(3));
    ASSERT_EQ(shallowMove.result, xrOK);
    EXPECT_EQ(shallowMove.root->comment, QStringLiteral("c"));

    // Depths 100 and 60000 must both be refused, so the accepted nesting lies above 3 and below
    // 100 levels.
    for (const int depth : {100, 60000}) {
        EXPECT_EQ(load(inName(depth)).result, xrFormatError) << depth << " levels in Name";
        EXPECT_EQ(load(inMove(depth)).result, xrFormatError) << depth << " levels in Move";
    }
}
