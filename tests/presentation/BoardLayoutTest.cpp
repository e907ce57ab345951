// The setup board widget on our setup skin, offscreen: what it draws, and
// real mouse events (clicks, right clicks, double clicks, drags, pointer).

#include "SkinPictures.h"
#include "TestApplication.h"

#include "core/Fen.h"
#include "presentation/BoardLayout.h"
#include "presentation/PieceStripCells.h"
#include "presentation/SetupReserve.h"
#include "support/BoardOfRanks.h"

#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace dv;
using namespace dv::test;

namespace {

class BoardLayoutWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        layout = std::make_unique<TBoardLayout>();
        layout->SetSkinPath(SkinDir(QStringLiteral("DefaultProperty")));
        layout->show();
        changes = std::make_unique<QSignalSpy>(layout.get(), &TBoardLayout::boardChanged);
    }

    // The centre of a square or a reserve place, from the skin's own numbers
    // and the placement rule of the reserve, not from the widget's geometry.
    QPoint SquareCentre(int x, int y) const
    {
        const TBoardShowSet& set = layout->ShowSet();
        if (layout->Flipped()) {
            x = 8 - x;
            y = 9 - y;
        }
        return {x * set.PieceWidth + set.PieceLeft + set.PieceWidth / 2,
                y * set.PieceHeight + set.PieceTop + set.PieceHeight / 2};
    }
    QPoint PlaceCentre(int slot) const
    {
        const TBoardShowSet& set = layout->ShowSet();
        const int place = ReservePlaceOfSlot(slot);
        const int row = ReservePlaces[place - 1].row;
        return {((place - 1) % 8) * set.PieceWidth + set.PieceLeft + set.PieceWidth,
                set.PieceTop + row * set.PieceHeight + (row > 9 ? 2 : -2) + set.PieceHeight / 2};
    }

    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        QMouseEvent event(type, at, layout->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(layout.get(), &event);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, button, button, at);
        Send(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
    // As the platform delivers one: press, release, double click, release.
    void DoubleClick(QPoint at, Qt::MouseButton button)
    {
        Click(at, button);
        Send(QEvent::MouseButtonDblClick, button, button, at);
        Send(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
    void Drag(QPoint from, QPoint to)
    {
        Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPoint(6, 6));
        Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    }
    Qt::CursorShape PointerOver(QPoint at)
    {
        Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
        return layout->cursor().shape();
    }

    std::unique_ptr<TBoardLayout> layout;
    std::unique_ptr<QSignalSpy> changes;
};

} // namespace

TEST_F(BoardLayoutWidget, DrawsBoardPiecesReserveAndSelection)
{
    ASSERT_TRUE(layout->ImgIsReady());
    const TSkinPictures skin = TSkinPictures::Load(SkinDir(QStringLiteral("DefaultProperty")));
    EXPECT_EQ(layout->size(), skin.board.size());

    // The red rook of file 0 and the black king are on the board; the rest waits.
    const TBoard position = BoardOfRanks("4k4/9/9/9/9/9/9/9/9/R8");
    layout->SetPosition(position);
    const QImage shown = layout->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, layout->ImgBuffer().convertToFormat(QImage::Format_RGB32));

    const TBoardShowSet& set = layout->ShowSet();
    const int ox = (set.PieceWidth - skin.cellWidth) / 2;
    const int oy = (set.PieceHeight - skin.cellHeight) / 2;
    auto masked = [&](int cell) { return [&, cell](QRgb under, int dx, int dy) { return skin.Masked(under, cell, dx, dy); }; };
    auto unchanged = [&](QRgb under, int, int) { return under; };
    const QPoint rook(0 * set.PieceWidth + set.PieceLeft + ox, 9 * set.PieceHeight + set.PieceTop + oy);
    EXPECT_EQ(CellMismatches(shown, skin.board, rook, skin.cellWidth, skin.cellHeight, masked(0)), 0);
    const QPoint king(4 * set.PieceWidth + set.PieceLeft + ox, set.PieceTop + oy);
    EXPECT_EQ(CellMismatches(shown, skin.board, king, skin.cellWidth, skin.cellHeight, masked(11)), 0);

    for (int place = 1; place <= 32; ++place) {
        const int slot = ReservePlaces[place - 1].slot;
        const int row = ReservePlaces[place - 1].row;
        const QPoint at(((place - 1) % 8) * set.PieceWidth + set.PieceLeft + set.PieceWidth / 2 + ox,
                        oy + set.PieceTop + row * set.PieceHeight + (row > 9 ? 2 : -2));
        const bool onBoard = slot == 1 || slot == 21;
        const int cell = PieceStripCell(PieceSlots[size_t(slot)]);
        if (onBoard)
            EXPECT_EQ(CellMismatches(shown, skin.board, at, skin.cellWidth, skin.cellHeight, unchanged), 0) << place;
        else
            EXPECT_EQ(CellMismatches(shown, skin.board, at, skin.cellWidth, skin.cellHeight, masked(cell)), 0)
                << place;
    }

    // The selection mark goes over the piece with both raster steps.
    Click(SquareCentre(0, 9));
    const QImage selected = layout->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(CellMismatches(selected, shown, rook, skin.cellWidth, skin.cellHeight, masked(LastMoveToMarkCell)), 0);
    EXPECT_NE(selected, shown);

    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    layout->SetPosition(BoardOfRanks("2bak4/4a4/4b1n2/p3C3p/2p6/6P2/P3c3P/4B4/4A4/2BAK2R1"));
    Click(PlaceCentre(16)); // a red pawn in the reserve
    EXPECT_TRUE(layout->grab().save(QStringLiteral(DV_SCREENSHOT_DIR "/setup-board.png")));
}

TEST_F(BoardLayoutWidget, ClicksBuildAPositionAndReportEachChange)
{
    Click(PlaceCentre(5)); // red king
    EXPECT_EQ(QPoint(layout->SelectX(), layout->SelectY()), QPoint(5, 99));
    Click(SquareCentre(4, 5)); // outside the palace: refused, still selected
    EXPECT_EQ(layout->SelectX(), 5);
    Click(SquareCentre(4, 9));
    Click(PlaceCentre(21)); // black king
    Click(SquareCentre(3, 0));
    EXPECT_EQ(changes->count(), 2);
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/4K4"));
    EXPECT_EQ(layout->PieceCount(), 2);

    // A board piece selected, then a reserve piece: that one is selected,
    // the board stays.
    Click(SquareCentre(4, 9));
    Click(PlaceCentre(1));
    EXPECT_EQ(QPoint(layout->SelectX(), layout->SelectY()), QPoint(1, 99));
    EXPECT_EQ(layout->PieceCount(), 2);
    // The red rook goes on, then back by a click on an empty place.
    Click(SquareCentre(0, 9));
    Click(SquareCentre(0, 9));
    Click(PlaceCentre(21));
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/4K4"));
    EXPECT_EQ(changes->count(), 4);

    // Setting the position is no change made with the mouse.
    layout->SetPosition(InitialBoard);
    EXPECT_EQ(changes->count(), 4);
}

TEST_F(BoardLayoutWidget, RightClicksAndDoubleClicks)
{
    // A cleared board, a left double click on an empty area: all set up.
    DoubleClick(SquareCentre(4, 4), Qt::LeftButton);
    EXPECT_EQ(layout->PieceCount(), 32);
    EXPECT_EQ(layout->Position(), InitialBoard);
    const int afterSetUp = changes->count();
    EXPECT_EQ(afterSetUp, 1) << "one change for the whole double click";

    // On a piece it does nothing.
    DoubleClick(SquareCentre(1, 9), Qt::LeftButton);
    EXPECT_EQ(layout->Position(), InitialBoard);
    EXPECT_EQ(changes->count(), afterSetUp);

    Click(SquareCentre(0, 0), Qt::RightButton);
    Click(SquareCentre(1, 0), Qt::RightButton);
    Click(SquareCentre(4, 4), Qt::RightButton); // empty: nothing
    EXPECT_EQ(layout->PieceCount(), 30);
    EXPECT_EQ(changes->count(), afterSetUp + 2);

    DoubleClick(SquareCentre(4, 4), Qt::RightButton);
    EXPECT_EQ(layout->PieceCount(), 0);
    EXPECT_EQ(QPoint(layout->SelectX(), layout->SelectY()), QPoint(-1, -1));
}

TEST_F(BoardLayoutWidget, DragsBetweenBoardAndReserve)
{
    layout->SetPosition(BoardOfRanks("3k5/9/9/9/9/9/9/9/9/4K4"));
    Drag(PlaceCentre(12), SquareCentre(4, 6)); // a red pawn onto its start
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/9/9/9/4P4/9/9/4K4"));
    Drag(SquareCentre(4, 6), SquareCentre(4, 3)); // across the river
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/4P4/9/9/9/9/9/4K4"));
    Drag(SquareCentre(4, 3), SquareCentre(4, 8)); // never behind its start
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/4P4/9/9/9/9/9/4K4"));
    Drag(SquareCentre(4, 3), PlaceCentre(26)); // onto any place: back to its own
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/4K4"));
    EXPECT_EQ(changes->count(), 3);
}

TEST_F(BoardLayoutWidget, PointerAndFlipping)
{
    layout->SetPosition(BoardOfRanks("3k5/9/9/9/9/9/9/9/9/4K4"));
    EXPECT_EQ(PointerOver(SquareCentre(4, 9)), Qt::PointingHandCursor);
    EXPECT_EQ(PointerOver(SquareCentre(4, 8)), Qt::ArrowCursor);
    EXPECT_EQ(PointerOver(PlaceCentre(1)), Qt::PointingHandCursor);
    EXPECT_EQ(PointerOver(PlaceCentre(5)), Qt::ArrowCursor); // its king is on the board
    Click(PlaceCentre(4)); // a red advisor
    EXPECT_EQ(PointerOver(SquareCentre(4, 8)), Qt::PointingHandCursor);
    EXPECT_EQ(PointerOver(SquareCentre(4, 7)), Qt::ArrowCursor);

    // Turned half round, Red's side is at the top: the same square takes
    // the advisor where it is shown now.
    layout->SetFlipped(true);
    Click(SquareCentre(5, 9)); // SquareCentre follows the flip
    EXPECT_EQ(layout->Position(), BoardOfRanks("3k5/9/9/9/9/9/9/9/9/4KA3"));
    EXPECT_LT(SquareCentre(5, 9).y(), layout->height() / 2);
}

TEST_F(BoardLayoutWidget, InertWithoutASkinOrWhileDisabled)
{
    QTemporaryDir broken;
    ASSERT_TRUE(broken.isValid());
    layout->SetSkinPath(broken.path() + u'/');
    EXPECT_FALSE(layout->ImgIsReady());
    EXPECT_EQ(layout->size(), QSize(0, 0));
    DoubleClick(QPoint(0, 0), Qt::LeftButton);
    EXPECT_EQ(layout->PieceCount(), 0);
    EXPECT_EQ(changes->count(), 0);

    layout->SetSkinPath(SkinDir(QStringLiteral("DefaultProperty")));
    ASSERT_TRUE(layout->ImgIsReady());
    layout->setEnabled(false);
    DoubleClick(SquareCentre(4, 4), Qt::LeftButton);
    Click(PlaceCentre(5));
    EXPECT_EQ(layout->PieceCount(), 0);
    EXPECT_EQ(layout->SelectX(), -1);
    EXPECT_EQ(changes->count(), 0);
}
