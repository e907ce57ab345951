#include "DvtoolRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString FairyStockfish = QStringLiteral("/usr/games/fairy-stockfish");

} // namespace

TEST(DvtoolEngine, AsksTheEngineForOneMove)
{
    if (!QFile::exists(FairyStockfish))
        GTEST_SKIP() << "fairy-stockfish is not installed at " << FairyStockfish.toStdString();
    // dvtool itself refuses an answer that is not legal in the position.
    const QRegularExpression moveLine(QStringLiteral("^move: [A-I][0-9]-[A-I][0-9] \\S{4}$"),
                                      QRegularExpression::MultilineOption);
    const QStringList positions[] = {
        {"start"},
        {"3k5/4a4/9/9/9/9/9/4B4/4A4/2RAK4", "b", "-", "-", "0", "40"},
    };
    for (const QStringList& position : positions) {
        SCOPED_TRACE(position.join(' ').toStdString());
        const DvtoolRun r = runDvtool(QStringList{"engine", "--path", FairyStockfish, "--depth", "4"} + position);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(moveLine.match(r.out).hasMatch()) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("outcome: move\n"))) << r.out.toStdString();
    }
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
