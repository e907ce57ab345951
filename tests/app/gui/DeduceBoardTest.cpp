// The analysis board: where it starts, its own single-line record played
// with the mouse, its tool bar, writing its line into the open record, and
// a screenshot.

#include "MainWindowFixture.h"

#include "app/gui/DeduceBoardForm.h"
#include "core/Fen.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QToolBar>

using namespace dv;
using namespace dv::test;

namespace {

// Fixture for the analysis board opened over the sample record; Tick asserts that a tool is
// enabled, fires it and lets queued events run.
class DeduceBoardTest : public MainWindowFixture {
protected:
    // The sample record at move 2, with the analysis board shown.
    void StartAtSecondMove()
    {
        Start(CopyIn(SampleRecord(), QStringLiteral("deduce.dvr")));
        // At move 2 two moves have been made, so Red is to move and there is a move before the
        // current one for the previous-move option.
        Record().gohere(2);
        Trigger(form->Actions().viewDeduceBoard);
        ASSERT_TRUE(Deduce().isVisible());
    }
    TDeduceBoardForm& Deduce() { return form->DeduceBoard(); }
    // The analysis board's own record, kept apart from the main record.
    TMoveManage& Analysis() { return Deduce().Record(); }
    void Tick(QAction& tool)
    {
        ASSERT_TRUE(tool.isEnabled()) << tool.text().toStdString();
        tool.trigger();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(DeduceBoardTest, StartsAtTheRecordsPositionOrBeforeItsMove)
{
    StartAtSecondMove();
    EXPECT_EQ(Deduce().windowTitle(), QStringLiteral("推演棋盘"));
    form->UpdateCommands();
    EXPECT_TRUE(form->Actions().viewDeduceBoard->isChecked());
    EXPECT_EQ(Analysis().board(), Record().board());
    EXPECT_EQ(Deduce().Board().Position(), Record().board());
    EXPECT_EQ(Deduce().Board().CurrColor(), int(pcRed));
    EXPECT_EQ(Deduce().Board().LastToX(), Record().currmovenode().to.x);
    // The analysis line allows no variations and keeps no undo; while it is empty, First, Next and
    // Write are disabled.
    EXPECT_FALSE(Analysis().AllowVariations);
    EXPECT_FALSE(Analysis().KeepsUndo);
    EXPECT_FALSE(Deduce().FirstAction().isEnabled());
    EXPECT_FALSE(Deduce().NextAction().isEnabled());
    EXPECT_FALSE(Deduce().WriteAction().isEnabled());

    // With the box checked the board shows the position before the current move, with Black to
    // move and the record's first move marked as the last one.
    Deduce().FromPreviousBox().setChecked(true);
    EXPECT_EQ(Deduce().Board().Position(), Record().PositionAt(1));
    EXPECT_EQ(Deduce().Board().CurrColor(), int(pcBlack));
    const TMoveNode& first = *Record().rootmovenode().child.front();
    EXPECT_EQ(Deduce().Board().LastToX(), first.to.x);
    EXPECT_EQ(Deduce().Board().LastToY(), first.to.y);

    // At the record's start there is no move before: the board starts from
    // the position shown, without a last move.
    Trigger(form->Actions().navFirst);
    EXPECT_EQ(Deduce().Board().Position(), InitialBoard);
    EXPECT_EQ(Deduce().Board().CurrColor(), int(pcRed));
    EXPECT_EQ(Deduce().Board().LastFromX(), -1);

    // The command hides it again.
    Trigger(form->Actions().viewDeduceBoard);
    EXPECT_FALSE(Deduce().isVisible());
    form->UpdateCommands();
    EXPECT_FALSE(form->Actions().viewDeduceBoard->isChecked());
}

TEST_F(DeduceBoardTest, MovesOnTheBoardMakeOneLineAndLeaveTheRecordAlone)
{
    StartAtSecondMove();
    const int nodes = Record().NodeCount();
    // Squares are given as column and row; Red moves from row 9 and Black from row 0.
    ClickSquareOn(Deduce().Board(), 1, 9); // 马八进七
    ClickSquareOn(Deduce().Board(), 2, 7);
    ClickSquareOn(Deduce().Board(), 1, 0); // 马2进3
    ClickSquareOn(Deduce().Board(), 2, 2);
    // Two moves stand in the analysis line while the main record keeps its node count and stays
    // unmodified.
    ASSERT_EQ(Analysis().count(), 2);
    EXPECT_EQ(Record().NodeCount(), nodes);
    EXPECT_FALSE(Record().modified());
    EXPECT_TRUE(Deduce().WriteAction().isEnabled());
    EXPECT_TRUE(Deduce().DeleteAction().isEnabled());

    // First returns to the record's position; Next replays one move with a slide, so the test
    // waits for the slide to end before comparing boards.
    Tick(Deduce().FirstAction());
    EXPECT_EQ(Deduce().Board().Position(), Record().board());
    EXPECT_TRUE(Deduce().NextAction().isEnabled());
    Tick(Deduce().NextAction());
    EXPECT_EQ(Analysis().no(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Deduce().Board().Animating(); }));
    EXPECT_EQ(Deduce().Board().Position(), Analysis().board());

    // A different move here replaces the rest of the line.
    ClickSquareOn(Deduce().Board(), 8, 0); // 车9进1
    ClickSquareOn(Deduce().Board(), 8, 1);
    EXPECT_EQ(Analysis().count(), 2);
    // The root and two moves: the replaced move is dropped, not kept as a variation.
    EXPECT_EQ(Analysis().NodeCount(), 3);
    EXPECT_EQ(Analysis().currmovenode().to, (TNodeSquare{8, 1}));

    // Deleting at the first move removes the whole line, which disables Write again.
    Tick(Deduce().PrevAction());
    Tick(Deduce().DeleteAction());
    EXPECT_EQ(Analysis().count(), 0);
    EXPECT_FALSE(Deduce().WriteAction().isEnabled());
}

TEST_F(DeduceBoardTest, WritingFromThePreviousMoveAddsAVariationAsOneUndoStep)
{
    StartAtSecondMove();
    Deduce().FromPreviousBox().setChecked(true);
    const TMoveNode& first = *Record().rootmovenode().child.front();
    const TMoveNode& recorded = *first.child.front();
    const int nodes = Record().NodeCount();
    const int undo = Record().undoCount();

    // A reply the record does not hold, then a move of Red's.
    const bool leftHorse = recorded.from != TNodeSquare{1, 0};
    ClickSquareOn(Deduce().Board(), leftHorse ? 1 : 7, 0);
    ClickSquareOn(Deduce().Board(), leftHorse ? 2 : 6, 2);
    ClickSquareOn(Deduce().Board(), 0, 9); // 车九进一
    ClickSquareOn(Deduce().Board(), 0, 8);
    ASSERT_EQ(Analysis().count(), 2);
    Tick(Deduce().WriteAction());

    // Writing adds the two moves as a new branch after the first move and takes a single undo step
    // for both.
    ASSERT_EQ(first.child.size(), 2u);
    EXPECT_EQ(first.child.front().get(), &recorded); // the record's own move is kept, first
    EXPECT_EQ(Record().NodeCount(), nodes + 2);
    EXPECT_EQ(Record().undoCount(), undo + 1);
    EXPECT_TRUE(Record().modified());
    // The record stands at the end of the written line: the first move plus the two written, so
    // move 3.
    EXPECT_EQ(Record().no(), 3);
    // The record changed: the analysis board starts again from it.
    EXPECT_EQ(Analysis().count(), 0);
    EXPECT_EQ(Deduce().Board().Position(), Record().PositionAt(2));

    // Undoing that one step removes both added nodes.
    Trigger(form->Actions().editUndo);
    EXPECT_EQ(Record().NodeCount(), nodes);
}

TEST_F(DeduceBoardTest, ContextMenuCopiesTheBoardsFen)
{
    StartAtSecondMove();
    Deduce().FromPreviousBox().setChecked(true);
    // Sounds are cleared first, so only the copy's sound is counted.
    dialogs->sounds.clear();
    Deduce().CopyFenAction().trigger();
    // The FEN is of the position shown: the one before the current move, with Black to move.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), PositionToFEN(Record().PositionAt(1), pcBlack, 0, 1));
    ASSERT_EQ(dialogs->sounds.size(), 1);
    EXPECT_TRUE(dialogs->sounds.front().endsWith(QStringLiteral("ok.wav")));
    // The board carries three context menu actions.
    EXPECT_EQ(Deduce().Board().actions().size(), 3);
}

TEST_F(DeduceBoardTest, Screenshot)
{
    StartAtSecondMove();
    ClickSquareOn(Deduce().Board(), 1, 9);
    ClickSquareOn(Deduce().Board(), 2, 7);
    QCoreApplication::processEvents();
    const QImage image = Deduce().grab().toImage();
    // The screenshot folder is created first if it does not exist, so the save can succeed.
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    ASSERT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/analysis-board.png")));
    // The window follows the board: 8 pixels each side.
    EXPECT_EQ(Deduce().width(), Deduce().Board().width() + 16);
    // The height covers the board, the tool bar and at least 18 more pixels.
    EXPECT_GE(image.height(), Deduce().Board().height() + Deduce().ToolBar().height() + 18);
}
