/*
 * Tests where the index walk of a move tree stops: past the depth limit and at a move off the
 * board. In both cases comments beyond the stop are left out of the entry's text, and a path that
 * is cut off yields no line.
 */
#include "catalog/RecordIndexEntry.h"

#include "support/LargeRecord.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(RecordIndexEntry, LinesDeeperThanTheLimitAreLeftOut)
{
    TMoveManage m;
    m.KeepsUndo = false;
    m.NewRecord();
    // Move 2047 is the deepest kept, so its comment is indexed and maxDepth is 2047. Move 2048 is
    // past the limit.
    buildLargeRecord(m, 2100, 0); // one line of 2100 moves
    ForEachNode(m.rootmovenode(), [](TMoveNode& n) {
        if (n.no == 2047)
            n.comment = QStringLiteral("kept");
        if (n.no == 2048)
            n.comment = QStringLiteral("too deep");
    });
    const TRecordIndexEntry e = MakeIndexEntry(m.header, m.rootmovenode(), 0);
    EXPECT_TRUE(e.lines.Empty()) << "the only path is cut off, so it has no line";
    EXPECT_EQ(e.maxDepth, 2047);
    EXPECT_TRUE(e.Text().contains(QStringLiteral("kept\r\n")));
    EXPECT_FALSE(e.Text().contains(QStringLiteral("too deep")));

    // A short variation beside it still makes a line.
    auto side = NewMoveNode();
    side->from = {1, 7};
    side->to = {4, 7};
    AppendChild(m.rootmovenode(), std::move(side));
    const TRecordIndexEntry f = MakeIndexEntry(m.header, m.rootmovenode(), 0);
    EXPECT_EQ(f.lines.FileFormSize(), 4u);
}

TEST(RecordIndexEntry, OffBoardMovesEndTheirLine)
{
    TXQDataHeader h;
    InitHeader(h);
    h.board = InitialBoard;
    auto root = NewRootNode();
    auto bad = NewMoveNode();
    bad->from = {9, 0};
    bad->to = {4, 7};
    bad->comment = QStringLiteral("seen");
    TMoveNode* b = AppendChild(*root, std::move(bad));
    auto below = NewMoveNode();
    below->from = {7, 0};
    below->to = {6, 2};
    below->comment = QStringLiteral("never seen");
    AppendChild(*b, std::move(below));
    // The walk reaches the bad move, keeping its comment and counting depth 1, but does not go
    // below it. Its line is dropped.
    const TRecordIndexEntry e = MakeIndexEntry(h, *root, 0);
    EXPECT_TRUE(e.lines.Empty());
    EXPECT_EQ(e.maxDepth, 1);
    EXPECT_EQ(e.Text(), QStringLiteral("seen\r\n"));
}
