// The search lines of both protocols as engines write them, and the garbled
// ones the analysis must leave out or cut short.

#include "engines/EngineInfo.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace dv;

namespace {

QString pvText(const std::vector<TMove>& pv)
{
    QStringList words;
    for (const TMove m : pv)
        words << QStringLiteral("%1%2-%3%4").arg(m.fx).arg(m.fy).arg(m.tx).arg(m.ty);
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(EngineInfo, ReadsTheFieldsOfBothProtocols)
{
    struct Case {
        TEngineProtocol protocol;
        const char* line;
        bool read;
        int depth, multiPV;
        bool hasScore, mate;
        int score;
        qint64 nodes, nps;
        const char* pv; // x,y of from and to: files from Red's left, rows from Black's side
    };
    const Case cases[] = {
        {epUCI, "info depth 5 seldepth 6 multipv 2 score cp -135 nodes 2557 nps 319625 tbhits 0 time 8 pv c1e3 d10e9",
         true, 5, 2, true, false, -135, 2557, 319625, "29-47 30-41"},
        {epUCCI, "info depth 5 seldepth 6 multipv 1 score cp 247 nodes 3739 nps 415444 time 9 pv h0g2 h7c7", true, 5,
         1, true, false, 247, 3739, 415444, "79-67 72-22"},
        {epUCCI, "info depth 7 score 30 pv h2e2", true, 7, 1, true, false, 30, 0, 0, "77-47"}, // UCCI: no "cp"
        {epUCI, "info depth 12 score mate -3 pv a10a9", true, 12, 1, true, true, -3, 0, 0, "00-01"},
        {epUCI, "info depth 9 score cp 20 upperbound nodes 10", true, 9, 1, true, false, 20, 10, 0, ""},
        {epUCI, "info depth 9 score cp 20 pv h3e3 h10g8 zz9 h1g3", true, 9, 1, true, false, 20, 0, 0, "77-47 70-62"},
        {epUCI, "info depth 9 pv h0g2", false, 9, 1, false, false, 0, 0, 0, ""}, // UCCI ranks in a UCI line
        {epUCI, "info depth x9 score cp ?? multipv 0 nodes -5 pv h3e3", true, 0, 1, false, false, 0, 0, 0, "77-47"},
        {epUCI, "info string NNUE evaluation using xiangqi.nnue enabled", false, 0, 1, false, false, 0, 0, 0, ""},
        {epUCI, "info currmove h3e3 currmovenumber 1", false, 0, 1, false, false, 0, 0, 0, ""},
        {epUCI, "info depth 3 score", false, 3, 1, false, false, 0, 0, 0, ""},
        {epUCI, "bestmove h3e3", false, 0, 1, false, false, 0, 0, 0, ""},
        {epUCI, "\x01\xff garbage", false, 0, 1, false, false, 0, 0, 0, ""},
        {epUCI, "", false, 0, 1, false, false, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TEngineInfo info;
        info.depth = 99; // stale values must not survive
        EXPECT_EQ(ReadEngineInfo(c.protocol, QString::fromLatin1(c.line), info), c.read);
        EXPECT_EQ(info.depth, c.depth);
        EXPECT_EQ(info.multiPV, c.multiPV);
        EXPECT_EQ(info.hasScore, c.hasScore);
        EXPECT_EQ(info.mate, c.mate);
        EXPECT_EQ(info.score, c.score);
        EXPECT_EQ(info.nodes, c.nodes);
        EXPECT_EQ(info.nps, c.nps);
        EXPECT_EQ(pvText(info.pv), QString::fromLatin1(c.pv));
    }
}

// A variation never grows past its bound, however long the line.
TEST(EngineInfo, VariationIsBounded)
{
    QString line = QStringLiteral("info depth 99 score cp 0 pv");
    for (int i = 0; i < 1000; ++i)
        line += i % 2 ? QStringLiteral(" h3e3") : QStringLiteral(" e3h3");
    TEngineInfo info;
    ASSERT_TRUE(ReadEngineInfo(epUCI, line, info));
    EXPECT_EQ(int(info.pv.size()), MaxPVMoves);
}
