/*
 * Checks that a board panel puts its board where PlaceBoardInPanel says for the panel size, board
 * size and label height. It also checks that the two labels swap rows when the board is turned
 * upside down, that a skin change re-centres the board, and that the background is filled only for
 * a nonzero colour.
 */
#include "TestApplication.h"
#include "presentation/BoardBox.h"
#include "presentation/BoardPanel.h"
#include "presentation/BoardPanelGeometry.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

TEST(BoardPanel, BoardCentredBetweenLabelsThatSwapUpsideDown)
{
    TestApplication();
    TBoardPanel panel;
    panel.resize(600, 760);
    panel.Board().SetSkinPath(SkinDir(QStringLiteral("Default")));
    panel.SetLabels(QStringLiteral("红方 许银川"), QStringLiteral("黑方 吕钦"));
    panel.show();

    const int labelHeight = panel.RedLabel().height();
    // The expected layout comes from the same placement function, given the label height the panel
    // actually chose.
    const TBoardPanelPlacement expected = PlaceBoardInPanel(panel.size(), panel.Board().size(), labelHeight);
    EXPECT_EQ(panel.Board().geometry(), expected.board);
    EXPECT_EQ(panel.BlackLabel().y(), expected.upperLabelTop);
    EXPECT_EQ(panel.RedLabel().y(), expected.lowerLabelTop);
    EXPECT_EQ(panel.RedLabel().width(), panel.width());
    EXPECT_EQ(panel.RedLabel().text(), QStringLiteral("红方 许银川"));

    panel.Board().SetTopBottomInversion(true);
    EXPECT_EQ(panel.RedLabel().y(), expected.upperLabelTop);
    EXPECT_EQ(panel.BlackLabel().y(), expected.lowerLabelTop);

    // A smaller skin re-centres the board.
    panel.Board().SetSkinPath(SkinDir(QStringLiteral("DefaultPreview")));
    EXPECT_EQ(panel.Board().geometry(),
              PlaceBoardInPanel(panel.size(), panel.Board().size(), labelHeight).board);

    // Red is in the low byte, green is times 256 and blue is times 65536, as the expected QColor
    // shows; a value of 0 turns filling off.
    panel.SetBackgroundColor(236 + 226 * 256 + 206 * 65536);
    EXPECT_TRUE(panel.autoFillBackground());
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(236, 226, 206));
    panel.SetBackgroundColor(0);
    EXPECT_FALSE(panel.autoFillBackground());
}
