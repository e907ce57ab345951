/*
 * Compares what the board draws with the skin's own pictures, pixel by pixel. TSkinPictures loads
 * a skin's board and piece strip. CellMismatches counts the pixels of one cell that differ from a
 * reference picture after a given change: Masked draws a piece cell over it, and Anded combines it
 * with strip cells 14 and 15, which serve as marks. The tests cover every turn of the board, the
 * marks, held paint, which board file is used and skins with missing files.
 */
#include "BoardBoxFixture.h"
#include "SkinPictures.h"
#include "core/Rules.h"
#include "presentation/PieceStripCells.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSet>

using namespace dv;
using namespace dv::test;

namespace {

class BoardBoxRender : public BoardBoxFixture {
protected:
    // Where the pieces of `position` are drawn, checked pixel by pixel
    // against the skin's pictures; the display cell comes from the flags.
    void ExpectPiecesDrawn(const QImage& shown, const TSkinPictures& skin, const TBoard& position, bool topBottom,
                           bool leftRight, QPoint markedSquare = {-1, -1})
    {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 10; ++y) {
                const TPiece piece = position.at(x, y);
                // A marked square holds a piece and a mark together, so the caller checks it on
                // its own.
                if (isEmpty(piece) || QPoint(x, y) == markedSquare)
                    continue;
                // Top-bottom turns both column and row, and left-right then mirrors the column.
                // For example, (7,7) goes to cell (1,2) upside down and to (7,2) with both flags.
                int column = topBottom ? 8 - x : x;
                column = leftRight ? 8 - column : column;
                const int row = topBottom ? 9 - y : y;
                // Red kinds take strip cells 0 to 6 and black ones 7 to 13, as PieceStripCell's
                // own test shows.
                const int cell = piece.Color * 7 + piece.Kind - 8;
                EXPECT_EQ(CellMismatches(shown, skin.board, Origin(column, row, skin), skin.cellWidth,
                                         skin.cellHeight,
                                         [&](QRgb under, int dx, int dy) { return skin.Masked(under, cell, dx, dy); }),
                          0)
                    << "piece at " << x << "," << y;
            }
    }

    // Centres a skin cell inside its display cell. With PieceWidth 54 and a cell 52 wide the
    // offset is 1, and the division truncates toward zero when the cell is the larger one.
    QPoint Origin(int column, int row, const TSkinPictures& skin) const
    {
        const TBoardShowSet& set = box->ShowSet();
        return {column * set.PieceWidth + set.PieceLeft + (set.PieceWidth - skin.cellWidth) / 2,
                row * set.PieceHeight + set.PieceTop + (set.PieceHeight - skin.cellHeight) / 2};
    }
};

// Writes under DV_SCREENSHOT_DIR, creating it first; a failed save fails the test.
void SaveScreenshot(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + name)) << name.toStdString();
}

int DistinctColours(const QImage& image)
{
    // Samples every second pixel in each direction.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

// The start position after 炮二平五 on every board-view skin we ship, both
// ways up; the pictures land in the build tree for a look.
TEST_F(BoardBoxRender, ShippedSkinsDrawEveryPieceAndTheLastMove)
{
    TBoard after = InitialBoard;
    dv::move(after, 7, 7, 4, 7);
    for (const char* name : {"Default", "DefaultDeduce", "DefaultPreview"})
        for (bool upsideDown : {false, true}) {
            SCOPED_TRACE(std::string(name) + (upsideDown ? " upside down" : ""));
            box->SetSkinPath(SkinDir(QString::fromLatin1(name)));
            box->SetTopBottomInversion(upsideDown);
            box->SetPosition(after);
            box->SetLastMove(7, 7, 4, 7);
            box->Redraw();
            const QImage shown = Screen();
            SaveScreenshot(shown, QStringLiteral("%1%2.png").arg(QLatin1String(name), upsideDown ? "-upside-down" : ""));

            // Upside down, the board uses Board2.bmp, so the expected pictures come from it too.
            const TSkinPictures skin = TSkinPictures::Load(SkinDir(QString::fromLatin1(name)),
                                                           upsideDown ? "Board2.bmp" : "Board.bmp");
            ASSERT_EQ(shown.size(), skin.board.size());
            // More than 40 colours shows a real picture rather than a flat fill.
            EXPECT_GT(DistinctColours(shown), 40);
            // The cannon's target (4,7) also carries a mark, so it is left out here and checked
            // below.
            ExpectPiecesDrawn(shown, skin, after, upsideDown, false, {4, 7});
            // The empty middle of the river is the board picture untouched.
            const QPoint river = CellCentre(upsideDown ? 6 : 2, 4) + QPoint(0, box->ShowSet().PieceHeight / 2);
            // Half a cell below row 4's centre lies between rows 4 and 5, and column 2 becomes
            // display column 6 upside down.
            EXPECT_EQ(shown.pixel(river), skin.board.pixel(river));
            // Marks by AND only: the source square is empty, the target holds the cannon.
            const int fromColumn = upsideDown ? 1 : 7, toColumn = 4, row = upsideDown ? 2 : 7;
            EXPECT_EQ(CellMismatches(shown, skin.board, Origin(fromColumn, row, skin), skin.cellWidth, skin.cellHeight,
                                     [&](QRgb under, int dx, int dy) { return skin.Anded(under, 14, dx, dy); }),
                      0);
            // The expected target cell is built in drawing order: first the cannon masked onto the
            // board, then mark 15 ANDed over it.
            QImage withCannon = skin.board.copy();
            for (int dy = 0; dy < skin.cellHeight; ++dy)
                for (int dx = 0; dx < skin.cellWidth; ++dx) {
                    const QPoint p = Origin(toColumn, row, skin) + QPoint(dx, dy);
                    withCannon.setPixel(p, skin.Masked(skin.board.pixel(p), PieceStripCell({pkCannon, pcRed}), dx, dy));
                }
            EXPECT_EQ(CellMismatches(shown, withCannon, Origin(toColumn, row, skin), skin.cellWidth, skin.cellHeight,
                                     [&](QRgb under, int dx, int dy) { return skin.Anded(under, 15, dx, dy); }),
                      0);
        }
}

TEST_F(BoardBoxRender, MirroredBoardsDrawPiecesInTheirDisplayCells)
{
    // A position that differs under every turn of the board.
    const TBoard position = BoardOf("3k5/4a4/9/9/2p6/9/9/7C1/9/4K3R w");
    // Bit 1 turns the board top to bottom, and bit 2 mirrors it.
    for (int flags = 0; flags < 4; ++flags) {
        SCOPED_TRACE(flags);
        const TSkinPictures skin
            = TSkinPictures::Load(SkinDir(QStringLiteral("Default")), flags & 1 ? "Board2.bmp" : "Board.bmp");
        box->SetTopBottomInversion(flags & 1);
        box->SetLeftRightInversion(flags & 2);
        box->SetPosition(position);
        box->Redraw();
        ExpectPiecesDrawn(Screen(), skin, position, flags & 1, flags & 2);
    }
}

TEST_F(BoardBoxRender, SelectionMarkReplacesTheLastMoveMarks)
{
    const TSkinPictures skin = TSkinPictures::Load(SkinDir(QStringLiteral("Default")));
    // An empty board leaves only the marks to differ from the board picture.
    box->SetPosition(EmptyBoard);
    box->SetLastMove(0, 0, 8, 9);
    box->SetSelection(4, 4);
    box->Redraw();
    const QImage shown = Screen();
    auto anded = [&](int cell) {
        return [&skin, cell](QRgb under, int dx, int dy) { return skin.Anded(under, cell, dx, dy); };
    };
    auto untouched = [](QRgb under, int, int) { return under; };
    // The selected square gets mark 15, while both last-move squares stay as the board picture.
    EXPECT_EQ(CellMismatches(shown, skin.board, Origin(4, 4, skin), skin.cellWidth, skin.cellHeight, anded(15)), 0);
    EXPECT_EQ(CellMismatches(shown, skin.board, Origin(0, 0, skin), skin.cellWidth, skin.cellHeight, untouched), 0);
    EXPECT_EQ(CellMismatches(shown, skin.board, Origin(8, 9, skin), skin.cellWidth, skin.cellHeight, untouched), 0);

    // Without the selection both last-move marks show; half a move marks nothing.
    box->SetSelection(-1, -1);
    box->Redraw();
    EXPECT_EQ(CellMismatches(Screen(), skin.board, Origin(0, 0, skin), skin.cellWidth, skin.cellHeight, anded(14)), 0);
    EXPECT_EQ(CellMismatches(Screen(), skin.board, Origin(8, 9, skin), skin.cellWidth, skin.cellHeight, anded(15)), 0);
    // A last move with no target draws no mark at all, not even at its source.
    box->SetLastMove(0, 0, -1, -1);
    box->Redraw();
    EXPECT_EQ(Screen(), skin.board);
}

TEST_F(BoardBoxRender, HeldPaintUpdatesTheBufferButNotTheScreen)
{
    const QImage before = Screen();
    box->HoldPaint();
    TBoard after = InitialBoard;
    dv::move(after, 7, 7, 4, 7);
    box->SetPosition(after);
    box->Redraw();
    // The buffer already shows the move, while the held screen keeps the old picture.
    EXPECT_NE(box->ImgBuffer().convertToFormat(QImage::Format_RGB32), before);
    EXPECT_EQ(Screen(), before);

    box->ReleasePaint();
    EXPECT_EQ(Screen(), before) << "releasing alone does not redraw";
    box->Redraw();
    EXPECT_EQ(Screen(), box->ImgBuffer().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(Screen(), before);

    // Turning the board clears the hold.
    box->HoldPaint();
    // The turn redraws at once, so screen and buffer agree without a Redraw call.
    box->SetLeftRightInversion(true);
    EXPECT_FALSE(box->PaintHeld());
    EXPECT_EQ(Screen(), box->ImgBuffer().convertToFormat(QImage::Format_RGB32));
}

TEST_F(BoardBoxRender, SkinFilesDecideSizeAndUpsideDownPicture)
{
    // A skin in a temporary folder lets Board2.bmp be added part way through.
    QTemporaryDir dir;
    const QString skin = dir.path() + QLatin1Char('/');
    const QString source = SkinDir(QStringLiteral("Default"));
    for (const char* file : {"Set.ini", "Board.bmp", "Piece.bmp"})
        ASSERT_TRUE(QFile::copy(source + QLatin1String(file), skin + QLatin1String(file)));

    // No Board2.bmp: the same picture both ways.
    box->SetSkinPath(skin);
    ASSERT_TRUE(box->ImgIsReady());
    // The widget takes the size of Board.bmp.
    EXPECT_EQ(box->size(), QImage(skin + "Board.bmp").size());
    box->SetPosition(EmptyBoard);
    box->ClearMarks();
    // Without Board2.bmp, an empty board with no marks shows Board.bmp unchanged when upside down.
    box->SetTopBottomInversion(true);
    EXPECT_EQ(Screen(), QImage(skin + "Board.bmp").convertToFormat(QImage::Format_RGB32));

    // With Board2.bmp: it is taken when turning upside down, and Board.bmp back.
    box->SetTopBottomInversion(false);
    // The file is copied after the skin was set, yet the next turn shows it, so Board2.bmp is
    // looked for when turning.
    ASSERT_TRUE(QFile::copy(source + "Board2.bmp", skin + "Board2.bmp"));
    box->SetTopBottomInversion(true);
    EXPECT_EQ(Screen(), QImage(skin + "Board2.bmp").convertToFormat(QImage::Format_RGB32));
    box->SetTopBottomInversion(false);
    EXPECT_EQ(Screen(), QImage(skin + "Board.bmp").convertToFormat(QImage::Format_RGB32));

    // A skin loaded while upside down starts with Board2.bmp.
    box->SetTopBottomInversion(true);
    // Switching to another skin and back while turned loads this skin upside down.
    box->SetSkinPath(source);
    box->SetSkinPath(skin);
    EXPECT_EQ(Screen(), QImage(skin + "Board2.bmp").convertToFormat(QImage::Format_RGB32));
}

TEST_F(BoardBoxRender, BrokenSkinShowsNothingAndTakesNoInput)
{
    // Each pass leaves out one picture, while Set.ini is always there.
    for (const char* missing : {"Piece.bmp", "Board.bmp"}) {
        SCOPED_TRACE(missing);
        QTemporaryDir dir;
        const QString skin = dir.path() + QLatin1Char('/');
        for (const char* file : {"Set.ini", "Board.bmp", "Piece.bmp"}) {
            if (qstrcmp(file, missing) != 0) {
                ASSERT_TRUE(QFile::copy(SkinDir(QStringLiteral("Default")) + QLatin1String(file), skin + QLatin1String(file)));
            }
        }
        box->SetSkinPath(skin);
        // ImgIsReady stays true even though nothing can be drawn: the widget has no area and the
        // buffer is null.
        EXPECT_TRUE(box->ImgIsReady());
        EXPECT_EQ(box->size(), QSize(0, 0));
        EXPECT_TRUE(box->ImgBuffer().isNull());
        // The settings still read.
        EXPECT_EQ(box->ShowSet().PieceWidth, 54);
        box->SetPosition(InitialBoard);
        box->SetCurrColor(pcRed);
        box->Redraw();
        // With no area, the widget takes no click on the cannon's cell.
        ClickCell(7, 7);
        EXPECT_EQ(box->SelectX(), -1);
        // Back to a good skin.
        box->SetSkinPath(SkinDir(QStringLiteral("Default")));
        // Setting a complete skin again rebuilds the buffer.
        EXPECT_FALSE(box->ImgBuffer().isNull());
    }
}

// Covers a board that never got a skin.
TEST(BoardBoxState, NothingBeforeASkin)
{
    TestApplication();
    TBoardBox box;
    EXPECT_FALSE(box.ImgIsReady());
    EXPECT_EQ(box.LastFromX(), -1);
    EXPECT_EQ(box.SelectY(), -1);
    // This is the default timing, the same one TAnimationTiming::For gives for an out-of-range
    // time such as 2001 or -1.
    EXPECT_EQ(box.AnimateTiming(), (TAnimationTiming{30, 300}));
    box.SetPosition(InitialBoard);
    box.SetCurrColor(pcRed);
    box.Redraw();
    // Redraw without a skin leaves the buffer null, and the click below selects nothing.
    EXPECT_TRUE(box.ImgBuffer().isNull());
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    EXPECT_EQ(box.SelectX(), -1);
}
