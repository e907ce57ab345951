#include "BoardBoxFixture.h"
#include "SkinPictures.h"
#include "core/Rules.h"
#include "presentation/PieceStripCells.h"

#include <QDir>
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
                if (isEmpty(piece) || QPoint(x, y) == markedSquare)
                    continue;
                int column = topBottom ? 8 - x : x;
                column = leftRight ? 8 - column : column;
                const int row = topBottom ? 9 - y : y;
                const int cell = piece.Color * 7 + piece.Kind - 8;
                EXPECT_EQ(CellMismatches(shown, skin.board, Origin(column, row, skin), skin.cellWidth,
                                         skin.cellHeight,
                                         [&](QRgb under, int dx, int dy) { return skin.Masked(under, cell, dx, dy); }),
                          0)
                    << "piece at " << x << "," << y;
            }
    }

    QPoint Origin(int column, int row, const TSkinPictures& skin) const
    {
        const TBoardShowSet& set = box->ShowSet();
        return {column * set.PieceWidth + set.PieceLeft + (set.PieceWidth - skin.cellWidth) / 2,
                row * set.PieceHeight + set.PieceTop + (set.PieceHeight - skin.cellHeight) / 2};
    }
};

void SaveScreenshot(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(DV_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(DV_SCREENSHOT_DIR "/") + name)) << name.toStdString();
}

int DistinctColours(const QImage& image)
{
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

            const TSkinPictures skin = TSkinPictures::Load(SkinDir(QString::fromLatin1(name)),
                                                           upsideDown ? "Board2.bmp" : "Board.bmp");
            ASSERT_EQ(shown.size(), skin.board.size());
            EXPECT_GT(DistinctColours(shown), 40);
            ExpectPiecesDrawn(shown, skin, after, upsideDown, false, {4, 7});
            // The empty middle of the river is the board picture untouched.
            const QPoint river = CellCentre(upsideDown ? 6 : 2, 4) + QPoint(0, box->ShowSet().PieceHeight / 2);
            EXPECT_EQ(shown.pixel(river), skin.board.pixel(river));
            // Marks by AND only: the source square is empty, the target holds the cannon.
            const int fromColumn = upsideDown ? 1 : 7, toColumn = 4, row = upsideDown ? 2 : 7;
            EXPECT_EQ(CellMismatches(shown, skin.board, Origin(fromColumn, row, skin), skin.cellWidth, skin.cellHeight,
                                     [&](QRgb under, int dx, int dy) { return skin.Anded(under, 14, dx, dy); }),
                      0);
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
