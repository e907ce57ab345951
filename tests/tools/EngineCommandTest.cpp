#include "DvtoolRun.h"
#include "support/FairyStockfish.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DvtoolEngine, AsksTheEngineForOneMove)
{
    DV_REQUIRE_FAIRY_STOCKFISH();
    // dvtool itself refuses an answer that is not legal in the position.
    const QRegularExpression moveLine(QStringLiteral("^move: [A-I][0-9]-[A-I][0-9] \\S{4}$"),
                                      QRegularExpression::MultilineOption);
    const QStringList positions[] = {
        {"start"},
        {"3k5/4a4/9/9/9/9/9/4B4/4A4/2RAK4", "b", "-", "-", "0", "40"},
    };
    for (const QStringList& position : positions) {
        SCOPED_TRACE(position.join(' ').toStdString());
        const DvtoolRun r = runDvtool(QStringList{"engine", "--path", dv::test::FairyStockfishPath, "--depth", "4"} + position);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(moveLine.match(r.out).hasMatch()) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("outcome: move\n"))) << r.out.toStdString();
    }
}

// A record file: the engine is asked at the end of the main line (XQF keeps
// no saved position) and told the moves since the last capture.
TEST(DvtoolEngine, AsksAtTheEndOfARecordFile)
{
    DV_REQUIRE_FAIRY_STOCKFISH();
    const QString data = QStringLiteral(DV_TEST_DATA_DIR "/xqf/");
    const DvtoolCase cases[] = {
        // 59 plies; the FEN as `dvtool play` reaches it over the main line's names.
        {{"engine", "--path", dv::test::FairyStockfishPath, "--depth", "4", data + "game_test.xqf"}, 0,
         "position: 2b1R4/9/5k2b/p3p3p/1nR1c4/2p3P2/8P/r3C4/4Ar3/3AK1B2 w - - 7 30", {}},
        // Black is mated at the end: the engine has no move.
        {{"engine", "--path", dv::test::FairyStockfishPath, "--depth", "4", data + "ucci_test1.xqf"}, 0, "move: none", {}},
        {{"engine", "--path", dv::test::FairyStockfishPath, data + "missing.xqf"}, 2, {}, "no record file at"},
    };
    expectDvtoolRuns(cases);
    const DvtoolRun r = runDvtool({"engine", "--path", dv::test::FairyStockfishPath, "--depth", "4", data + "game_test.xqf"});
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("\\nmove: [A-I][0-9]-[A-I][0-9] \\S{4}\\n"))))
        << r.out.toStdString();
}

TEST(DvtoolEngine, ReportsBadInputAndFailingEngines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString crashing = dir.filePath(QStringLiteral("crashing"));
    QFile script(crashing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nwhile read -r line; do case \"$line\" in go*) exit 1 ;; esac; done\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const DvtoolCase cases[] = {
        {{"engine", "--path", crashing, "start"}, 1, {}, "退出"},
        {{"engine", "--path", missing, "start"}, 2, {}, "no engine file"},
        {{"engine", "--path", crashing, "--depth", "x", "start"}, 2, {}, "depth must be"},
        {{"engine", "--path", crashing, "--time", "10000", "start"}, 2, {}, "time must be"},
        {{"engine", "--path", crashing, "--depth", "3", "--time", "3", "start"}, 2, {}, "not both"},
        {{"engine", "--path", crashing, "9/9/9 w"}, 2, {}, "cannot read FEN"},
        {{"engine", "--path", crashing}, 2, {}, "usage: dvtool engine"},
        {{"engine", "start"}, 2, {}, "usage: dvtool engine"},
    };
    expectDvtoolRuns(cases);
}
