// dvtool combine and split, on the 1391 master games and on small records.

#include "DvtoolRun.h"

#include "support/QStringPrinter.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The data folder comes from a compile-time definition joined to the path by literal
// concatenation.
const QString MasterGames = QStringLiteral(DV_TEST_DATA_DIR "/pgn/hu-ronghua-1391-iccs.pgn");

// The games' move lists, read from the collection's text directly.
QList<QStringList> gamesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Reads the file as Latin-1.
    const QString text = QString::fromLatin1(file.readAll());
    // Matches an ICCS move: a file letter a-i and a rank digit, twice, as a whole word.
    static const QRegularExpression move(QStringLiteral("\\b[a-i][0-9][a-i][0-9]\\b"));
    QList<QStringList> games;
    // Each piece after a split on "[Event " holds one game's tags and moves.
    for (const QString& game : text.split(QStringLiteral("[Event "), Qt::SkipEmptyParts)) {
        QStringList moves;
        // Moves are taken only after the first blank line, so header values are not matched as
        // moves.
        const QString body = game.mid(game.indexOf(QStringLiteral("\n\n")));
        for (const auto& m : move.globalMatch(body))
            moves << m.captured();
        games << moves;
    }
    return games;
}

// Returns the trimmed value of the first output line of the form "name: value", or an empty string
// when there is none.
QString infoField(const DvtoolRun& run, const QString& name)
{
    for (const QString& line : run.out.split(QLatin1Char('\n')))
        if (line.startsWith(name + QStringLiteral(": ")))
            return line.mid(name.size() + 2).trimmed();
    return {};
}

} // namespace

TEST(CombineCommand, MasterGamesBecomeOneTree)
{
    const QList<QStringList> games = gamesOf(MasterGames);
    ASSERT_EQ(games.size(), 1391);
    // Every game is a line and shared openings are merged: one node per
    // distinct move sequence from the start, and one leaf per game that no
    // other game continues.
    QSet<QString> prefixes, whole;
    for (const QStringList& game : games) {
        for (qsizetype n = 1; n <= game.size(); ++n)
            prefixes.insert(game.mid(0, n).join(u' '));
        whole.insert(game.join(u' '));
    }
    int leaves = 0;
    // A distinct game is a leaf unless another game extends it; the added space makes sure the
    // match ends on a whole move. This compares every pair of games.
    for (const QString& line : whole) {
        bool continued = false;
        for (const QString& other : whole)
            continued = continued || (other.size() > line.size() && other.startsWith(line + u' '));
        leaves += !continued;
    }

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("all.dvr"));
    const DvtoolRun combined = runDvtool({QStringLiteral("combine"), target, MasterGames});
    ASSERT_EQ(combined.exitCode, 0) << combined.err.toStdString();
    EXPECT_TRUE(combined.out.contains(QStringLiteral("1391 records combined, 0 failed")));
    const DvtoolRun info = runDvtool({QStringLiteral("info"), target});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The +1 counts the root node, which holds the starting position.
    EXPECT_EQ(infoField(info, QStringLiteral("nodes")).toInt(), prefixes.size() + 1);
    EXPECT_EQ(infoField(info, QStringLiteral("lines")).toInt(), leaves);
}

TEST(CombineCommand, LimitFailuresAndSplit)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    QFile pgn(path("two.pgn"));
    ASSERT_TRUE(pgn.open(QIODevice::WriteOnly));
    // Game C starts from its own FEN, so it is expected to fail as record #3.
    pgn.write("[Event \"A\"]\n\n1. h2e2 h9g7 2. h0g2 i9h9\n\n[Event \"B\"]\n\n1. c3c4 b9c7\n\n"
              "[Event \"C\"]\n[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1\"]\n\n1. e0d0\n");
    pgn.close();

    const QString target = path("combined.dvr");
    // --limit 2 caps each record at two plies: A contributes h2e2 h9g7 and B contributes c3c4
    // b9c7, which with the root gives the 5 nodes checked below.
    const DvtoolRun limited = runDvtool({QStringLiteral("combine"), target, path("two.pgn"), QStringLiteral("--limit"),
                                         QStringLiteral("2"), QStringLiteral("--annotate"), path("missing.xqf")});
    // Two sources failed, game C and the unreadable missing.xqf, while A and B were still
    // combined.
    EXPECT_EQ(limited.exitCode, 1); // two sources failed
    EXPECT_TRUE(limited.out.contains(QStringLiteral("2 records combined, 2 failed; 5 nodes"))) << limited.out.toStdString();
    EXPECT_TRUE(limited.err.contains(QStringLiteral("two.pgn #3: starts from another position")));
    EXPECT_TRUE(limited.err.contains(QStringLiteral("missing.xqf: cannot be read")));

    // Combine with no sources and a non-numeric limit both give a usage error with code 2. Split
    // writes the tree's two lines, A and B, as two records. Splitting into a folder path fails to
    // open the library and gives code 1.
    expectDvtoolRuns({
        {{QStringLiteral("combine"), target}, 2, {}, QStringLiteral("usage")},
        {{QStringLiteral("combine"), target, path("two.pgn"), QStringLiteral("--limit"), QStringLiteral("x")}, 2, {}, QStringLiteral("usage")},
        {{QStringLiteral("split"), target, path("lines.dvl")}, 0, QStringLiteral("拆分棋谱操作完成. ") + path("lines.dvl") + QStringLiteral(": 2 records added"), {}},
        {{QStringLiteral("split"), target, dir.path()}, 1, {}, QStringLiteral("DVL棋库文件打开失败.")},
    });
}
