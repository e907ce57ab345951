// dvtool import and export: real DhtmlXQ pages, record files of other
// programs with variations and comments, text in GBK, and what the commands
// refuse.

#include "DvtoolRun.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Joins a path under the test-data folder built in as DV_TEST_DATA_DIR; nothing checks that the
// file exists.
QString data(const QString& relative) { return QStringLiteral(DV_TEST_DATA_DIR "/") + relative; }

// Writes the bytes unchanged, so the caller picks the encoding, UTF-8 or GBK. The ASSERT_TRUE
// returns only from this helper, so after a failed open the calling test keeps going.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened, so the round-trip test asserts the export's
// exit code before it compares contents.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of `dvtool info` that say what the moves are.
QStringList movesOf(const QString& record)
{
    // Keeps only the node-count, line-count, main-line and start-position lines, in their printed
    // order. Two records then compare by their moves and position even when a format changes or
    // drops header fields.
    const DvtoolRun r = runDvtool({"info", record});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines;
    for (const QString& line : r.out.split('\n'))
        if (line.startsWith(QStringLiteral("nodes:")) || line.startsWith(QStringLiteral("lines:")) ||
            line.startsWith(QStringLiteral("mainline:")) || line.startsWith(QStringLiteral("fen:")))
            lines << line;
    return lines;
}

// Returns the text after 'field: ' on the first line that matches. When info fails or prints no
// such field, the result is '<no field>', so an EXPECT_EQ against a real value fails and names the
// field. The exit code is not checked here.
QString infoField(const QString& record, const QString& field)
{
    const DvtoolRun r = runDvtool({"info", record});
    for (const QString& line : r.out.split('\n'))
        if (line.startsWith(field + QStringLiteral(": ")))
            return line.mid(field.size() + 2);
    return QStringLiteral("<no %1>").arg(field);
}

// Two games in Chinese text notation, with CRLF line ends and a blank line between them. The first
// has a title, a red player and two full moves; the second has only a title and one move.
const QString TwoGames = QStringLiteral("标题：第一局\r\n红方：甲\r\n1. 炮二平五 马８进７\r\n2. 马二进三 车９平８\r\n\r\n"
                                        "标题：第二局\r\n1. 相三进五 炮８平５\r\n");

// Gives each test its own temporary folder, which is removed with the fixture; SetUp stops the
// test if the folder could not be made.
class DvtoolImportExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// DhtmlXQ export and import again give the same text: header, moves,
// variations and comments all come back.
TEST_F(DvtoolImportExport, DhtmlXQRoundTripsOfRealRecords)
{
    // Three XQF records with variations and one DhtmlXQ page. The page is first imported into a
    // .dvf, so that export always reads a record file.
    for (const QString& name : {QStringLiteral("xqf/game_varations.xqf"), QStringLiteral("xqf/test_5_variations.xqf"),
                                QStringLiteral("xqf/030-huang-vs-feng.xqf"), QStringLiteral("dhtmlxq/138.html")}) {
        SCOPED_TRACE(name.toStdString());
        QString record = data(name);
        if (name.endsWith(QStringLiteral(".html"))) {
            record = path(QStringLiteral("page.dvf"));
            ASSERT_EQ(runDvtool({"import", "--format", "dhtmlxq", data(name), record}).exitCode, 0);
        }
        const DvtoolRun first = runDvtool({"export", "--format", "dhtmlxq", record, path(QStringLiteral("first.txt"))});
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const DvtoolRun back = runDvtool({"import", "--format", "dhtmlxq", path(QStringLiteral("first.txt")), path(QStringLiteral("back.dvf"))});
        ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
        // Only the move-tree lines are compared, since the header that comes back may differ from
        // the source's own format.
        EXPECT_EQ(movesOf(path(QStringLiteral("back.dvf"))), movesOf(record));
        ASSERT_EQ(runDvtool({"export", "--format", "dhtmlxq", path(QStringLiteral("back.dvf")), path(QStringLiteral("again.txt"))}).exitCode, 0);
        // Exporting the reimported record again must give the first export byte for byte, so
        // import keeps all that export writes. Each pass overwrites the same three files.
        EXPECT_EQ(readFile(path(QStringLiteral("again.txt"))), readFile(path(QStringLiteral("first.txt"))));
        EXPECT_TRUE(readFile(path(QStringLiteral("first.txt"))).startsWith("[DhtmlXQ]"));
    }
}

// The text export printed, and read back by the text import: the main line.
TEST_F(DvtoolImportExport, TextExportReadsBackAsTheMainLine)
{
    const QString xqf = data(QStringLiteral("xqf/test.xqf"));
    const DvtoolRun printed = runDvtool({"export", "--format", "text", xqf});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.contains(QStringLiteral("兵七进一"))) << printed.out.toStdString();
    // The printed stdout is saved as UTF-8, so the text import reads exactly what export printed.
    writeFile(path(QStringLiteral("printed.txt")), printed.out.toUtf8());
    ASSERT_EQ(runDvtool({"import", "--format", "text", path(QStringLiteral("printed.txt")), path(QStringLiteral("back.dvr"))}).exitCode, 0);
    EXPECT_EQ(infoField(path(QStringLiteral("back.dvr")), QStringLiteral("mainline")), infoField(xqf, QStringLiteral("mainline")));
}

// Into a library: every game of every file below a folder; a text without
// moves and an empty file are no records, and are named.
TEST_F(DvtoolImportExport, FolderIntoALibrary)
{
    const QString folder = path(QStringLiteral("in"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    // Written as GBK bytes, so the folder import reads text that is not UTF-8.
    writeFile(folder + QStringLiteral("/two.txt"), QStringEncoder("GBK").encode(TwoGames));
    writeFile(folder + QStringLiteral("/sub/none.txt"), QStringLiteral("没有棋谱的文字").toUtf8());
    writeFile(folder + QStringLiteral("/sub/empty.htm"), QByteArray());
    // Trace of the counts expected below. '3 files' leaves this .pgn out under a text import. The
    // two games of two.txt make '2 added' and '2 records', and none.txt and empty.htm are the '2
    // failed'.
    writeFile(folder + QStringLiteral("/sub/other.pgn"), QByteArray("1. h2e2 h9g7"));
    const QString library = path(QStringLiteral("lib.dvl"));

    const DvtoolRun r = runDvtool({"import", "--format", "text", folder, library});
    // The exit code is 1, not 0, once any file fails, even though other files were added.
    EXPECT_EQ(r.exitCode, 1) << "files that hold no game are failures";
    EXPECT_TRUE(r.out.contains(QStringLiteral("3 files, 2 added, 0 replaced, 2 failed; 2 records"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("none.txt: 文本中没有找到棋步。"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("empty.htm"))) << r.err.toStdString();

    const DvtoolRun list = runDvtool({"lib", "list", library});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("第一局"))) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("第二局"))) << list.out.toStdString();

    // The same pages again: their records take the place of the stored ones
    // only when they carry the same GUID; a text import makes new records.
    const DvtoolRun pages = runDvtool({"import", "--format", "dhtmlxq", data(QStringLiteral("dhtmlxq")), library});
    EXPECT_EQ(pages.exitCode, 0) << pages.err.toStdString();
    // The 15 pages are added to the 2 text records: 2 + 15 = 17, with none replaced.
    EXPECT_TRUE(pages.out.contains(QStringLiteral("15 files, 15 added, 0 replaced, 0 failed; 17 records"))) << pages.out.toStdString();
}

TEST_F(DvtoolImportExport, OneGameIntoARecordFile)
{
    // A single-record target takes only the first of the two games. The second game is reported on
    // stderr, and the exit code stays 0.
    writeFile(path(QStringLiteral("two.txt")), QStringEncoder("GBK").encode(TwoGames));
    const DvtoolRun r = runDvtool({"import", "--format", "text", path(QStringLiteral("two.txt")), path(QStringLiteral("one.pgn"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("holds 2 games; the first was written"))) << r.err.toStdString();
    EXPECT_EQ(infoField(path(QStringLiteral("one.pgn")), QStringLiteral("name")), QStringLiteral("第一局"));
    EXPECT_EQ(infoField(path(QStringLiteral("one.pgn")), QStringLiteral("red")), QStringLiteral("甲"));
    EXPECT_EQ(infoField(path(QStringLiteral("one.pgn")), QStringLiteral("mainline")),
              QStringLiteral("1. 炮二平五 马８进７ 2. 马二进三 车９平８"));

    // A minimal applet page: the checks below read the record name back from the title parameter
    // and the main line from the movelist parameter.
    const QString page = QStringLiteral("<html><APPLET code=\"Xq.class\" codebase=\"/java/\">\r\n"
                                        "<param name=\"movelist\" value=\"77477062\">\r\n"
                                        "<param name=\"title\" value=\"小程序\">\r\n</APPLET></html>");
    writeFile(path(QStringLiteral("applet.html")), page.toUtf8());
    ASSERT_EQ(runDvtool({"import", "--format", "applet", path(QStringLiteral("applet.html")), path(QStringLiteral("applet.dvr"))}).exitCode, 0);
    EXPECT_EQ(infoField(path(QStringLiteral("applet.dvr")), QStringLiteral("name")), QStringLiteral("小程序"));
    EXPECT_EQ(infoField(path(QStringLiteral("applet.dvr")), QStringLiteral("mainline")), QStringLiteral("1. 炮二平五 马８进７"));
}

TEST_F(DvtoolImportExport, WhatTheCommandsRefuse)
{
    writeFile(path(QStringLiteral("none.txt")), QStringLiteral("没有棋谱的文字").toUtf8());
    writeFile(path(QStringLiteral("page.html")), QByteArray("<html>no game</html>"));
    const QString none = path(QStringLiteral("none.txt"));
    const QString xqf = data(QStringLiteral("xqf/test.xqf"));
    // Usage errors exit 2: a format that import does not take, a missing output, or no --format.
    // Refused paths also exit 2. path("") is the temporary folder itself, so a folder into a
    // single record is refused. Only the export into a missing folder exits 1: its arguments pass
    // and then the write fails.
    const DvtoolCase cases[] = {
        {{"import", "--format", "pgn", none, path("x.dvr")}, 2, {}, "usage: dvtool import"},
        {{"import", "--format", "text", none}, 2, {}, "usage: dvtool import"},
        {{"import", none, path("x.dvr")}, 2, {}, "usage: dvtool import"},
        {{"import", "--format", "text", path("missing.txt"), path("x.dvr")}, 2, {}, "missing.txt does not exist"},
        {{"import", "--format", "text", none, path("x.dvr")}, 2, {}, "none.txt: 文本中没有找到棋步。"},
        {{"import", "--format", "dhtmlxq", path("page.html"), path("x.dvr")}, 2, {}, "文本中没有东萍UBB格式（DhtmlXQ）的棋谱。"},
        {{"import", "--format", "text", path(""), path("x.dvr")}, 2, {}, "a folder imports into a library"},
        {{"import", "--format", "text", none, path("x.unknown")}, 2, {}, "no record format writes"},
        {{"import", "--format", "text", none, none}, 2, {}, "are the same file"},
        {{"export", "--format", "html", xqf}, 2, {}, "usage: dvtool export"},
        {{"export", "--format", "text"}, 2, {}, "usage: dvtool export"},
        {{"export", "--format", "text", path("missing.dvr")}, 2, {}, "missing.dvr"},
        {{"export", "--format", "text", xqf, xqf}, 2, {}, "are the same file"},
        {{"export", "--format", "text", xqf, path("no/folder/x.txt")}, 1, {}, "x.txt"},
    };
    expectDvtoolRuns(cases);
    // None of the refused imports above leaves x.dvr behind, including those that read their input
    // first.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.dvr"))));
}

} // namespace
