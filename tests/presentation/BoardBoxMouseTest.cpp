/*
 * Drives a board by clicks and pointer moves in display cells. It checks the selection, the
 * owner's questions and move reports, the position, the side to move and the recorded sounds. A
 * click on an own piece selects it. A second click elsewhere asks the owner through OnCanMove with
 * testtype 1 before the move is made and reported through OnMove. Pointer moves ask with testtype
 * 0 and only change the cursor, and the fixture's `allow` answers every question.
 */
#include "BoardBoxFixture.h"
#include "core/Rules.h"

using namespace dv;
using namespace dv::test;

namespace {

class BoardBoxMouse : public BoardBoxFixture {
protected:
    // Gives the pointer shape after a real mouse-move event at that pixel.
    Qt::CursorShape ShapeOver(QPoint pixel) { return PointerOver(pixel).shape(); }
};

} // namespace

TEST_F(BoardBoxMouse, ClickSequencesSelectAndDeselect)
{
    struct Case {
        int currColor;
        std::vector<QPoint> clicks;
        QPoint selection;
        const char* why;
    };
    // None of these cases asks the owner anything, because selecting, deselecting and clicking an
    // unreachable target are settled by the board alone. A currColor of 0 lets no side select.
    const Case cases[] = {
        {pcRed, {{7, 7}}, {7, 7}, "an own piece is selected"},
        {pcRed, {{7, 2}}, {-1, -1}, "a piece of the side not to move is not"},
        {pcRed, {{4, 5}}, {-1, -1}, "an empty square selects nothing"},
        {pcRed, {{7, 7}, {7, 7}}, {-1, -1}, "the selected square deselects"},
        {pcRed, {{7, 7}, {1, 7}}, {1, 7}, "another own piece takes the selection"},
        {pcRed, {{7, 7}, {6, 5}}, {7, 7}, "a target the piece cannot reach keeps the selection"},
        {pcRed, {{7, 7}, {7, 2}, {7, 2}}, {7, 7}, "an opponent piece out of reach changes nothing"},
        {0, {{7, 7}}, {-1, -1}, "nobody may move"},
        {pcBlack, {{7, 2}}, {7, 2}, "black to move"},
    };
    for (const Case& c : cases) {
        // Each case starts from the start position with no selection or marks, since the previous
        // case may have left a piece selected.
        box->SetPosition(InitialBoard);
        box->SetCurrColor(c.currColor);
        box->ClearMarks();
        questions.clear();
        for (QPoint click : c.clicks)
            ClickSquare(click.x(), click.y());
        // (-1, -1) stands for no selection.
        EXPECT_EQ(QPoint(box->SelectX(), box->SelectY()), c.selection) << c.why;
        EXPECT_TRUE(moves.empty()) << c.why;
        EXPECT_TRUE(questions.empty()) << c.why;
        EXPECT_EQ(box->Position(), InitialBoard) << c.why;
        EXPECT_TRUE(sounds.isEmpty()) << c.why;
    }
}

TEST_F(BoardBoxMouse, MoveAndCaptureAreReportedAndShown)
{
    struct Case {
        QPoint from, to;
        TPiece captured;
        const char* name;
        const char* sound;
    };
    // These are the cannon's quiet move and its capture of the black knight, each with the move
    // name the board reports and the sound it plays.
    const Case cases[] = {
        {{7, 7}, {4, 7}, NoPiece, "炮二平五", "Pa.WAV"},
        {{7, 7}, {7, 0}, {pkKnight, pcBlack}, "炮二进七", "Pata.WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetPosition(InitialBoard);
        box->SetCurrColor(pcRed);
        box->ClearMarks();
        box->Redraw();
        moves.clear();
        questions.clear();
        sounds.clear();
        ClickSquare(c.from.x(), c.from.y());
        ClickSquare(c.to.x(), c.to.y());

        // Only the second click asks the owner, and it asks about the target square.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].testtype, 1);
        EXPECT_EQ(QPoint(questions[0].tx, questions[0].ty), c.to);
        ASSERT_EQ(moves.size(), 1u);
        const TMoveReport& m = moves[0];
        EXPECT_EQ(QPoint(m.fx, m.fy), c.from);
        EXPECT_EQ(QPoint(m.tx, m.ty), c.to);
        EXPECT_EQ(m.current, (TPiece{pkCannon, pcRed}));
        EXPECT_EQ(m.captured, c.captured);
        EXPECT_EQ(m.name, QString::fromUtf8(c.name));

        TBoard expected = InitialBoard;
        dv::move(expected, c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_EQ(box->Position(), expected);
        // The other side moves next, even before the owner says anything.
        EXPECT_EQ(box->CurrColor(), int(pcBlack));
        EXPECT_EQ(QPoint(box->LastFromX(), box->LastFromY()), c.from);
        EXPECT_EQ(QPoint(box->LastToX(), box->LastToY()), c.to);
        EXPECT_EQ(box->SelectX(), -1);
        EXPECT_EQ(sounds, QStringList{SkinDir(QStringLiteral("Default")) + QLatin1String(c.sound)});
        // Without animation the final picture reaches the screen at once.
        EXPECT_EQ(Screen(), box->ImgBuffer().convertToFormat(QImage::Format_RGB32));
    }

    // Without sound nothing plays.
    box->SetIsSound(false);
    // The loop's last move ended with no selection, so the first click here selects the cannon
    // again.
    box->SetPosition(InitialBoard);
    box->SetCurrColor(pcRed);
    sounds.clear();
    ClickSquare(7, 7);
    ClickSquare(7, 0);
    // `moves` was last cleared inside the loop, so the count is that loop's capture plus this
    // move.
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(BoardBoxMouse, OwnerRefusalLeavesEverything)
{
    // When the owner answers no, the board asks once and then leaves the position, the side to
    // move and the selection as they were, with no last move and no sound.
    allow = false;
    ClickSquare(7, 7);
    ClickSquare(4, 7);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].testtype, 1);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(box->Position(), InitialBoard);
    EXPECT_EQ(box->CurrColor(), int(pcRed));
    EXPECT_EQ(QPoint(box->SelectX(), box->SelectY()), QPoint(7, 7));
    EXPECT_EQ(box->LastFromX(), -1);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(BoardBoxMouse, TestCheckRefusesExposingTheKing)
{
    // The rook stands between the two kings; stepping aside lets them face.
    const TBoard pinned = BoardOf("4k4/9/9/9/9/4R4/9/9/9/4K4 w");
    for (bool testCheck : {true, false}) {
        SCOPED_TRACE(testCheck ? "TestCheck on" : "TestCheck off");
        box->SetTestCheck(testCheck);
        box->SetPosition(pinned);
        box->SetCurrColor(pcRed);
        box->ClearMarks();
        moves.clear();
        questions.clear();
        ClickSquare(4, 5);
        // Moving the rook from (4,5) to (0,5) leaves the two kings on one open file. With
        // TestCheck on, the board refuses before asking the owner; with it off, the owner is asked
        // and, since it allows, the move is made.
        ClickSquare(0, 5);
        EXPECT_EQ(questions.size(), testCheck ? 0u : 1u);
        EXPECT_EQ(moves.size(), testCheck ? 0u : 1u);
    }
}

TEST_F(BoardBoxMouse, TurnedBoardsTakeClicksInTheirDisplayPlaces)
{
    struct Case {
        bool topBottom, leftRight;
        QPoint fromCell, toCell;
    };
    // 炮二平五 is (7,7) -> (4,7) on the board.
    const Case cases[] = {
        {false, false, {7, 7}, {4, 7}},
        {true, false, {1, 2}, {4, 2}},
        {false, true, {1, 7}, {4, 7}},
        {true, true, {7, 2}, {4, 2}},
    };
    // The cells come from turning (7,7) and (4,7). Top-bottom maps (x, y) to (8 - x, 9 - y) and
    // left-right then mirrors the column, so both together keep the column and turn only the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tb " << c.topBottom << " lr " << c.leftRight);
        box->SetTopBottomInversion(c.topBottom);
        box->SetLeftRightInversion(c.leftRight);
        box->SetPosition(InitialBoard);
        box->SetCurrColor(pcRed);
        box->ClearMarks();
        moves.clear();
        ClickCell(c.fromCell.x(), c.fromCell.y());
        // The selection is reported in board squares, whatever cell was clicked.
        EXPECT_EQ(QPoint(box->SelectX(), box->SelectY()), QPoint(7, 7));
        ClickCell(c.toCell.x(), c.toCell.y());
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(QPoint(moves[0].fx, moves[0].fy), QPoint(7, 7));
        EXPECT_EQ(QPoint(moves[0].tx, moves[0].ty), QPoint(4, 7));
        EXPECT_EQ(moves[0].name, QStringLiteral("炮二平五"));
    }
}

TEST_F(BoardBoxMouse, PointerShowsWhatMayBeTakenAndWhereItMayGo)
{
    // With nothing selected, the pointer shape is settled without asking the owner.
    EXPECT_EQ(ShapeOver(CellCentre(7, 7)), Qt::PointingHandCursor) << "own piece";
    EXPECT_EQ(ShapeOver(CellCentre(7, 2)), Qt::ArrowCursor) << "opponent piece";
    EXPECT_EQ(ShapeOver(CellCentre(4, 5)), Qt::ArrowCursor) << "empty square, nothing selected";
    EXPECT_EQ(ShapeOver(QPoint(1, 1)), Qt::ArrowCursor) << "outside the cells";
    EXPECT_TRUE(questions.empty());

    ClickSquare(7, 7);
    // Hovering a reachable square asks the owner with testtype 0, unlike the testtype 1 of a
    // click.
    EXPECT_EQ(ShapeOver(CellCentre(4, 7)), Qt::PointingHandCursor) << "reachable square";
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].testtype, 0);
    EXPECT_EQ(ShapeOver(CellCentre(6, 5)), Qt::ArrowCursor) << "unreachable square";
    allow = false;
    // This is the same reachable square, but the owner now says no, so the pointer is an arrow.
    EXPECT_EQ(ShapeOver(CellCentre(4, 7)), Qt::ArrowCursor) << "the owner would refuse";
    EXPECT_TRUE(moves.empty()) << "pointing never moves";

    // The selection from the click above remains; with no side to move, both own pieces and
    // targets show an arrow.
    box->SetCurrColor(0);
    EXPECT_EQ(ShapeOver(CellCentre(7, 7)), Qt::ArrowCursor) << "nobody may move";
    EXPECT_EQ(ShapeOver(CellCentre(4, 7)), Qt::ArrowCursor) << "nobody may move, with a selection";
}

TEST_F(BoardBoxMouse, UndefinedPiecesAreNeitherDrawnNorMoved)
{
    // A board with an undefined kind, as a damaged record could carry.
    TBoard board = BoardOf("4k4/9/9/9/9/9/9/9/9/R3K4 w");
    board.at(0, 5) = TPiece{static_cast<TPieceKind>(9), pcBlack};
    box->SetPosition(board);
    box->Redraw();
    // The rook at (0,9) tries to take the undefined piece at (0,5) and to go on to (0,0), and no
    // move may result.
    ClickSquare(0, 9);
    ClickSquare(0, 5);
    ClickSquare(0, 0);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(box->Position(), board);
}
