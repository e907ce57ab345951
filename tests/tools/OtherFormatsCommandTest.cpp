// dvtool on the record formats of other programs: real XQStudio and PGN
// files read, converted and read back.

#include "DvtoolRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Joins a path under DV_TEST_DATA_DIR; the name is read as Latin-1.
QString data(const char* relative) { return QStringLiteral(DV_TEST_DATA_DIR "/") + QString::fromLatin1(relative); }

// Fails the test if info fails. It returns the value after 'field: ', or '<no field>' when no line
// carries that field.
QString infoLine(const QString& path, const QString& field)
{
    const DvtoolRun r = runDvtool({"info", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const QString& line : r.out.split('\n'))
        if (line.startsWith(field + QStringLiteral(": ")))
            return line.mid(field.size() + 2);
    return QStringLiteral("<no %1>").arg(field);
}

TEST(DvtoolOtherFormats, InfoOnRealFiles)
{
    // The BadMoveTest3 row expects both "dropped: 1" on stdout and the parse message on stderr,
    // and exit 0: a refused move does not stop the read.
    const DvtoolCase cases[] = {
        {{"info", data("xqf/BadMoveTest3.xqf")}, 0, "dropped: 1", "棋谱文件解析发现错误，出错的行棋已被丢弃。"},
        {{"info", data("xqf/ucci_test1.xqf")}, 0, "fen: 2b1kabn1/4aR3/3R2N2/4p1p2/5P3/4P4/3N2Pr1/4C1n2/3pAr3/4K3c w - - 0 1", {}},
        {{"info", data("xqf/FiveGoatsTest.xqf")}, 0, "format: 象棋演播室文件 (*.xqf)", {}},
        {{"info", data("pgn/xqbase-gbk-1.pgn")}, 0, "red: 象棋巫师(大师)", {}},
        {{"info", data("pgn/xqbase-2-big5.pgn")}, 0, "black: 奕天下棋手(北斗)", {}},
        {{"info", data("pgn/xqbase-gbk-1.pgn")}, 0, "games: 1", {}},
        {{"info", data("xqf/test.xqf")}, 0, "games: 1", {}},
    };
    expectDvtoolRuns(cases);
}

// Collections from the web: the first game is shown, and the count of games
// the file holds.
TEST(DvtoolOtherFormats, InfoOnCollections)
{
    const DvtoolCase cases[] = {
        {{"info", data("pgn/wxf15-chinese.pgn")}, 0, "games: 15", {}},
        {{"info", data("pgn/wxf15-chinese.pgn")}, 0, "name: Zhongli Cup TV fast game Champion 1997", {}},
        {{"info", data("pgn/hu-ronghua-1391-iccs.pgn")}, 0, "games: 1391", {}},
        {{"info", data("pgn/hu-ronghua-1391-iccs.pgn")}, 0, "red: HU RongHua", {}},
        {{"info", data("pgn/hu-ronghua-1391-iccs.pgn")}, 0, "nodes: 66", {}},
    };
    expectDvtoolRuns(cases);
    // Only the start of the first game's main line is checked.
    EXPECT_TRUE(infoLine(data("pgn/wxf15-chinese.pgn"), "mainline").startsWith(QStringLiteral("1. 炮二平五 马８进７ 2. 马二进三")));
}

TEST(DvtoolOtherFormats, ConvertKeepsWhatTheTargetCarries)
{
    QTemporaryDir dir;
    const QString xqf = data("xqf/test.xqf");
    const QString pgn = dir.filePath("test.pgn"), again = dir.filePath("again.xqf"), text = dir.filePath("test.txt");
    // No --format is given, so each target's format follows from its extension, as the 'no record
    // format writes' rows below show.
    for (const QString& target : {pgn, again, text}) {
        const DvtoolRun r = runDvtool({"convert", xqf, target});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // PGN keeps the main line; XQF keeps the tree and its own header fields.
    EXPECT_EQ(infoLine(pgn, "mainline"), infoLine(xqf, "mainline"));
    // These header fields have to survive the XQF-to-XQF round trip along with the node and line
    // counts; fields that XQF does not hold are left out.
    for (const char* field : {"name", "red", "black", "date", "site", "nodes", "lines", "recordresult"})
        EXPECT_EQ(infoLine(again, field), infoLine(xqf, field)) << field;
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The text target starts with the UTF-8 byte-order mark before the moves.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString written = QString::fromUtf8(bytes);
    EXPECT_TRUE(written.contains(QStringLiteral("  1. 兵七进一  马８进７"))) << written.left(400).toStdString();

    // .che and .mxq are refused as targets with exit 2. Reading the text file just written back
    // into a .dvr exits 1, and its message is not checked.
    const DvtoolCase readOnly[] = {
        {{"convert", xqf, dir.filePath("out.che")}, 2, {}, "no record format writes"},
        {{"convert", xqf, dir.filePath("out.mxq")}, 2, {}, "no record format writes"},
        {{"convert", text, dir.filePath("out.dvr")}, 1, {}, {}},
    };
    expectDvtoolRuns(readOnly);
}

} // namespace
