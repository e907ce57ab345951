// The header editor's change of a record: a new header as one edit, and the
// moves a new start position drops, counted before anything changes.

#include "record/MoveManage.h"

#include "support/QStringPrinter.h"

#include "core/Fen.h"
#include "core/Iccs.h"
#include "support/BoardOfRanks.h"

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

class RecordHeader : public ::testing::Test {
protected:
    // From the start: 1. C2=5 N8+7 2. N2+3, with 1... C8=5 as a variation
    // holding one more move; a comment before the first move.
    void SetUp() override
    {
        m.NewRecord();
        m.rootmovenode().comment = QStringLiteral("before the first move");
        play("h2e2 h9g7 b0c2");
        m.First();
        play("h2e2 h7e7 b0c2");
        m.gohere(2);
        m.OnChange = [this](TMoveManage&, bool changed) { notifications.push_back(changed); };
    }

    void play(const char* line)
    {
        for (const QString& name : QString::fromLatin1(line).split(u' ')) {
            int fx, fy, tx, ty;
            ASSERT_TRUE(parseiccs(name.toUpper().insert(2, u'-'), fx, fy, tx, ty));
            ASSERT_TRUE(m.move(fx, fy, tx, ty));
        }
    }

    TMoveManage m;
    std::vector<bool> notifications;
};

} // namespace

TEST_F(RecordHeader, MovesAStartPositionWouldDrop)
{
    ASSERT_EQ(m.NodeCount(), 6);
    struct Case {
        TBoard board;
        TPieceColor side;
        int dropped;
        const char* why;
    };
    const Case cases[] = {
        {InitialBoard, pcRed, 0, "the same start"},
        // Without Black's right knight 1... N8+7 is refused with its reply.
        {BoardOfRanks("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"), pcRed, 2, "one line"},
        // Without Red's right cannon nothing is left.
        {BoardOfRanks("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR"), pcRed, 5, "the whole tree"},
        {InitialBoard, pcBlack, 5, "another side to move drops every move"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.CountMovesDroppedBy(c.board, c.side), c.dropped) << c.why;
    EXPECT_EQ(m.NodeCount(), 6) << "counting changes nothing";
    EXPECT_EQ(m.undoCount(), 5);
}

TEST_F(RecordHeader, ChangeIsOneEditThatUndoes)
{
    const int undos = m.undoCount();
    TXQDataHeader edited = m.header;
    edited.name = QStringLiteral("张三先胜李四");
    edited.board = BoardOfRanks("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    m.ChangeHeader(edited);

    EXPECT_EQ(notifications, std::vector<bool>{true});
    EXPECT_EQ(m.header.name, QStringLiteral("张三先胜李四"));
    EXPECT_EQ(m.no(), 0) << "at the start";
    EXPECT_EQ(m.board(), edited.board);
    EXPECT_EQ(m.NodeCount(), 4);
    EXPECT_EQ(m.GetBookmarkPath(), QString());
    EXPECT_TRUE(m.modified());
    EXPECT_EQ(m.undoCount(), undos + 1);

    m.Undo();
    EXPECT_EQ(m.header.name, QStringLiteral("无标题"));
    EXPECT_EQ(m.header.board, InitialBoard);
    EXPECT_EQ(m.NodeCount(), 6);
}

TEST_F(RecordHeader, AnotherSideDeletesEveryMoveButKeepsTheFirstComment)
{
    TXQDataHeader edited = m.header;
    edited.color = pcBlack;
    m.ChangeHeader(edited);
    EXPECT_EQ(m.NodeCount(), 1);
    EXPECT_EQ(m.currcolor(), pcBlack);
    EXPECT_EQ(m.rootmovenode().comment, QStringLiteral("before the first move"));

    // A colour the header does not know counts as Red: no change of side.
    m.Undo();
    edited = m.header;
    edited.color = 0;
    EXPECT_EQ(m.CountMovesDroppedBy(edited.board, pcNone), 0);
    m.ChangeHeader(edited);
    EXPECT_EQ(m.NodeCount(), 6);
}

TEST_F(RecordHeader, ReadOnlyRecordIsNotChanged)
{
    m.ReadOnly = true;
    TXQDataHeader edited = m.header;
    edited.name = QStringLiteral("x");
    m.ChangeHeader(edited);
    EXPECT_EQ(m.header.name, QStringLiteral("无标题"));
    EXPECT_TRUE(notifications.empty());
}
