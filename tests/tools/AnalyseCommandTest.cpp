// dvtool analyse: the real engine's lines printed as they come in both
// protocols, and the errors of bad input and failing engines.

#include "DvtoolRun.h"
#include "support/FairyStockfish.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each depth up to the limit, each line asked for, the variation in Chinese;
// the score is Red's whoever is to move.
TEST(DvtoolAnalyse, PrintsTheLinesUpToTheDepthInBothProtocols)
{
    // Skips the test when the engine is not installed.
    DV_REQUIRE_FAIRY_STOCKFISH();
    // Red has a rook more; Black to move.
    const QString fen = QStringLiteral("2bak4/9/4b4/p3p3p/9/9/P3P3P/4B4/4A4/R1BK1A3 b - - 0 1");
    const QRegularExpression line(QStringLiteral("^depth (\\d+) multipv ([12]) score ([+-]\\d+\\.\\d\\d) nps \\d+ pv "
                                                 "(\\S{4}( \\S{4})*)$"));
    for (const char* protocol : {"ucci", "uci"}) {
        SCOPED_TRACE(protocol);
        const DvtoolRun r = runDvtool(
            {"analyse", "--path", dv::test::FairyStockfishPath, "--protocol", protocol, "--depth", "6", "--lines", "2", fen});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(rows.isEmpty());
        // The first row echoes the analysed position.
        EXPECT_EQ(rows.takeFirst(), QStringLiteral("position: ") + fen);
        ASSERT_GE(rows.size(), 2);
        // Indexed by line number 1 or 2; slot 0 stays unused.
        int deepest[3] = {0, 0, 0};
        for (const QString& row : rows) {
            const auto m = line.match(row);
            ASSERT_TRUE(m.hasMatch()) << row.toStdString();
            const int depth = m.captured(1).toInt(), pv = m.captured(2).toInt();
            // Within each line, depths never go down.
            EXPECT_GE(depth, deepest[pv]) << "depths come in order";
            deepest[pv] = depth;
            // The check allows one depth past the requested 6.
            EXPECT_LE(depth, 6 + 1) << "printed past the depth";
            // From depth 4 onward, Red's extra rook must show as a lead of more than 2, even
            // though Black is to move.
            if (depth >= 4) {
                EXPECT_GT(m.captured(3).toDouble(), 2.0) << row.toStdString();
            }
        }
        // Both lines must reach the requested depth.
        EXPECT_GE(deepest[1], 6);
        EXPECT_GE(deepest[2], 6);
    }
}

TEST(DvtoolAnalyse, ReportsBadInputAndFailingEngines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString crashing = dir.filePath(QStringLiteral("crashing"));
    QFile script(crashing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nwhile read -r line; do case \"$line\" in go*) exit 1 ;; esac; done\n");
    script.close();
    // The owner's execute bit is needed for the script to run as the engine.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // The engine that quits during analysis gives exit code 1; bad options, a missing engine file,
    // an unreadable FEN and missing arguments give 2, each with its own error text.
    const DvtoolCase cases[] = {
        {{"analyse", "--path", crashing, "--protocol", "ucci", "start"}, 1, {}, "分析引擎已退出"},
        {{"analyse", "--path", missing, "start"}, 2, {}, "no engine file"},
        {{"analyse", "--path", crashing, "--depth", "0", "start"}, 2, {}, "depth must be"},
        {{"analyse", "--path", crashing, "--time", "x", "start"}, 2, {}, "time must be"},
        {{"analyse", "--path", crashing, "--lines", "6", "start"}, 2, {}, "lines must be"},
        {{"analyse", "--path", crashing, "--protocol", "xboard", "start"}, 2, {}, "protocol must be"},
        {{"analyse", "--path", crashing, "--depth", "3", "--time", "3", "start"}, 2, {}, "not both"},
        {{"analyse", "--path", crashing, "9/9/9 w"}, 2, {}, "cannot read FEN"},
        {{"analyse", "start"}, 2, {}, "usage: dvtool analyse"},
    };
    expectDvtoolRuns(cases);
}
