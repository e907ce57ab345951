// "棋谱属性" through the record session: a header change that would drop
// moves is announced with their number and asked before anything changes.

#include "SessionFixture.h"

#include "core/Fen.h"
#include "support/QStringPrinter.h"

using namespace dv;
using namespace dv::test;
using TAnswer = TMainFormDialogs::TAnswer;

namespace {

class RecordSessionHeader : public TSessionFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TSessionFixture::SetUp());
        session->StartNewRecord();
        TMoveManage& record = session->Record();
        ASSERT_TRUE(record.move(7, 7, 4, 7)); // 炮二平五
        ASSERT_TRUE(record.move(7, 0, 6, 2)); // 马8进7
        ASSERT_TRUE(record.move(7, 9, 6, 7)); // 马二进三
    }
    // The header with Black's right knight taken off the start board.
    TXQDataHeader WithoutBlackKnight() const
    {
        TXQDataHeader edited = session->Record().header;
        TPieceColor side;
        int noCapture, bout;
        EXPECT_TRUE(FENToPosition(QStringLiteral("rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"),
                                  edited.board, side, noCapture, bout));
        return edited;
    }
};

} // namespace

TEST_F(RecordSessionHeader, DroppedMovesAreAnnouncedFirst)
{
    dialogs.answers = {TAnswer::No};
    EXPECT_FALSE(session->ChangeHeader(WithoutBlackKnight()));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].caption, QStringLiteral("棋谱属性"));
    EXPECT_EQ(dialogs.questions[0].text,
              QStringLiteral("起始局面或先行方改变后，棋谱中有 2 步棋将被删除。是否继续？"));
    EXPECT_EQ(session->Record().NodeCount(), 4) << "declined: nothing changed";
    EXPECT_EQ(session->Record().header.board, InitialBoard);

    dialogs.answers = {TAnswer::Yes};
    EXPECT_TRUE(session->ChangeHeader(WithoutBlackKnight()));
    EXPECT_EQ(session->Record().NodeCount(), 2);
    EXPECT_TRUE(session->Record().modified());
}

TEST_F(RecordSessionHeader, ChangesThatDropNothingAreNotAsked)
{
    TXQDataHeader edited = session->Record().header;
    edited.name = QStringLiteral("新标题");
    edited.bout = 5;
    EXPECT_TRUE(session->ChangeHeader(edited));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(session->Record().header.name, QStringLiteral("新标题"));
    EXPECT_EQ(session->Record().NodeCount(), 4);

    // Another side to move drops all three moves.
    edited.color = pcBlack;
    dialogs.answers = {TAnswer::Yes};
    EXPECT_TRUE(session->ChangeHeader(edited));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].text.contains(QStringLiteral(" 3 ")));
    EXPECT_EQ(session->Record().NodeCount(), 1);

    // A record that may not be edited is left alone, unasked.
    session->Record().ReadOnly = true;
    edited.name = QStringLiteral("x");
    EXPECT_FALSE(session->ChangeHeader(edited));
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(session->Record().header.name, QStringLiteral("新标题"));
}
