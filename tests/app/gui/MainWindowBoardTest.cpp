// Moves made on the board, in every orientation, and what the window shows
// of them.

#include "MainWindowFixture.h"

#include "core/Fen.h"

#include <QLineEdit>

using namespace dv;
using namespace dv::test;

namespace {

using BoardTest = MainWindowFixture;

} // namespace

TEST_F(BoardTest, ClickedMovesEnterTheRecordAndItsLists)
{
    Start();
    // Squares are (column 0–8, row 0–9). Row 7 holds Red's cannons and row 0 Black's back rank, so
    // (7,7)→(4,7) moves the cannon to the centre.
    MoveByMouse(7, 7, 4, 7); // 炮二平五
    MoveByMouse(7, 0, 6, 2); // 马８进７
    EXPECT_EQ(Record().count(), 2);
    EXPECT_TRUE(Record().modified());
    QStringList rows = Rows(MoveList());
    // Row 0 is the start. The second move shares round 1 and so has no number in its row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], QStringLiteral("   1. 炮二平五      "));
    EXPECT_EQ(rows[2], QStringLiteral("      马８进７      "));
    EXPECT_EQ(MoveList().currentRow(), 2);
    EXPECT_EQ(Board().Position(), Record().board());
    // The board marks the last move (from column 7 to row 2), and Red is to move again after two
    // plies.
    EXPECT_EQ(Board().LastFromX(), 7);
    EXPECT_EQ(Board().LastToY(), 2);
    EXPECT_EQ(Board().CurrColor(), pcRed);

    // Another first move from the start becomes a variation.
    Trigger(form->Actions().navFirst);
    // A different first move from the start adds a second child to the root, shown as the second
    // variation and made current.
    MoveByMouse(1, 7, 4, 7); // 炮八平五
    EXPECT_EQ(Rows(VariationList()), (QStringList{QStringLiteral("A. 炮二平五"), QStringLiteral("B. 炮八平五")}));
    EXPECT_EQ(VariationList().currentRow(), 1);
    EXPECT_TRUE(MoveList().item(1)->text().endsWith(QStringLiteral("2B")));

    // Clicking the first variation brings its line back.
    QTest::mouseClick(VariationList().viewport(), Qt::LeftButton, Qt::NoModifier,
                      VariationList().visualItemRect(VariationList().item(0)).center());
    // Choosing the first variation restores its two-move line, so the list again has three rows.
    EXPECT_EQ(Record().BranchIndex(), 0);
    rows = Rows(MoveList());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("   1. 炮二平五")));

    // Clicking a row of the move list goes there.
    QTest::mouseClick(MoveList().viewport(), Qt::LeftButton, Qt::NoModifier,
                      MoveList().visualItemRect(MoveList().item(2)).center());
    // Move-list rows map to ply numbers, so row 2 is ply 2.
    EXPECT_EQ(Record().no(), 2);
}

TEST_F(BoardTest, IllegalMovesAreRefusedAndChangeNothing)
{
    struct Attempt {
        const char* what;
        int fx, fy, tx, ty;
    };
    const Attempt attempts[] = {
        {"cannon sideways and forward at once", 7, 7, 6, 6},
        {"rook through its own pawn", 0, 9, 0, 5},
        {"a black piece while red moves", 7, 0, 6, 2},
        {"king along a diagonal", 4, 9, 3, 8},
    };
    Start();
    // Each attempt starts from the untouched initial position, because none of them may change it.
    for (const Attempt& a : attempts) {
        MoveByMouse(a.fx, a.fy, a.tx, a.ty);
        ClickSquare(a.fx, a.fy); // leave no selection behind
        EXPECT_EQ(Record().count(), 0) << a.what;
        EXPECT_FALSE(Record().modified()) << a.what;
        EXPECT_EQ(Board().Position(), InitialBoard) << a.what;
        EXPECT_EQ(Rows(MoveList()).size(), 1) << a.what;
    }
}

TEST_F(BoardTest, TurnedBoardsTakeTheSameMovesAtTheirTurnedPlaces)
{
    struct Turn {
        bool upsideDown;
        bool mirrored;
    };
    // The three orientations that differ from the default; each pass ends with TearDown, so the
    // next Start begins unturned.
    for (const Turn turn : {Turn{true, false}, Turn{false, true}, Turn{true, true}}) {
        Start();
        if (turn.upsideDown)
            Trigger(form->Actions().viewTopBottom);
        if (turn.mirrored)
            Trigger(form->Actions().viewLeftRight);
        EXPECT_EQ(Board().TopBottomInversion(), turn.upsideDown);
        EXPECT_EQ(Board().LeftRightInversion(), turn.mirrored);
        // The menu checkmark is refreshed only by UpdateCommands.
        form->UpdateCommands();
        EXPECT_EQ(form->Actions().viewTopBottom->isChecked(), turn.upsideDown);

        // Red's cannon on (7, 7) is drawn elsewhere now; a click there still
        // takes it. Clicking where the unturned board had it does not.
        const TDisplayCell shown = DisplayCell(7, 7, turn.upsideDown, turn.mirrored);
        // Guards against an orientation that draws nothing differently, which would let the move
        // check pass trivially.
        EXPECT_NE(shown, (TDisplayCell{7, 7}));
        MoveByMouse(7, 7, 4, 7);
        ASSERT_EQ(Record().count(), 1) << turn.upsideDown << turn.mirrored;
        EXPECT_TRUE(MoveList().item(1)->text().contains(QStringLiteral("炮二平五")));
        TearDown();
    }
}

TEST_F(BoardTest, AReadOnlyRecordTakesNoMoves)
{
    Start(CopyIn(SampleRecord(), QStringLiteral("locked.dvr")));
    Record().ReadOnly = true;
    // The flag is set after loading, so the title and actions are refreshed by hand.
    form->UpdateCommands();
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("[只读] ")));
    EXPECT_FALSE(form->Actions().editMirror->isEnabled());
    EXPECT_FALSE(form->Actions().editDelete->isEnabled());

    Record().gohere(0);
    const QStringList rows = Rows(MoveList());
    // Both input paths, a mouse move and typed coordinates, must leave the list unchanged.
    MoveByMouse(0, 9, 0, 8);
    QTest::keyClicks(&form->RecordPage().KeyInput(), QStringLiteral("c9j1"));
    EXPECT_EQ(Rows(MoveList()), rows);
    EXPECT_FALSE(Record().modified());
}
