/*
 * Tests dvtool info and convert on records built in memory. dvfRecord makes an XML record, write
 * stores it in a temporary folder, and infoFields cuts info output down to the fields compared
 * across formats. The tests cover header printing, counts of refused moves, a round trip through
 * the binary form, each failure message, deep nesting, a convert that would overwrite its own
 * input, and writes that fail under a file-size limit while the old file stays as it was.
 */
#include "DvtoolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// An XML record written the way the format lays it out: a title, a red
// player, an opening code, a result, and a main line with one variation for
// each side; the last move may be replaced by one the rules refuse.
QByteArray dvfRecord(const char* lastMove = "79-67")
{
    // Five Move elements give the 'nodes: 5' that info reports, with the '00-00' root as the
    // first. When lastMove is one the rules refuse, that fifth Move is dropped, giving 'nodes: 4'
    // and 'dropped: 1'.
    return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<ChineseChessRecord Version=\"1.0\">\r\n"
                      " <Head>\r\n"
                      "  <Name>\xE6\xB5\x8B\xE8\xAF\x95\xE6\xA3\x8B\xE5\xB1\x80</Name>\r\n" // 测试棋局
                      "  <Red>Red &amp; Co</Red>\r\n"
                      "  <ECCO>B32</ECCO>\r\n"
                      "  <RecordResult>1</RecordResult>\r\n"
                      "  <LastPos>2</LastPos>\r\n"
                      " </Head>\r\n"
                      " <MoveList>\r\n"
                      "  <Move value=\"00-00\"><![CDATA[start]]></Move>\r\n"
                      "  <Move value=\"77-47\" branch=\"1\" />\r\n"
                      "  <Move value=\"10-22\" end=\"1\" branch=\"1\"><![CDATA[good]]></Move>\r\n"
                      "  <Move value=\"72-42\" end=\"1\" />\r\n"
                      "  <Move value=\"") +
           lastMove + "\" end=\"1\" />\r\n </MoveList>\r\n</ChineseChessRecord>\r\n";
}

// Returns the path so a call fits inside an argument list. A failed open is only an EXPECT, so the
// test goes on with that path.
QString write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The lines of `dvtool info` without the file and format lines.
QStringList infoFields(const QString& path)
{
    // Fails the test if info fails. Blank lines are skipped, and the file and format lines are
    // removed because they differ between an original and its converted copy.
    const DvtoolRun r = runDvtool({"info", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.startsWith("file: ") || l.startsWith("format: "); });
    return lines;
}

} // namespace

TEST(DvtoolRecordFiles, InfoShowsHeaderPositionCountsAndMainLine)
{
    QTemporaryDir dir;
    const DvtoolRun r = runDvtool({"info", write(dir, "a.dvf", dvfRecord())});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n');
    // Each expected line is looked for on its own, so the order and any other lines do not matter.
    // Enumerated values print with their names, as in '1 (红胜)'.
    for (const char* expected : {"format: DorvantaXML棋谱文件 (*.dvf)", "name: 测试棋局", "red: Red & Co",
                                 "ecco: B32", "recordresult: 1 (红胜)", "lastpos: 2",
                                 "fen: rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
                                 "nodes: 5", "lines: 3", "dropped: 0", "mainline: 1. 炮二平五 马２进３"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n" << r.out.toStdString();
    // A record with only legal moves leaves stderr empty, unlike the refused-move case below.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Every field of the header, each on a line of its own under its script
// name, in the header's order; enumerated values with their names.
TEST(DvtoolRecordFiles, InfoPrintsEveryHeaderField)
{
    // Every header element gets a short, distinct value, so a value printed under the wrong name
    // shows up.
    const char* const elements[][2] = {
        {"Name", "标题"}, {"URL", "u"}, {"From", "f"}, {"ContestType", "ct"}, {"Contest", "c"}, {"Round", "r"},
        {"Group", "g"}, {"Table", "t"}, {"Date", "d"}, {"Site", "s"}, {"TimeRule", "tr"}, {"Red", "红"},
        {"RedTeam", "rt"}, {"RedTime", "rti"}, {"RedRating", "rr"}, {"Black", "黑"}, {"BlackTeam", "bt"},
        {"BlackTime", "bti"}, {"BlackRating", "br"}, {"Referee", "re"}, {"Recorder", "rec"}, {"Commentator", "co"},
        {"CommentatorURL", "cu"}, {"Creator", "cr"}, {"CreatorURL", "cru"}, {"DateCreated", "2008-03-05 9:07:02"},
        {"DateModified", "2009-11-30 23:59:59"}, {"ECCO", "C12"}, {"RecordType", "4"}, {"RecordKind", "rk"},
        {"RecordResult", "3"}, {"ResultType", "ty"}, {"LastPos", "0"},
        {"FEN", "3k5/9/9/9/9/9/9/9/9/R3K4 b - - 5 12"},
    };
    // No byte-order mark and no XML declaration, with the elements joined without whitespace; the
    // record still reads.
    QByteArray xml = "<ChineseChessRecord Version=\"1.0\"><Head>";
    for (const auto& e : elements)
        xml += QByteArray("<") + e[0] + ">" + e[1] + "</" + e[0] + ">";
    xml += "</Head><MoveList><Move value=\"00-00\" end=\"1\" /></MoveList></ChineseChessRecord>";
    QTemporaryDir dir;
    // Trace of the FEN element 'R3K4 b - - 5 12': it comes out as 'color: 2 (黑方)', 'board',
    // 'noeatstep: 5' and 'bout: 12' as well as the full fen line. guid and script print empty
    // although the XML has neither. The main line is empty since there is only the root Move.
    const QStringList expected = QString::fromUtf8(
        "games: 1|guid: |script: |name: 标题|url: u|from: f|contesttype: ct|contest: c|round: r|group: g|table: t|date: d|"
        "site: s|timerule: tr|red: 红|redteam: rt|redtime: rti|redrating: rr|black: 黑|blackteam: bt|"
        "blacktime: bti|blackrating: br|referee: re|recorder: rec|commentator: co|commentatorurl: cu|creator: cr|"
        "creatorurl: cru|datecreated: 2008-03-05 9:07:02|datemodified: 2009-11-30 23:59:59|ecco: C12|"
        "recordtype: 4 (摆谱中残局)|recordkind: rk|recordresult: 3 (和局)|resulttype: ty|color: 2 (黑方)|bout: 12|"
        "lastpos: 0|board: 3k5/9/9/9/9/9/9/9/9/R3K4|noeatstep: 5|fen: 3k5/9/9/9/9/9/9/9/9/R3K4 b - - 5 12|"
        "nodes: 1|lines: 1|dropped: 0|mainline: ").split(u'|');
    // The whole list is compared, so the field order matters too.
    EXPECT_EQ(infoFields(write(dir, "all.dvf", xml)), expected);
}

TEST(DvtoolRecordFiles, InfoCountsTheMovesTheRulesRefuse)
{
    QTemporaryDir dir;
    // The red horse cannot jump from (7,9) to (7,7).
    const DvtoolRun r = runDvtool({"info", write(dir, "bad.dvf", dvfRecord("79-77"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The fifth Move is refused and dropped, so 5 becomes 4 nodes. The read still exits 0, with
    // the message on stderr.
    EXPECT_TRUE(r.out.split('\n').contains("nodes: 4")) << r.out.toStdString();
    EXPECT_TRUE(r.out.split('\n').contains("dropped: 1")) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("棋谱文件解析发现错误，出错的行棋已被丢弃。"));
}

TEST(DvtoolRecordFiles, ConvertsBetweenTheFormatsKeepingTheRecord)
{
    QTemporaryDir dir;
    const QString dvf = write(dir, "a.dvf", dvfRecord());
    // The upper-case .DVR still chooses the binary format, as the '(*.dvr)' in the expected output
    // shows.
    const QString dvr = dir.filePath("b.DVR");
    const QString back = dir.filePath("c.dvf");
    const DvtoolRun toDvr = runDvtool({"convert", dvf, dvr});
    ASSERT_EQ(toDvr.exitCode, 0) << toDvr.err.toStdString();
    EXPECT_TRUE(toDvr.out.contains("5 nodes, Dorvanta棋谱文件 (*.dvr)")) << toDvr.out.toStdString();
    QFile binary(dvr);
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    // The length 16 is given so that the zero byte after the signature text is compared too.
    EXPECT_TRUE(binary.read(16) == QByteArray("Dorvanta Record\0", 16));
    ASSERT_EQ(runDvtool({"convert", dvr, back}).exitCode, 0);

    // The record has been through XML, then binary, then XML. Every field except datemodified must
    // match.
    QStringList original = infoFields(dvf), converted = infoFields(back);
    // The XML form writes the time of writing as the modification time.
    original.removeIf([](const QString& l) { return l.startsWith("datemodified: "); });
    converted.removeIf([](const QString& l) { return l.startsWith("datemodified: "); });
    EXPECT_EQ(converted, original);
}

TEST(DvtoolRecordFiles, FailuresPrintTheFormatsMessage)
{
    QTemporaryDir dir;
    // Fifteen bytes that differ from the signature only in the last character, which gives the
    // format error.
    const QString garbage = write(dir, "garbage.dvr", "Dorvanta Recorx");
    // Version 2.0 brings the version-too-new message.
    const QString tooNew = write(dir, "new.dvf", "<ChineseChessRecord Version=\"2.0\"><Head/><MoveList/></ChineseChessRecord>");
    const QString good = write(dir, "good.dvf", dvfRecord());
    // An emoji has no GBK code, so XQF and PGN writes fail and name the character and its code
    // point.
    const QString emoji = write(dir, "emoji.dvf", dvfRecord().replace("<Red>Red &amp; Co</Red>", "<Red>Red \xF0\x9F\x98\x80</Red>"));
    // An unknown extension is a read failure for info (exit 1) but a usage refusal for a convert
    // target (exit 2).
    const DvtoolCase cases[] = {
        {{"info", dir.filePath("missing.dvr")}, 1, {}, "文件读取错误."},
        {{"info", garbage}, 1, {}, "文件格式错误."},
        {{"info", tooNew}, 1, {}, "棋谱文件版本太新,无法识别,请更新Dorvanta."},
        {{"info", dir.filePath("x.abc")}, 1, {}, "no record format reads 'abc' files"},
        {{"info", dir.filePath("lib.dvl")}, 1, {}, "lib.dvl 读取错误."},
        {{"convert", good, dir.filePath("out.abc")}, 2, {}, "no record format writes"},
        {{"convert", good, dir.filePath("no/such/folder/out.dvr")}, 1, {}, "文件写入错误."},
        // What the format adds to its result.
        {{"convert", emoji, dir.filePath("out.xqf")}, 1, {}, "文件写入错误. GBK编码中没有这些字符，无法保存: 😀 (U+1F600)"},
        {{"convert", emoji, dir.filePath("out.pgn")}, 1, {}, "文件写入错误. GBK编码中没有这些字符，无法保存: 😀 (U+1F600)"},
        {{"convert", garbage, dir.filePath("out.dvf")}, 1, {}, "文件格式错误."},
        {{"convert", good}, 2, {}, "usage: dvtool convert"},
        {{"info"}, 2, {}, "usage: dvtool info"},
    };
    expectDvtoolRuns(cases);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.dvf"))) << "nothing written after a failed read";
    EXPECT_FALSE(QFile::exists(dir.filePath("out.xqf"))) << "nothing written after a refused save";
}

TEST(DvtoolRecordFiles, DeeplyNestedXmlIsAFormatErrorInEveryCommandThatReadsIt)
{
    QTemporaryDir dir;
    // A few hundred KB of nested elements, inside a header element and inside a Move.
    const QByteArray levels = QByteArray("<a>").repeated(60000) + QByteArray("</a>").repeated(60000);
    const QString inHead = write(dir, "head.dvf", dvfRecord().replace("Red &amp; Co", levels));
    const QString inMove = write(dir, "move.dvf", dvfRecord().replace("<![CDATA[good]]>", levels));
    const QString library = dir.filePath("lib.dvl");
    const QString output = dir.filePath("out.dvr");
    const DvtoolCase cases[] = {
        {{"info", inHead}, 1, {}, "文件格式错误."},
        {{"info", inMove}, 1, {}, "文件格式错误."},
        {{"convert", inHead, output}, 1, {}, "文件格式错误."},
        {{"convert", inMove, output}, 1, {}, "文件格式错误."},
        {{"lib", "add", library, inHead, inMove}, 1, library + ": 0 added, 0 replaced, 2 failed; 0 records", "文件格式错误."},
    };
    expectDvtoolRuns(cases);
    // No convert above created the output file.
    EXPECT_FALSE(QFile::exists(output));
}

// Reading drops the move the rules refuse; converting the file onto itself
// under any of its names would take that move out of the user's file.
TEST(DvtoolRecordFiles, ConvertRefusesToWriteOverItsOwnInput)
{
    QTemporaryDir dir;
    const QString input = write(dir, "bad.dvf", dvfRecord("79-77"));
    // The input's bytes before any attempt; each refused convert must leave them unchanged.
    const QByteArray before = dv::test::FileBytes(input);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(input, dir.filePath("symbolic.dvf")));
    // The hard link shares no path with the input, so only comparing the files themselves, not
    // their names, can match it.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(dir.filePath("hard.dvf")).constData()), 0);

    // The relative names resolve inside the temporary folder, which is passed to runDvtool as the
    // working directory. The last row mixes an absolute input with a relative output.
    const struct {
        QString in, out;
    } cases[] = {
        {"bad.dvf", "bad.dvf"},
        {"bad.dvf", "./bad.dvf"},
        {"./bad.dvf", "sub/../bad.dvf"},
        {"bad.dvf", "symbolic.dvf"},
        {"symbolic.dvf", "bad.dvf"},
        {"bad.dvf", "hard.dvf"},
        {input, "bad.dvf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.in + " -> " + c.out).toStdString());
        const DvtoolRun r = runDvtool({"convert", c.in, c.out}, {}, dir.path());
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("are the same file")) << r.err.toStdString();
        // An empty stdout means nothing was reported as converted.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(dv::test::FileBytes(input), before);
    }
    // Into another file the record converts, without the refused move.
    const DvtoolRun copy = runDvtool({"convert", input, dir.filePath("copy.dvf")});
    EXPECT_EQ(copy.exitCode, 0) << copy.err.toStdString();
    // The copy has 4 nodes, because the refused move is dropped just as info drops it.
    EXPECT_TRUE(copy.out.contains("4 nodes")) << copy.out.toStdString();
}

// A write that fails part-way (disk full, file-size limit) is reported, and
// the file that was there before stays as it was.
TEST(DvtoolRecordFiles, ConvertThatCannotWriteFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString game = QStringLiteral(DV_TEST_DATA_DIR "/pgn/xqbase-gbk-2.pgn");
    for (const char* extension : {".dvr", ".dvf", ".pgn", ".xqf", ".txt"}) {
        const QString output = dir.filePath(QStringLiteral("old") + QLatin1String(extension));
        // Each pass writes the same small record and converts it to the format under test, so an
        // old file exists before the limited writes.
        ASSERT_EQ(runDvtool({"convert", write(dir, "small.dvf", dvfRecord()), output}).exitCode, 0);
        const QByteArray before = dv::test::FileBytes(output);
        // Every limit in FileSizeLimits has to make the convert exit 1 with the write error and
        // leave the old file's bytes unchanged.
        for (const rlim_t limit : dv::test::FileSizeLimits) {
            SCOPED_TRACE(QStringLiteral("%1 with a limit of %2 bytes").arg(output).arg(limit).toStdString());
            const DvtoolRun r = runDvtoolWithFileSizeLimit({"convert", game, output}, limit);
            EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains(output + ": 文件写入错误.")) << r.err.toStdString();
            EXPECT_FALSE(r.out.contains("->")) << r.out.toStdString();
            EXPECT_EQ(dv::test::FileBytes(output), before);
        }
        // Without a limit the game converts over the old file.
        EXPECT_EQ(runDvtool({"convert", game, output}).exitCode, 0);
        // More than 512 bytes shows that the larger game replaced the small record's output.
        EXPECT_GT(dv::test::FileBytes(output).size(), 512);
    }
}
